/*
 * Checks the words and numbers of a level file against the header's tables and limits, and works
 * out which cells a listener covers. Nothing here keeps state.
 */
#include "simulation/LevelFormat.h"

#include <algorithm>
#include <cmath>

namespace Tavrino::LevelFormat {

namespace {

template <std::size_t N>
bool oneOf(const std::array<const char*, N>& words, std::string_view word) {
    return std::any_of(words.begin(), words.end(), [word](const char* known) { return word == known; });
}

}  // namespace

bool isBlockId(int id) { return (id >= 0 && id <= 5) || (id >= 21 && id <= 25); }

bool isListenerKind(std::string_view kind) { return oneOf(LISTENER_KINDS, kind); }

bool isListenerDirection(std::string_view direction) { return oneOf(LISTENER_DIRECTIONS, direction); }

bool isEntityDirection(std::string_view direction) { return oneOf(ENTITY_DIRECTIONS, direction); }

bool needsDirection(std::string_view kind) { return kind == SPIKE || kind == INFLATER; }

// NaN fails the comparison and infinity exceeds the bound, so neither needs a test of its own.
bool isCoordinate(double value) { return std::abs(value) <= MAX_COORDINATE; }

Footprint footprintOf(std::string_view kind, std::string_view direction, std::string_view size, double x, double y) {
    if (kind == RING || kind == EXIT) return {x, y, 2, 2};
    if (kind == SPIKE && size == BIG_VAL) {
        // Left and top start one cell back so that the reference cell stays covered: a big left
        // spike at x 5 spans 4 to 6.
        if (direction == LEFT_VAL) return {x - 1, y, 2, 1};
        if (direction == RIGHT_VAL) return {x, y, 2, 1};
        if (direction == TOP_VAL) return {x, y - 1, 1, 2};
        if (direction == BOTTOM_VAL) return {x, y, 1, 2};
    }
    return {x, y, 1, 1};
}

}  // namespace Tavrino::LevelFormat
