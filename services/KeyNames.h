#pragma once

#include <string>

#include "engine/base/EventDispatcher.h"
#include "engine/base/KeyCode.h"

namespace Tavrino {

/// A key or a controller button named as the player reads it: arrows as arrows, Space, Enter,
/// Escape and Backspace in the player's language (Leertaste, Пробел), a pad's buttons as the pad
/// of that family prints them (✕ on a PlayStation pad, A on the others).
class KeyNames {
public:
    static std::string of(engine::KeyCode key, engine::PadFamily family = engine::PadFamily::GENERIC);
};

}  // namespace Tavrino
