#pragma once

namespace Tavrino {

/// Gives the lower layers what the game draws: a maker for the drawing of every kind of level
/// object, and the skins drawn by the game itself for the goods. Once at start-up, before a
/// level is drawn or the goods are registered; calling it again changes nothing.
void registerDrawings();

}  // namespace Tavrino
