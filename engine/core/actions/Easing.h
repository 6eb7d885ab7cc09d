#pragma once

namespace engine {
namespace easing {

// Easing curves: progress t in 0..1 to eased progress (0 at 0, 1 at 1;
// elastic and back curves leave 0..1 on the way).
float easeIn(float t, float rate);
float easeOut(float t, float rate);
float easeInOut(float t, float rate);
float sineIn(float t);
float sineOut(float t);
float sineInOut(float t);
float elasticIn(float t, float period);
float elasticOut(float t, float period);
float elasticInOut(float t, float period);
float backIn(float t);
float backOut(float t);
float bounceIn(float t);
float bounceOut(float t);

}  // namespace easing
}  // namespace engine
