#pragma once

#include "core/actions/ActionInterval.h"

class Card;

// Moves a card along the depth axis to a given distance toward the viewer.
class CardDepthTo : public engine::ActionInterval {
public:
    static CardDepthTo* create(float duration, float depth);

    void startWithTarget(engine::Node* target) override;
    void update(float t) override;
    CardDepthTo* clone() const override;
    CardDepthTo* reverse() const override;

protected:
    CardDepthTo() = default;

private:
    float start_ = 0;
    float end_ = 0;
    Card* card_ = nullptr;
};
