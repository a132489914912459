#pragma once

#include <string>

#include "shell/ui/CompositeLabel.h"

namespace Tavrino {

/// The game's title style: a yellow face over an orange copy with a thin dark red outline and
/// a yellow copy with a wide white rim, both rims 2 units below the face.
class MainMenuLabel {
public:
    /// `fontSize` already multiplied by TTU::getFontScale(); the caller counter-scales the
    /// result. It shows no text until `setString`.
    static CompositeLabel* create(const std::string& fontFile, float fontSize, const engine::Vec2& anchor);
};

}  // namespace Tavrino
