#include "services/Seeing.h"

#include "services/Settings.h"

namespace Tavrino {

bool Seeing::isMotionReduced() { return Settings::getInstance().getValue(Settings::REDUCED_MOTION) == Settings::ON; }

float Seeing::motionSeconds(float seconds) { return isMotionReduced() ? 0.0f : seconds; }

bool Seeing::isHighContrast() { return Settings::getInstance().getValue(Settings::HIGH_CONTRAST) == Settings::ON; }

}  // namespace Tavrino
