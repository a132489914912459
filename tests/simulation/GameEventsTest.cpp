/*
 * Checks which sinks still hear a sound and a history event while a Muted or Uncounted scope is
 * alive. Each table row connects a fresh counter, opens the scopes it asks for, sends one of each
 * event, and counts again as the scopes close. The connection outlives the local counter, so each
 * row ends by disconnecting it.
 */
#include "simulation/GameEvents.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace Tavrino {
namespace {

/// Counts what reaches it.
struct Heard final : SoundSink, HistorySink {
    void playSound(const std::string&, float) override { ++sounds; }
    void notify(const std::string&, void*) override { ++events; }
    int sounds = 0;
    int events = 0;
};

void playAndCount() {
    GameEvents::sounds().playSound("audio/ring.mp3", 1);
    GameEvents::history().notify("bubble", nullptr);
}

TEST(GameEvents, EachScopeSilencesItsOwnSinksAndTheOuterOnesComeBackAfterIt) {
    struct Case {
        const char* name;
        bool muted;
        bool uncounted;
        int sounds;
        int events;
    };
    const Case cases[] = {
        {"no scope", false, false, 1, 1},
        {"muted", true, false, 0, 0},
        {"uncounted", false, true, 1, 0},
        {"uncounted inside muted", true, true, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Heard heard;
        GameEvents::connect(&heard, &heard);
        {
            // The optional lets a row open the scope conditionally and still end it at the closing
            // brace; the inner block ends Uncounted before Muted.
            std::optional<GameEvents::Muted> muted;
            if (c.muted) muted.emplace();
            {
                std::optional<GameEvents::Uncounted> uncounted;
                if (c.uncounted) uncounted.emplace();
                playAndCount();
                EXPECT_EQ(heard.sounds, c.sounds);
                EXPECT_EQ(heard.events, c.events);
            }
            // Assigning clears the counts in place, so the connected address stays valid.
            heard = Heard();
            playAndCount();
            EXPECT_EQ(heard.sounds + heard.events, c.muted ? 0 : 2) << "the outer scope holds once the inner one ends";
        }
        heard = Heard();
        playAndCount();
        EXPECT_EQ(heard.sounds, 1);
        EXPECT_EQ(heard.events, 1);
        GameEvents::connect(nullptr, nullptr);
    }
}

}  // namespace
}  // namespace Tavrino
