/*
 * Shows a guide card and shakes it in five steps of 0.06 s, 0.3 s in all, ending at the angle it
 * rests at.
 */
#include "treatment/ToolGuide.h"

#include "core/actions/RotateTo.h"
#include "core/actions/Sequence.h"
#include "core/scene/Sprite.h"

using namespace engine;

namespace {

const float kWiggleStep = 0.06f;

}  // namespace

void ToolGuide::show(Sprite* card) {
    card->setVisible(true);
    card->runAction(Sequence::create(RotateTo::create(kWiggleStep, -20), RotateTo::create(kWiggleStep, 0),
                                     RotateTo::create(kWiggleStep, -20), RotateTo::create(kWiggleStep, 0),
                                     RotateTo::create(kWiggleStep, kTilt)));
}
