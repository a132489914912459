/*
 * Reads the time from one replaceable function, or from the system clock while that function is
 * empty.
 */
#include "engine/platform/WallClock.h"

#include <chrono>
#include <utility>

namespace engine {

namespace {

WallClock::Source& source() {
    // Constructed on first use, so calls made during static initialisation find it ready.
    static WallClock::Source current;
    return current;
}

}  // namespace

std::int64_t WallClock::nowSeconds() {
    if (source()) return source()();
    const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::seconds>(sinceEpoch).count();
}

void WallClock::setSource(Source replacement) { source() = std::move(replacement); }

}  // namespace engine
