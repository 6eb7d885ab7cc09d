#pragma once

#include <cstddef>
#include <vector>

#include "base/AffineTransform.h"

namespace engine {

// A stack of 2D transforms (the renderer's projection and model-view
// stacks). It always holds at least one entry.
class MatrixStack {
public:
    MatrixStack() : stack_{AffineTransform::IDENTITY} {}

    // Pushes a copy of the top.
    void push() { stack_.push_back(stack_.back()); }
    // Logs and keeps the last entry when only one is left.
    void pop();
    const AffineTransform& top() const { return stack_.back(); }
    void load(const AffineTransform& m) { stack_.back() = m; }
    // top := top * m, i.e. `m` applies to a point before the old top.
    void multiply(const AffineTransform& m) { stack_.back() = m.then(stack_.back()); }
    size_t depth() const { return stack_.size(); }
    void reset() { stack_.assign(1, AffineTransform::IDENTITY); }

    // The x and y part of an orthographic off-centre projection: maps
    // [left, right] x [bottom, top] onto [-1, 1] x [-1, 1].
    static AffineTransform orthographic(float left, float right, float bottom, float top);

private:
    std::vector<AffineTransform> stack_;
};

}  // namespace engine
