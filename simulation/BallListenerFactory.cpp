/*
 * Turns an object name from level data into a newly built stationary object by comparing it with
 * the known names one after another. Cell and direction go unchanged into the constructor of the
 * matching class, and the caller owns the result. Only spikes and rings look at the properties,
 * through one shared size test, so the other kinds ignore whatever the map holds.
 */
#include "simulation/BallListenerFactory.h"

#include <stdexcept>

#include "simulation/Bubble.h"
#include "simulation/Checkpoint.h"
#include "simulation/Deflater.h"
#include "simulation/Exit.h"
#include "simulation/Helium.h"
#include "simulation/Inflater.h"
#include "simulation/LevelFormat.h"
#include "simulation/Levitation.h"
#include "simulation/Ring.h"
#include "simulation/SpeedChanger.h"
#include "simulation/Spike.h"

namespace Tavrino {

namespace {

// Looks the key up with find, so a missing size is no error and counts as small. The value must
// match exactly: "Big" also gives a small object.
bool isBig(const std::map<std::string, std::string>& properties) {
    auto size = properties.find(LevelFormat::OBJECT_SIZE_KEY);
    return size != properties.end() && size->second == LevelFormat::BIG_VAL;
}

}  // namespace

std::unique_ptr<BallListenerDrawable> BallListenerFactory::forName(
    const std::string& name, engine::Vec2 position, BallHandler::Direction direction,
    const std::map<std::string, std::string>& properties) {
    if (name == LevelFormat::SPIKE) {
        return std::make_unique<Spike>(position, direction, isBig(properties) ? Spike::BIG : Spike::SMALL);
    }
    if (name == LevelFormat::RING) {
        return std::make_unique<Ring>(position, direction, isBig(properties) ? Ring::BIG : Ring::SMALL);
    }
    if (name == LevelFormat::INFLATER) return std::make_unique<Inflater>(position, direction);
    if (name == LevelFormat::DEFLATER) return std::make_unique<Deflater>(position, direction);
    if (name == LevelFormat::LEVITATION) return std::make_unique<Levitation>(position, direction);
    if (name == LevelFormat::SPEED) return std::make_unique<SpeedChanger>(position, direction);
    if (name == LevelFormat::HELIUM) return std::make_unique<Helium>(position, direction);
    if (name == LevelFormat::CHECKPOINT) return std::make_unique<Checkpoint>(position, direction);
    if (name == LevelFormat::BUBBLE) return std::make_unique<Bubble>(position, direction);
    if (name == LevelFormat::EXIT) return std::make_unique<Exit>(position, direction);
    // Reached only when no comparison matched, so a new kind needs its own branch above; callers
    // never get a null pointer for an unknown name.
    throw std::invalid_argument("name - there is no listener with such name");
}

}  // namespace Tavrino
