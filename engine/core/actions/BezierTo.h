#pragma once

#include "core/actions/BezierBy.h"

namespace engine {

// Moves the target along a cubic Bezier path given in parent coordinates.
class BezierTo : public BezierBy {
public:
    static BezierTo* create(float duration, const BezierConfig& config);

    void startWithTarget(Node* target) override;
    BezierTo* clone() const override;
    BezierTo* reverse() const override;

private:
    BezierConfig absolute_;
};

}  // namespace engine
