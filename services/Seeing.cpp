#include "services/Seeing.h"

#include "services/Settings.h"

namespace Tavrino {

bool Seeing::isMotionReduced() { return Settings::getInstance().getValue(Settings::REDUCED_MOTION) == Settings::ON; }

float Seeing::motionSeconds(float seconds) { return isMotionReduced() ? 0.0f : seconds; }

}  // namespace Tavrino
