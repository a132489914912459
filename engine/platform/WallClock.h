#pragma once

#include <cstdint>
#include <functional>

namespace engine {

/// The time of day as the calendar knows it, for pacing across minutes (adverts), not for
/// frames: it may jump when the system clock is set.
class WallClock {
public:
    using Source = std::function<std::int64_t()>;

    /// Whole seconds since 1970-01-01 00:00 UTC, truncated; negative before it.
    static std::int64_t nowSeconds();
    /// Makes `nowSeconds` answer from `source` (tests); an empty one restores the system
    /// clock. Main thread only.
    static void setSource(Source source);
};

}  // namespace engine
