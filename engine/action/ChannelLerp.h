#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {

/// A colour or opacity channel part way from `a` to `b`, rounded to the nearest step and
/// kept within 0–255 when an ease overshoots.
inline std::uint8_t lerpChannel(std::uint8_t a, std::uint8_t b, float t) {
    float value = std::lerp(static_cast<float>(a), static_cast<float>(b), t);
    return static_cast<std::uint8_t>(std::clamp(std::round(value), 0.0f, 255.0f));
}

}  // namespace engine
