/*
 * Builds the families of curves from a few base formulas. An in or out curve is its partner turned
 * half a turn, and `inOut` joins a half-size copy of each. Progress of exactly 0 or 1 is returned
 * untouched, so neither rounding nor a formula that misses 0 shows at the ends.
 */
#include "engine/action/EaseFunctions.h"

#include <cmath>
#include <numbers>

namespace engine::ease {

namespace {

constexpr double PI = std::numbers::pi;
/// Penner's overshoot for a 10 % back-off, and the larger one of his in-out curve.
constexpr double BACK_OVERSHOOT = 1.70158;
constexpr double BACK_IN_OUT_OVERSHOOT = BACK_OVERSHOOT * 1.525;

bool isEnd(float t) { return t == 0 || t == 1; }

// The bracket is negative while t is below overshoot / (overshoot + 1), about 0.63 for the plain
// curve, and that makes the back-off: t = 0.5 gives about -0.088.
double back(double t, double overshoot) { return t * t * ((overshoot + 1) * t - overshoot); }

// A sine whose swing doubles with every tenth of the duration. The quarter-period shift puts a
// crest at t = 1, where the value is 1. The period is a divisor, so it must not be 0.
double elastic(double t, double period) {
    double u = t - 1;
    return -std::exp2(10 * u) * std::sin((u - period / 4) * 2 * PI / period);
}

double bounce(double t) {
    // Four parabolas of the same width factor, each lower than the last.
    constexpr double K = 7.5625;
    constexpr double W = 2.75;
    if (t < 1 / W) return K * t * t;
    if (t < 2 / W) {
        t -= 1.5 / W;
        return K * t * t + 0.75;
    }
    if (t < 2.5 / W) {
        t -= 2.25 / W;
        return K * t * t + 0.9375;
    }
    t -= 2.625 / W;
    return K * t * t + 0.984375;
}

// Each half is stretched to a full 0 to 1 and fills half the height: with the quadratic power, t =
// 0.25 gives 0.5 * 0.25 = 0.125 and t = 0.75 gives 0.5 * 0.75 + 0.5 = 0.875.
template <typename In, typename Out>
float inOut(float t, In in, Out out) {
    if (isEnd(t)) return t;
    if (t < 0.5f) return 0.5f * in(2 * t);
    return 0.5f * out(2 * t - 1) + 0.5f;
}

}  // namespace

float powerIn(float t, float rate) { return isEnd(t) ? t : std::pow(t, rate); }
float powerOut(float t, float rate) { return isEnd(t) ? t : 1 - std::pow(1 - t, rate); }
float powerInOut(float t, float rate) {
    return inOut(t, [rate](float u) { return powerIn(u, rate); }, [rate](float u) { return powerOut(u, rate); });
}

float sineIn(float t) { return isEnd(t) ? t : static_cast<float>(1 - std::cos(t * PI / 2)); }
float sineOut(float t) { return isEnd(t) ? t : static_cast<float>(std::sin(t * PI / 2)); }
float sineInOut(float t) { return inOut(t, sineIn, sineOut); }

float exponentialIn(float t) { return isEnd(t) ? t : static_cast<float>(std::exp2(10 * (t - 1.0))); }
float exponentialOut(float t) { return isEnd(t) ? t : static_cast<float>(1 - std::exp2(-10.0 * t)); }
float exponentialInOut(float t) { return inOut(t, exponentialIn, exponentialOut); }

float backIn(float t) { return isEnd(t) ? t : static_cast<float>(back(t, BACK_OVERSHOOT)); }
float backOut(float t) { return isEnd(t) ? t : static_cast<float>(1 - back(1.0 - t, BACK_OVERSHOOT)); }
float backInOut(float t) {
    return inOut(
        t, [](float u) { return static_cast<float>(back(u, BACK_IN_OUT_OVERSHOOT)); },
        [](float u) { return static_cast<float>(1 - back(1.0 - u, BACK_IN_OUT_OVERSHOOT)); });
}

float elasticIn(float t, float period) { return isEnd(t) ? t : static_cast<float>(elastic(t, period)); }
float elasticOut(float t, float period) { return isEnd(t) ? t : static_cast<float>(1 - elastic(1.0 - t, period)); }
float elasticInOut(float t, float period) {
    return inOut(t, [period](float u) { return elasticIn(u, period); },
                 [period](float u) { return elasticOut(u, period); });
}

// `bounce` describes the out curve, so here it is the in curve that gets turned.
float bounceIn(float t) { return isEnd(t) ? t : static_cast<float>(1 - bounce(1.0 - t)); }
float bounceOut(float t) { return isEnd(t) ? t : static_cast<float>(bounce(t)); }
float bounceInOut(float t) { return inOut(t, bounceIn, bounceOut); }

}  // namespace engine::ease
