#pragma once

#include "core/actions/ActionInstant.h"
#include "base/Vec2.h"

namespace engine {

// Puts the target at a position.
class Place : public ActionInstant {
public:
    static Place* create(const Vec2& position);

    void update(float t) override;
    Place* clone() const override;
    Place* reverse() const override;

private:
    Vec2 position_;
};

}  // namespace engine
