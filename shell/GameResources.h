#pragma once

#include <string>

namespace Tavrino {

/// The pictures every level needs, loaded once before the first level is drawn: the sprite
/// sheets at the resolution that suits the screen, and the flame texture of the ball.
class GameResources {
public:
    static constexpr const char* TILE_SHEET = "graphics/sand/ui/leveltiles/sprites.plist";

    /// The sheets' resolution folder for a screen `pixelHeight` device pixels high: "4x" from
    /// 1440, "3x" from 800, "2x" from 540, else "1x".
    static std::string resourceScaleFor(float pixelHeight);
    /// The three sheets in the order they are looked up ("graphics/sand/<scale>/sprites.plist",
    /// its "background/sprites.plist" and the fixed tile sheet).
    static std::string levelSheet(const std::string& scale);
    static std::string backgroundSheet(const std::string& scale);

    /// Adds the sheets for the director's surface height to the sprite frame cache and the
    /// flame to the texture cache. A missing sheet is skipped (its frames draw nothing, and
    /// `--verbose` names it); the others still load. Returns the scale used.
    static std::string load();
};

}  // namespace Tavrino
