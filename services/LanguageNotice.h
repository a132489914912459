#pragma once

#include <functional>

namespace Tavrino {

/// How a screen that is up hears that the player picked another language: `retell` runs once
/// the new language's texts are loaded, so the screen finds them when it sets its texts again.
/// A screen listens from its `onEnter` to its `onExit`; the notice stops at its end too, so a
/// screen that goes never hears it. Main thread only.
class LanguageNotice {
public:
    LanguageNotice() = default;
    ~LanguageNotice() { stop(); }
    LanguageNotice(const LanguageNotice&) = delete;
    LanguageNotice& operator=(const LanguageNotice&) = delete;

    /// Hears every language change from now on, in place of what it heard before.
    void listen(std::function<void()> retell);
    void stop();
    bool isListening() const { return listener_ != 0; }

private:
    /// The settings listener's id; 0 while not listening.
    int listener_ = 0;
};

}  // namespace Tavrino
