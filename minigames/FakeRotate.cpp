/*
 * Fakes a card turn by reshaping a sprite's quad instead of rotating the node. The start measures
 * the sprite and settles the turn's first angle and difference; each update interpolates the angle
 * in radians and lets the subclass place the corners. With a target that is no sprite, updates do
 * nothing.
 */
#include "minigames/FakeRotate.h"

#include <cmath>

#include "base/Log.h"
#include "core/scene/Quad.h"
#include "core/scene/Sprite.h"

using namespace engine;

namespace {

const float kPi = 3.14159265358979f;

}  // namespace

FakeRotate::~FakeRotate() = default;

bool FakeRotate::init(float duration, float start, float end, float perspectiveDivisor) {
    if (!initWithDuration(duration)) return false;
    startAngle = start;
    endAngle = end;
    perspective = perspectiveDivisor;
    target = nullptr;
    return true;
}

// A turn from 350 to 10 first gives -340, then 20, so it goes forwards through zero.
FakeRotate::Turn FakeRotate::normalisedTurn(float startDegrees, float endDegrees) {
    const float start = std::fmod(startDegrees, 360.0f);
    float delta = endDegrees - start;
    if (delta > 180.0f) delta -= 360.0f;
    if (delta < -180.0f) delta += 360.0f;
    return {start, delta};
}

void FakeRotate::startWithTarget(Node* node) {
    ActionInterval::startWithTarget(node);
    target = dynamic_cast<Sprite*>(node);
    if (!target) {
        log("FakeRotate: the target is not a sprite; the action does nothing");
        return;
    }
    halfSize = halfSizeOf(*target);
    const Turn turn = normalisedTurn(startAngle, endAngle);
    startAngle = turn.start;
    deltaAngle = turn.delta;
}

void FakeRotate::update(float t) {
    if (!target) return;
    const float phi = (startAngle + deltaAngle * t) * kPi / 180.0f;
    Quad quad = target->getQuad();
    placeCorners(quad, phi);
    target->setQuad(quad);
}
