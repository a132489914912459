#pragma once

#include <string>

#include "engine/base/EventDispatcher.h"
#include "engine/core/Geometry.h"

namespace engine {
class Node;
class Text;
}  // namespace engine

namespace Tavrino {

/// The pictures of controls in the game's hints and prompts: a keyboard key as a key cap with
/// its name, a controller's stick, d-pad or face button, sized to one row `height` high (design
/// units). Names are the ones `KeyNames` gives, plus `STICK` and `DPAD`.
class ControlCaps {
public:
    static constexpr const char* STICK = "stick";
    static constexpr const char* DPAD = "d-pad";
    /// The cross of a PlayStation pad's bottom button, drawn rather than written.
    static constexpr const char* CROSS = "\u2715";

    /// A text in the game's font, `size` design units high, centred on its position.
    static engine::Text* text(const std::string& string, float size, const engine::Color3B& color);
    /// A key cap with the key's name on it, at least as wide as high.
    static engine::Node* keyCap(const std::string& name, float height);
    /// The stick, the d-pad, or a face button with its mark (coloured as the pad prints it).
    static engine::Node* padControl(const std::string& name, engine::PadFamily pad, float height);
    /// A picture fitted to `height`.
    static engine::Node* picture(const std::string& image, float height);
};

}  // namespace Tavrino
