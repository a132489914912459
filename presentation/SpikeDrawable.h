#pragma once

#include "presentation/OrdinaryListenerDrawableNode.h"
#include "simulation/Spike.h"

namespace Tavrino {

/// The picture of a spike: a small spike strip, or a cactus two blocks long for a big spike.
class SpikeDrawable : public OrdinaryListenerDrawableNode {
public:
    static SpikeDrawable* create();
    ~SpikeDrawable() override;

    /// A small spike.
    void setup(const engine::Vec2& position, BallHandler::Direction direction) override;
    /// `position` is the spike's draw position: its cell for a small spike, the top-left
    /// corner of its hit area for a big one. A size other than SMALL and BIG draws nothing.
    virtual void setup(const engine::Vec2& position, BallHandler::Direction direction, Spike::Size size);
};

}  // namespace Tavrino
