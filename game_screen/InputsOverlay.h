#pragma once

#include <array>

#include "engine/core/Geometry.h"
#include "engine/core/RefPtr.h"
#include "engine/scene/Node.h"
#include "simulation/BallHandler.h"

namespace engine {
class ColorLayer;
class Sprite;
}  // namespace engine

namespace Tavrino {

class ReplayFeed;

/// The heads-up display's row of the run's controls while a run is watched: left, jump and
/// right, each lit while the run holds it, dim otherwise, on a dark plate at the bottom middle
/// of the screen, where the touch buttons are when the player plays. A run carries no perk:
/// the perk is not part of a replay. Laid out as the display is.
class InputsOverlay : public engine::Node {
public:
    static constexpr engine::Color4B PLATE_COLOR{16, 20, 26, 200};
    /// A control not held: faint and grey.
    static constexpr std::uint8_t DIM_OPACITY = 70;
    static constexpr engine::Color3B DIM_COLOR{150, 150, 150};
    /// The controls in the order shown.
    static constexpr std::array<BallHandler::Direction, 3> CONTROLS{BallHandler::LEFT, BallHandler::TOP,
                                                                    BallHandler::RIGHT};

    /// The controls of the feed's run (retained).
    static InputsOverlay* create(ReplayFeed& feed);
    using engine::Node::init;
    bool init(ReplayFeed& feed);

    /// Whether the light of the control is on.
    bool isLit(BallHandler::Direction control) const;

    void update(float dt) override;
    void onVisibleSizeChanged(const engine::Size& visibleSize) override;

private:
    engine::Sprite* getLight(BallHandler::Direction control) const;
    void layout();
    void show();

    engine::RefPtr<ReplayFeed> feed;
    engine::Node* root = nullptr;
    engine::ColorLayer* plate = nullptr;
    std::array<engine::Sprite*, 3> lights{};
};

}  // namespace Tavrino
