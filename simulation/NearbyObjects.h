#pragma once

#include <cstddef>
#include <memory>
#include <span>
#include <vector>

#include "engine/core/Geometry.h"
#include "simulation/BallListenerCastableToNode.h"
#include "simulation/Circle.h"

namespace Tavrino {

/// Which level objects a step must show the ball to: those whose reach is near the ball, those
/// that were near it the step before (so a spike sees the ball leave), and every object that
/// acts wherever the ball is. A grid of the level's cells finds the near ones, so a step costs
/// the same however many spikes and rings the level holds.
class NearbyObjects {
public:
    /// Sorts the objects into the grid; the next `near` takes every object with a reach, so
    /// each forgets a touch that a restart left behind.
    void build(std::span<const std::unique_ptr<BallListenerCastableToNode>> objects);
    /// Calls `visit` with the index (into the objects given to `build`) of every object to show
    /// the ball this step, ascending (the level's object order), until it returns false.
    template <typename Visit>
    void visitNear(const Circle& ball, Visit&& visit) {
        const std::vector<std::size_t>& close = chooseNear(ball);
        auto one = close.begin();
        auto other = everywhere.begin();
        while (one != close.end() || other != everywhere.end()) {
            const bool fromClose = other == everywhere.end() || (one != close.end() && *one < *other);
            if (!visit(fromClose ? *one++ : *other++)) return;
        }
    }
    /// The same indices as a list.
    std::vector<std::size_t> near(const Circle& ball);

private:
    /// The side of a bucket of the grid, in cells of the level, unless the level is vast.
    static constexpr float BUCKET_CELLS = 4;
    /// How far beyond the ball's circle an object still counts as near: the ball may grow
    /// during the step, after the objects were chosen.
    static constexpr float MARGIN = 1;
    static constexpr float MOST_BUCKETS_ACROSS = 1024;

    std::size_t bucketOf(int column, int row) const { return static_cast<std::size_t>(row * columns + column); }
    /// The objects with a reach near the ball or near it the step before, ascending.
    const std::vector<std::size_t>& chooseNear(const Circle& ball);
    int bucketAlong(float offset, int count) const;
    int columnOf(float x) const { return bucketAlong(x - left, columns); }
    int rowOf(float y) const { return bucketAlong(y - top, rows); }

    std::vector<engine::Rect> reaches;  // per object; only those in the grid are looked at
    std::vector<std::vector<std::size_t>> buckets;
    std::vector<std::size_t> everywhere;
    std::vector<unsigned> stamps;  // per object: the last step that took it
    unsigned stamp = 0;
    std::vector<std::size_t> current;
    std::vector<std::size_t> taken;
    std::vector<std::size_t> previous;
    float bucketCells = BUCKET_CELLS;
    float left = 0;
    float top = 0;
    int columns = 0;
    int rows = 0;
};

}  // namespace Tavrino
