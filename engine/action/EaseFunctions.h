#pragma once

namespace engine::ease {

/// The classic easing curves, progress in → progress out. Every curve maps 0 to 0 and 1 to 1
/// exactly; in between, back and elastic curves leave [0, 1] on purpose. Each "out" curve is
/// its "in" curve turned half a turn, 1 - in(1 - t), and each "in-out" runs the "in" curve
/// over the first half and the "out" curve over the second.

inline constexpr float ELASTIC_PERIOD = 0.3f;

/// t^rate for a rate above 0; 2 is quadratic, 3 cubic.
float powerIn(float t, float rate);
float powerOut(float t, float rate);
float powerInOut(float t, float rate);

float sineIn(float t);
float sineOut(float t);
float sineInOut(float t);

/// 2^(10(t - 1)), set to 0 at t = 0 where the formula gives 1/1024.
float exponentialIn(float t);
float exponentialOut(float t);
float exponentialInOut(float t);

/// Backs off a little (about 10 %) before heading for the end.
float backIn(float t);
float backOut(float t);
/// Backs off a little more than `backIn` on each side, as the standard in-out curve does.
float backInOut(float t);

/// A spring: oscillates with `period` (in units of the whole duration) while it settles.
float elasticIn(float t, float period = ELASTIC_PERIOD);
float elasticOut(float t, float period = ELASTIC_PERIOD);
float elasticInOut(float t, float period = ELASTIC_PERIOD);

/// A dropped ball: bounces three times on the way to rest.
float bounceIn(float t);
float bounceOut(float t);
float bounceInOut(float t);

}  // namespace engine::ease
