#pragma once

#include "core/actions/ActionInterval.h"
#include "base/Color3B.h"

namespace engine {

// Changes the target's own colour from its value at the start to a colour.
class TintTo : public ActionInterval {
public:
    static TintTo* create(float duration, const Color3B& color);
    static TintTo* create(float duration, uint8_t red, uint8_t green, uint8_t blue);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    TintTo* clone() const override;
    TintTo* reverse() const override;

private:
    Color3B to_;
    Color3B from_;
};

}  // namespace engine
