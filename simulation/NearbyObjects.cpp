#include "simulation/NearbyObjects.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace Tavrino {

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
        if (!reach) {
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
    columns = static_cast<int>(std::floor((right - left) / BUCKET_CELLS)) + 1;
    rows = static_cast<int>(std::floor((bottom - top) / BUCKET_CELLS)) + 1;
    if (placed.empty()) columns = rows = 0;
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

int NearbyObjects::columnOf(float x) const {
    return std::clamp(static_cast<int>(std::floor((x - left) / BUCKET_CELLS)), 0, columns - 1);
}

int NearbyObjects::rowOf(float y) const {
    return std::clamp(static_cast<int>(std::floor((y - top) / BUCKET_CELLS)), 0, rows - 1);
}

const std::vector<std::size_t>& NearbyObjects::near(const Circle& ball) {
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
    std::sort(taken.begin(), taken.end());
    chosen.clear();
    std::merge(taken.begin(), taken.end(), everywhere.begin(), everywhere.end(), std::back_inserter(chosen));
    return chosen;
}

}  // namespace Tavrino
