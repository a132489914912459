/*
 * Writes the JSON text of a level from rows of characters, so that a test can show its level as a
 * small picture.
 */
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "engine/core/Geometry.h"

namespace Tavrino::testing {

/// A level file: rows from the top ('#' wall, '.' empty), the spawn cell and the objects.
inline std::string levelText(const std::vector<std::string>& rows, engine::Vec2 spawn,
                             const std::string& listeners = "") {
    std::string blocks;
    for (const std::string& row : rows) {
        if (!blocks.empty()) blocks += ",";
        blocks += "[";
        for (std::size_t x = 0; x < row.size(); ++x) {
            // Only '#' becomes 1 and every other character 0, so "#.#" gives [1,0,1].
            blocks += std::string(x ? "," : "") + (row[x] == '#' ? "1" : "0");
        }
        blocks += "]";
    }
    // The width comes from the first row alone, so there must be at least one row. The spawn is
    // cut to whole cells: 2.7 becomes 2.
    return "{\"size\": {\"width\": " + std::to_string(rows.front().size()) + ", \"height\": " +
           std::to_string(rows.size()) + "}, \"spawnInfo\": {\"position\": {\"x\": " + std::to_string(static_cast<int>(spawn.x)) +
           ", \"y\": " + std::to_string(static_cast<int>(spawn.y)) + "}, \"type\": \"small\"}, \"blocks\": [" + blocks +
           "], \"listeners\": [" + listeners + "]}";
}

}  // namespace Tavrino::testing
