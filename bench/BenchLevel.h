#pragma once

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <string>
#include <vector>

namespace bench {

/// The spawn cell of every bench level: the bottom corridor, five cells from the left.
inline constexpr int BENCH_SPAWN_COLUMN = 5;
inline constexpr int BENCH_SPAWN_ROW_FROM_BOTTOM = 3;

/// The level text of a bench level of width × height cells (both at least 20), built as a
/// level designer would: two-cell walls, ceiling and floor (a bounce block every fifth floor
/// cell), an empty corridor of six rows above the floor for the ball, and above it rows of
/// two-cell-thick platforms of eight cells, every one with a half block at each end (the four
/// plain and the four bounce orientations in turn) and two bounce blocks in its middle. Each
/// platform carries one level object, the fourteen kinds in turn: small and big ring, small
/// and big spike, inflater, deflater, levitation, speed, helium, checkpoint, bubble, exit, a
/// spider walking along the platform and a pool of water. None of them reaches the
/// corridor, so a ball rolling there plays for ever.
inline std::string benchLevelJson(int width, int height) {
    std::vector<std::vector<int>> rows(height, std::vector<int>(width, 0));
    auto solid = [&](int column, int row, int id) { rows[row][column] = id; };
    for (int row = 0; row < height; ++row) {
        for (int column : {0, 1, width - 2, width - 1}) solid(column, row, 1);
    }
    for (int column = 0; column < width; ++column) {
        solid(column, 0, 1);
        solid(column, 1, 1);
        solid(column, height - 2, column % 5 == 0 ? 21 : 1);
        solid(column, height - 1, 1);
    }

    std::vector<std::string> listeners;
    std::vector<std::string> entities;
    std::vector<std::string> areas;
    auto listener = [&](const char* type, const char* size, int x, double y) {
        listeners.push_back(fmt::format(
            R"({{"type":"{}",{}"position":{{"x":{},"y":{}}},"direction":"top"}})", type,
            size ? fmt::format(R"("size":"{}",)", size) : std::string(), x, y));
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
                case 0: listener("ring", nullptr, x, row - 2.5); break;
                case 1: listener("ring", "big", x, row - 2.5); break;
                case 2: listener("spike", nullptr, x, row - 1); break;
                case 3: listener("spike", "big", x, row - 1); break;
                case 4: listener("inflater", nullptr, x, row - 1); break;
                case 5: listener("deflater", nullptr, x, row - 1); break;
                case 6: listener("levitation", nullptr, x, row - 1); break;
                case 7: listener("speed", nullptr, x, row - 1); break;
                case 8: listener("helium", nullptr, x, row - 1); break;
                case 9: listener("checkpoint", nullptr, x, row - 1); break;
                case 10: listener("life", nullptr, x, row - 1); break;
                case 11: listener("leavesite", nullptr, x, row - 2); break;
                case 12:
                    entities.push_back(fmt::format(
                        R"({{"position":{{"x":{},"y":{}}},"first":{{"x":{},"y":{}}},"second":{{"x":{},"y":{}}},)"
                        R"("direction":"right","speed":1}})",
                        left + 1, row - 2, left + 1, row - 2.5, left + PLATFORM_LENGTH - 2, row - 1.5));
                    break;
                default:
                    areas.push_back(fmt::format(R"({{"position":{{"x":{},"y":{}}},"width":6,"height":3}})", left + 1,
                                                row - 3));
                    break;
            }
        }
    }

    std::string blocks;
    for (const auto& row : rows) {
        blocks += blocks.empty() ? "\n    [" : ",\n    [";
        blocks += fmt::format("{}", fmt::join(row, ","));
        blocks += "]";
    }
    return fmt::format(
        R"({{"size":{{"width":{},"height":{}}},"spawnInfo":{{"position":{{"x":{},"y":{}}}}},)"
        "\n" R"("listeners":[{}],)" "\n" R"("entities":[{}],)" "\n" R"("areas":[{}],)" "\n" R"("blocks":[{}]}})",
        width, height, BENCH_SPAWN_COLUMN, height - BENCH_SPAWN_ROW_FROM_BOTTOM, fmt::join(listeners, ",\n"),
        fmt::join(entities, ",\n"), fmt::join(areas, ",\n"), blocks);
}

}  // namespace bench
