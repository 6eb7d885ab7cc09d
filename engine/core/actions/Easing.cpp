/*
 * Stateless curves from linear to eased progress. The sine, elastic, back and bounce pairs are
 * mirrors, in(t) = 1 - out(1 - t), which the eases' reverse methods rely on.
 */
#include "core/actions/Easing.h"

#include <cmath>

namespace engine {
namespace easing {

namespace {
constexpr float kPi = 3.14159265358979323846f;
constexpr float kBackOvershoot = 1.70158f;
}  // namespace

float easeIn(float t, float rate) { return std::pow(t, rate); }

float easeOut(float t, float rate) { return std::pow(t, 1.0f / rate); }

float easeInOut(float t, float rate) {
    t *= 2;
    // With rate 2, 0.25 gives 0.125 and 0.75 gives 0.875.
    if (t < 1) return 0.5f * std::pow(t, rate);
    return 1.0f - 0.5f * std::pow(2 - t, rate);
}

float sineIn(float t) { return 1.0f - std::cos(t * kPi / 2); }

float sineOut(float t) { return std::sin(t * kPi / 2); }

float sineInOut(float t) { return -0.5f * (std::cos(kPi * t) - 1); }

float elasticIn(float t, float period) {
    // At t = 0 the formula would still leave a swing of up to about 0.001, so the ends are
    // returned exactly.
    if (t <= 0 || t >= 1) return t;
    // A quarter period makes the sine -1 at u = 0, so the curve arrives at 1.
    const float shift = period / 4;
    const float u = t - 1;
    return -std::pow(2.0f, 10 * u) * std::sin((u - shift) * 2 * kPi / period);
}

float elasticOut(float t, float period) {
    if (t <= 0 || t >= 1) return t;
    const float shift = period / 4;
    return std::pow(2.0f, -10 * t) * std::sin((t - shift) * 2 * kPi / period) + 1;
}

float elasticInOut(float t, float period) {
    if (t <= 0 || t >= 1) return t;
    const float shift = period / 4;
    const float u = t * 2 - 1;
    const float wave = std::sin((u - shift) * 2 * kPi / period);
    if (u < 0) return -0.5f * std::pow(2.0f, 10 * u) * wave;
    return 0.5f * std::pow(2.0f, -10 * u) * wave + 1;
}

float backIn(float t) { return t * t * ((kBackOvershoot + 1) * t - kBackOvershoot); }

float backOut(float t) {
    const float u = t - 1;
    return u * u * ((kBackOvershoot + 1) * u + kBackOvershoot) + 1;
}

float bounceOut(float t) {
    constexpr float k = 7.5625f;
    constexpr float d = 2.75f;
    // Four pieces of one parabola that meet at 1; the later ones are centred on their low points,
    // 0.75, 0.9375 and 0.984375.
    if (t < 1 / d) return k * t * t;
    if (t < 2 / d) {
        t -= 1.5f / d;
        return k * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return k * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return k * t * t + 0.984375f;
}

float bounceIn(float t) { return 1.0f - bounceOut(1.0f - t); }

}  // namespace easing
}  // namespace engine
