/*
 * Answers drawing questions from the current settings and pushes a changed text size into the
 * running scene.
 */
#include "services/Seeing.h"

#include "engine/base/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "services/Settings.h"

namespace Tavrino {

namespace {

// Visits the whole tree below the node, since labels may sit at any depth.
void followTextScale(engine::Node& node) {
    if (auto* label = dynamic_cast<engine::Label*>(&node)) label->followTextScale();
    for (engine::Node* child : node.getChildren()) followTextScale(*child);
}

}  // namespace

bool Seeing::isMotionReduced() { return Settings::getInstance().getValue(Settings::REDUCED_MOTION) == Settings::ON; }

float Seeing::motionSeconds(float seconds) { return isMotionReduced() ? 0.0f : seconds; }

// The cast comes before the division, so 125 gives 1.25 and not 1.
float Seeing::getTextScale() { return static_cast<float>(Settings::getInstance().getNumber(Settings::TEXT_SIZE)) / 100; }

void Seeing::applyTextSize() {
    // A static initialiser runs once, so later calls, including those from the listener itself,
    // add no second listener.
    [[maybe_unused]] static const int listening = Settings::getInstance().addListener([](const Setting& changed) {
        if (changed.name == Settings::TEXT_SIZE) applyTextSize();
    });
    engine::Label::setTextScale(getTextScale());
    engine::Director& director = engine::Director::getInstance();
    engine::Scene* scene = director.getRunningScene();
    if (!scene) return;
    followTextScale(*scene);
    // Comes after the labels have changed, so the new layout meets them at their new size.
    scene->dispatchVisibleSizeChanged(director.getVisibleSize());
}

bool Seeing::isHighContrast() { return Settings::getInstance().getValue(Settings::HIGH_CONTRAST) == Settings::ON; }

}  // namespace Tavrino
