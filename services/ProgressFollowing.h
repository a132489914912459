#pragma once

namespace Tavrino {

/// Makes the game's services follow the player's progress: the audio manager reads its
/// switches back when the player's data is restored, and the host hears of every got
/// achievement, as it is got and again whenever the player's data is restored. Once at start-up; calling it again changes nothing.
void followProgress();

}  // namespace Tavrino
