#pragma once

#include <string>
#include <vector>

#include "simulation/LevelFormat.h"
#include "tools/level-compiler/LevelJson.h"
#include "tools/level-compiler/LevelSource.h"

namespace bench {

/// The spawn cell of every bench level: the bottom corridor, five cells from the left.
inline constexpr int BENCH_SPAWN_COLUMN = 5;
inline constexpr int BENCH_SPAWN_ROW_FROM_BOTTOM = 3;

/// The level text of a bench level of width × height cells (both at least 20), written by the
/// level compiler from a level built as a designer would: two-cell walls, ceiling and floor (a
/// bounce block every fifth floor cell), an empty corridor of six rows above the floor for the ball, and above it rows of
/// two-cell-thick platforms of eight cells, every one with a half block at each end (the four
/// plain and the four bounce orientations in turn) and two bounce blocks in its middle. Each
/// platform carries one level object, the fourteen kinds in turn: small and big ring, small
/// and big spike, inflater, deflater, levitation, speed, helium, checkpoint, bubble, exit, a
/// spider walking along the platform and a pool of water. None of them reaches the
/// corridor, so a ball rolling there plays for ever.
inline std::string benchLevelJson(int width, int height) {
    using namespace Tavrino::LevelFormat;
    Tavrino::LevelSource level;
    level.width = width;
    level.height = height;
    level.spawnX = BENCH_SPAWN_COLUMN;
    level.spawnY = height - BENCH_SPAWN_ROW_FROM_BOTTOM;
    level.blocks.assign(height, std::vector<int>(width, 0));
    auto solid = [&](int column, int row, int id) { level.blocks[row][column] = id; };
    for (int row = 0; row < height; ++row) {
        for (int column : {0, 1, width - 2, width - 1}) solid(column, row, 1);
    }
    for (int column = 0; column < width; ++column) {
        solid(column, 0, 1);
        solid(column, 1, 1);
        solid(column, height - 2, column % 5 == 0 ? 21 : 1);
        solid(column, height - 1, 1);
    }

    auto listener = [&](const char* type, const char* size, int x, double y) {
        level.listeners.push_back({type, double(x), y, TOP_VAL, size ? size : ""});
    };
    constexpr int KINDS = 14;
    constexpr int PLATFORM_LENGTH = 8;
    constexpr int PLATFORM_PITCH = 10;
    int placed = 0;
    // The lowest platform's lower row stays above the corridor.
    for (int row = 6; row + 1 <= height - 9; row += 6) {
        for (int left = 3; left + PLATFORM_LENGTH <= width - 3; left += PLATFORM_PITCH) {
            int turn = placed % 4;
            for (int i = 0; i < PLATFORM_LENGTH; ++i) {
                int id = (i == 3 || i == 4) ? 21 : 1;
                if (i == 0) id = 2 + turn;
                if (i == PLATFORM_LENGTH - 1) id = 22 + turn;
                solid(left + i, row, id);
                solid(left + i, row + 1, 1);
            }
            int x = left + 3;
            switch (placed++ % KINDS) {
                case 0: listener(RING, nullptr, x, row - 2.5); break;
                case 1: listener(RING, BIG_VAL, x, row - 2.5); break;
                case 2: listener(SPIKE, nullptr, x, row - 1); break;
                case 3: listener(SPIKE, BIG_VAL, x, row - 1); break;
                case 4: listener(INFLATER, nullptr, x, row - 1); break;
                case 5: listener(DEFLATER, nullptr, x, row - 1); break;
                case 6: listener(LEVITATION, nullptr, x, row - 1); break;
                case 7: listener(SPEED, nullptr, x, row - 1); break;
                case 8: listener(HELIUM, nullptr, x, row - 1); break;
                case 9: listener(CHECKPOINT, nullptr, x, row - 1); break;
                case 10: listener(BUBBLE, nullptr, x, row - 1); break;
                case 11: listener(EXIT, nullptr, x, row - 2); break;
                case 12:
                    level.spiders.push_back({double(left + 1), double(row - 2), double(left + 1), row - 2.5,
                                             double(left + PLATFORM_LENGTH - 2), row - 1.5, RIGHT_VAL, 1});
                    break;
                default: level.waters.push_back({double(left + 1), double(row - 3), 6, 3, true}); break;
            }
        }
    }
    return Tavrino::levelJsonFor(level).value();
}

}  // namespace bench
