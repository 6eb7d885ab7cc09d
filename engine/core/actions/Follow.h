#pragma once

#include "core/actions/Action.h"
#include "base/RefPtr.h"
#include "base/Vec2.h"

namespace engine {

// Keeps the target (typically a layer) placed so that the followed node, one
// of its children, sits at the centre of the visible area; no bounds. Done
// when the followed node leaves the stage. Retains the followed node.
class Follow : public Action {
public:
    // The centre is the director's visible size / 2 at creation.
    static Follow* create(Node* followed);
    // With an explicit centre in the target's parent space.
    static Follow* create(Node* followed, const Vec2& centre);

    void step(float dt) override;
    bool isDone() const override;
    Follow* clone() const override;
    Follow* reverse() const override;

private:
    RefPtr<Node> followed_;
    Vec2 centre_;
};

}  // namespace engine
