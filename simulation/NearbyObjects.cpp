#include "simulation/NearbyObjects.h"

#include <algorithm>
#include <cmath>

namespace Tavrino {

namespace {

constexpr float FARTHEST_CELL = 1e6f;

bool withinBounds(const engine::Rect& reach) {
    for (float edge : {reach.getMinX(), reach.getMaxX(), reach.getMinY(), reach.getMaxY()}) {
        if (!(std::abs(edge) <= FARTHEST_CELL)) return false;
    }
    return true;
}

}  // namespace

void NearbyObjects::build(std::span<const std::unique_ptr<BallListenerCastableToNode>> objects) {
    reaches.assign(objects.size(), {});
    stamps.assign(objects.size(), 0);
    stamp = 0;
    buckets.clear();
    everywhere.clear();
    previous.clear();
    std::vector<std::size_t> placed;
    float right = 0, bottom = 0;
    for (std::size_t i = 0; i < objects.size(); ++i) {
        const std::optional<engine::Rect> reach = objects[i]->getReach();
        // An object without a reach, or one far beyond any level's size, is always looked at.
        if (!reach || !withinBounds(*reach)) {
            everywhere.push_back(i);
            continue;
        }
        reaches[i] = *reach;
        const bool first = placed.empty();
        left = first ? reach->getMinX() : std::min(left, reach->getMinX());
        top = first ? reach->getMinY() : std::min(top, reach->getMinY());
        right = first ? reach->getMaxX() : std::max(right, reach->getMaxX());
        bottom = first ? reach->getMaxY() : std::max(bottom, reach->getMaxY());
        placed.push_back(i);
    }
    // However far apart a level puts its objects, the grid stays of a bounded size.
    bucketCells = std::max({BUCKET_CELLS, (right - left) / MOST_BUCKETS_ACROSS, (bottom - top) / MOST_BUCKETS_ACROSS});
    columns = placed.empty() ? 0 : static_cast<int>((right - left) / bucketCells) + 1;
    rows = placed.empty() ? 0 : static_cast<int>((bottom - top) / bucketCells) + 1;
    buckets.resize(static_cast<std::size_t>(columns * rows));
    for (std::size_t i : placed) {
        const engine::Rect& reach = reaches[i];
        for (int row = rowOf(reach.getMinY()); row <= rowOf(reach.getMaxY()); ++row) {
            for (int column = columnOf(reach.getMinX()); column <= columnOf(reach.getMaxX()); ++column) {
                buckets[bucketOf(column, row)].push_back(i);
            }
        }
    }
    previous = placed;
}

int NearbyObjects::bucketAlong(float offset, int count) const {
    // Compared before rounding down, which every step would otherwise pay for: a quotient
    // below 1 rounds to bucket 0, and one from count - 1 on to the last bucket.
    const float bucket = offset / bucketCells;
    // A ball far off the level (or at no place at all) looks in the nearest buckets.
    if (!(bucket >= 1)) return 0;
    return bucket >= static_cast<float>(count - 1) ? count - 1 : static_cast<int>(bucket);
}

std::vector<std::size_t> NearbyObjects::near(const Circle& ball) {
    std::vector<std::size_t> chosen;
    visitNear(ball, [&chosen](std::size_t index) {
        chosen.push_back(index);
        return true;
    });
    return chosen;
}

const std::vector<std::size_t>& NearbyObjects::chooseNear(const Circle& ball) {
    const float reach = ball.r + MARGIN;
    const engine::Rect around{ball.x - reach, ball.y - reach, 2 * reach, 2 * reach};
    // A stamp per object marks it taken this step: an object may lie in several buckets, and
    // may be near now and have been near before.
    ++stamp;
    current.clear();
    if (columns > 0) {
        for (int row = rowOf(around.getMinY()); row <= rowOf(around.getMaxY()); ++row) {
            for (int column = columnOf(around.getMinX()); column <= columnOf(around.getMaxX()); ++column) {
                for (std::size_t i : buckets[bucketOf(column, row)]) {
                    if (stamps[i] != stamp && reaches[i].intersectsRect(around)) {
                        stamps[i] = stamp;
                        current.push_back(i);
                    }
                }
            }
        }
    }
    // Those near the step before see the ball leave.
    taken.assign(current.begin(), current.end());
    for (std::size_t i : previous) {
        if (stamps[i] != stamp) taken.push_back(i);
    }
    previous.swap(current);
    // A step takes a handful of objects at most, most often none.
    for (std::size_t sorted = 1; sorted < taken.size(); ++sorted) {
        const std::size_t index = taken[sorted];
        std::size_t place = sorted;
        for (; place > 0 && taken[place - 1] > index; --place) taken[place] = taken[place - 1];
        taken[place] = index;
    }
    return taken;
}

}  // namespace Tavrino
