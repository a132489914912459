#pragma once

namespace Tavrino {

/// Fills the game's singletons with their content at start-up, once, before the first event:
/// the event counters, then the 21 achievements in the order the achievements screen lists
/// them, on `HistoryListener::getInstance()`, which keeps them for its lifetime.
void registerContent();

}  // namespace Tavrino
