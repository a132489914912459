#pragma once

namespace Tavrino {

/// Makes the game's services follow the player's progress: the audio manager reads its
/// switches back when the player's data is restored, and the host hears of every got
/// achievement. Once at start-up; calling it again changes nothing.
void followProgress();

}  // namespace Tavrino
