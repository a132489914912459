#pragma once

namespace Tavrino {

/// Sends the running games' sounds to the audio manager and their history events to the
/// history hub, each looked up at the moment of the event (so a test's stand-in hub hears
/// them). Once at start-up, before the first game; calling it again changes nothing.
void connectGameEvents();

}  // namespace Tavrino
