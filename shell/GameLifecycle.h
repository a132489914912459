#pragma once

namespace Tavrino {

/// The game's answers to the engine's life-cycle hooks.
class GameLifecycle {
public:
    /// The design resolution (1080 units high, the width from the window), the platform
    /// bridge, then `TavrinoGame` and its scene on the director. Runs once per process; a
    /// second call changes nothing and returns false.
    static bool launch();
    /// The frame loop has stopped: every sound pauses and the progress is flushed, so a kill
    /// while in the background loses nothing.
    static void enterBackground();
    /// The frame loop runs again: the sounds held by `enterBackground` go on.
    static void enterForeground();
    /// The player turned to another window: a level being played pauses, as on the back key.
    static void loseFocus();
    /// The program ends (window closed, signal, end of a headless run): the progress is
    /// flushed.
    static void terminate();
};

}  // namespace Tavrino
