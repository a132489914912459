#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/core/Geometry.h"
#include "simulation/BallHandler.h"
#include "simulation/BallListenerDrawable.h"

namespace Tavrino {

/// Makes the stationary level objects from the names the level files give them.
class BallListenerFactory {
public:
    /// The object named `name` ("spike", "ring", "inflater", "deflater", "levitation", "speed",
    /// "helium", "checkpoint", "life", "leavesite"; case matters) at the cell `position`,
    /// facing `direction`. Rings and spikes read their "size" from properties: "big" makes a
    /// big one, anything else or nothing a small one. Any other name throws
    /// std::invalid_argument("name - there is no listener with such name").
    static std::unique_ptr<BallListenerDrawable> forName(const std::string& name, engine::Vec2 position,
                                                         BallHandler::Direction direction,
                                                         const std::map<std::string, std::string>& properties);
};

}  // namespace Tavrino
