/*
 * Drives a manager of music and sounds through its two switches, its track requests and the volume
 * settings, and checks the outcome in the mixer. A test acts on an AudioManager and then asks the
 * AudioEngine singleton, which every manager here shares, what plays, what is paused and how loud.
 * The switches are kept in the player's store, so a second manager that calls `restore` stands for
 * the next start of the game. The driver, the sound files and the asset root have to be in place
 * before the engine opens.
 */
#include "services/AudioManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/platform/AudioEngine.h"
#include "engine/platform/FileUtils.h"
#include "progress/UserDataHandler.h"
#include "services/Settings.h"
#include "tests/progress/support/TemporaryUserData.h"
#include "tests/support/TestFolder.h"
#include "tests/support/ToneWav.h"

namespace Tavrino {
namespace {

namespace fs = std::filesystem;
using engine::AudioEngine;

constexpr const char* MENU = "audio/menu.wav";
constexpr const char* LEVEL = "audio/pharaoh.wav";
/// Long enough never to end during a test.
constexpr const char* SOUND = "audio/pop.wav";

/// The player's data in a fresh folder, an asset tree with two tracks and a sound on the silent
/// audio driver, and a manager of the test's own (the game's starts with music off until
/// `restore`, as this one does).
class AudioManagerTest : public TemporaryUserData {
protected:
    void SetUp() override {
        TemporaryUserData::SetUp();
        // The last argument 0 keeps a driver already set in the environment.
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        fs::create_directories(root_ / "audio");
        // The stream is a temporary, closed at the end of the statement, so each file is complete
        // before the engine reads it. All three hold the same tone; the tests tell tracks apart by
        // id and path.
        for (const char* file : {MENU, LEVEL, SOUND}) std::ofstream(root_ / file, std::ios::binary) << ::test::toneWav(3, 11025, 0.1);
        // The asset root belongs to the whole process, so the old one is kept for TearDown to put
        // back, or later tests would look for their assets in this test's folder.
        previousRoot_ = engine::FileUtils::getInstance().getAssetRoot();
        engine::FileUtils::getInstance().setAssetRoot(root_.path().string());
        ASSERT_TRUE(audio.init()) << "the dummy audio driver should open";
    }

    void TearDown() override {
        audio.end();
        engine::FileUtils::getInstance().setAssetRoot(previousRoot_);
        TemporaryUserData::TearDown();
    }

    /// Both switches on, as the player left them.
    static void switchOn(AudioManager& manager) {
        manager.setMusicEnabled(true);
        manager.setSoundsEnabled(true);
    }

    /// Whether `playSound` started a sound: every channel but one is taken first, so the
    /// sound takes the last one and a play after it has none left.
    bool playSoundTakesAChannel(AudioManager& manager) {
        // Needs a mixer with no channel taken: with a track already on one, the probe below would
        // find none free even when `playSound` did nothing.
        for (int i = 0; i < AudioEngine::CHANNEL_COUNT - 1; ++i) audio.play(SOUND, true);
        manager.playSound(SOUND, 1.0f);
        const int probe = audio.play(SOUND, true);
        // Frees the channels, so that one test can call this several times.
        audio.stopAll();
        return probe == AudioEngine::INVALID_ID;
    }

    AudioEngine& audio = AudioEngine::getInstance();
    // Built with the fixture, before SetUp has run, and never restored by it; a test that needs
    // the switches on calls `switchOn` first.
    AudioManager manager;

private:
    Tavrino::testing::TestFolder root_{"tavrino-audio-manager"};
    std::string previousRoot_;
};

TEST_F(AudioManagerTest, AFreshInstallHasMusicAndSoundsOn) {
    AudioManager fresh;
    EXPECT_FALSE(fresh.isMusicEnabled()) << "music stays off until the stored switches are read";
    // The store is empty here, so both switches must come out on by default.
    fresh.restore();
    EXPECT_TRUE(fresh.isMusicEnabled());
    EXPECT_TRUE(fresh.areSoundsEnabled());
}

TEST_F(AudioManagerTest, KeepsBothSwitchesAcrossARestart) {
    struct Case {
        bool music;
        bool sounds;
    };
    // The two mixed rows would show the switches stored under each other's name.
    const Case cases[] = {{false, false}, {false, true}, {true, false}, {true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "music " << c.music << ", sounds " << c.sounds);
        {
            // This manager is gone before the restart, so what the next one reports can only come
            // from the store.
            AudioManager before;
            before.restore();
            before.setMusicEnabled(c.music);
            before.setSoundsEnabled(c.sounds);
        }
        // Each switch is flushed at once: a kill right after the tap keeps it.
        engine::KeyValueStore& file = flushedView();
        // The file holds a switch in the form `convertTo` gives, so the expected value goes
        // through it too. The fallback of -7 keeps a missing entry from passing for a stored one.
        EXPECT_EQ(file.getIntegerForKey(AudioManager::MUSIC_ENABLED, -7), UserDataHandler::convertTo(c.music, 0));
        EXPECT_EQ(file.getIntegerForKey(AudioManager::SOUNDS_ENABLED, -7), UserDataHandler::convertTo(c.sounds, 0));
        restart();
        AudioManager after;
        after.restore();
        EXPECT_EQ(after.isMusicEnabled(), c.music);
        EXPECT_EQ(after.areSoundsEnabled(), c.sounds);
    }
}

TEST_F(AudioManagerTest, RestoringStartsAndStopsNothing) {
    switchOn(manager);
    manager.playMusic(MENU, true, 1.0f);
    const int menu = manager.getMusicId();
    // Written straight to the store, past the manager, so only `restore` can bring the change in.
    // It takes over the switch and leaves the channel as it is; pausing is the work of
    // `setMusicEnabled`.
    UserDataHandler::getInstance().setInt(AudioManager::MUSIC_ENABLED, 0, 0);
    manager.restore();
    EXPECT_FALSE(manager.isMusicEnabled());
    EXPECT_TRUE(audio.isPlaying(menu));
}

TEST_F(AudioManagerTest, AskingForTheCurrentTrackAgainKeepsItRunning) {
    switchOn(manager);
    manager.playMusic(MENU, true, 1.0f);
    const int menu = manager.getMusicId();
    // Without this a failed start would pass the next comparison, with INVALID_ID on both sides.
    ASSERT_NE(menu, AudioEngine::INVALID_ID);
    manager.playMusic(MENU, true, 1.0f);
    EXPECT_EQ(manager.getMusicId(), menu);
    EXPECT_TRUE(audio.isPlaying(menu));
}

TEST_F(AudioManagerTest, ALevelTrackReplacesTheMenuTrack) {
    switchOn(manager);
    manager.playMusic(MENU, true, 1.0f);
    const int menu = manager.getMusicId();
    manager.playMusic(LEVEL, true, 1.0f);
    // A paused track does not play either, so it takes both checks to show that the menu track has
    // let go of its channel.
    EXPECT_FALSE(audio.isPlaying(menu));
    EXPECT_FALSE(audio.isPaused(menu)) << "the menu track is stopped, not held";
    EXPECT_NE(manager.getMusicId(), menu);
    EXPECT_TRUE(audio.isPlaying(manager.getMusicId()));
    EXPECT_EQ(manager.getMusicFile(), LEVEL);
}

TEST_F(AudioManagerTest, SwitchingMusicOffAndOnResumesTheSameTrack) {
    switchOn(manager);
    manager.playMusic(MENU, true, 1.0f);
    const int menu = manager.getMusicId();
    // Off pauses the track and keeps its id, which is why on can continue it instead of starting
    // it anew.
    manager.setMusicEnabled(false);
    EXPECT_TRUE(audio.isPaused(menu));
    manager.setMusicEnabled(true);
    EXPECT_EQ(manager.getMusicId(), menu);
    EXPECT_TRUE(audio.isPlaying(menu));
    EXPECT_FALSE(manager.isMusicPaused());
}

TEST_F(AudioManagerTest, SwitchingMusicOnStartsTheTrackAskedForLastWhileItWasOff) {
    switchOn(manager);
    manager.playMusic(MENU, true, 1.0f);
    const int menu = manager.getMusicId();
    manager.setMusicEnabled(false);
    // While music is off a request is only remembered: the current id still names the paused menu
    // track. Switching on then has to see that another track is wanted, start it and stop the held
    // one.
    manager.playMusic(LEVEL, true, 1.0f);
    EXPECT_TRUE(audio.isPaused(menu)) << "nothing starts while music is off";
    EXPECT_EQ(manager.getMusicId(), menu);

    manager.setMusicEnabled(true);
    EXPECT_EQ(manager.getMusicFile(), LEVEL);
    EXPECT_TRUE(audio.isPlaying(manager.getMusicId()));
    EXPECT_FALSE(audio.isPaused(menu)) << "the held menu track gives its channel back";
    EXPECT_FALSE(audio.isPlaying(menu));
}

TEST_F(AudioManagerTest, ATrackStartedAfterTheLoseScreenIsNotHeld) {
    switchOn(manager);
    manager.playMusic(LEVEL, true, 1.0f);
    // The hold set here belongs to the level track. If it outlived the next `playMusic`,
    // `resumeAll` would leave the menu track paused.
    manager.pauseMusic();
    EXPECT_TRUE(audio.isPaused(manager.getMusicId()));
    // The player leaves the lose screen for the menu.
    manager.playMusic(MENU, true, 1.0f);
    EXPECT_FALSE(manager.isMusicPaused());
    manager.pauseAll();
    manager.resumeAll();
    EXPECT_TRUE(audio.isPlaying(manager.getMusicId()));
}

TEST_F(AudioManagerTest, ATrackStartedBySwitchingMusicOnSurvivesTheBackground) {
    switchOn(manager);
    manager.setMusicEnabled(false);
    manager.playMusic(MENU, true, 1.0f);
    // Here the track starts from the switch and not from `playMusic`, so this path too must clear
    // the paused state, or `resumeAll` would pass the track over.
    manager.setMusicEnabled(true);
    manager.pauseAll();
    manager.resumeAll();
    EXPECT_TRUE(audio.isPlaying(manager.getMusicId()));
}

TEST_F(AudioManagerTest, ComingBackFromTheBackgroundResumesMusicOnlyWhenNothingHoldsIt) {
    struct Case {
        const char* what;
        bool musicOn;
        bool soundsOn;
        bool heldByLoseScreen;
        bool playsAfter;
    };
    // The track plays again only with both switches on and no hold by the lose screen; each later
    // row takes away one of these.
    const Case cases[] = {
        {"both switches on", true, true, false, true},
        {"sounds off", true, false, false, false},
        {"lose screen shown", true, true, true, false},
        {"music off", false, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AudioManager local;
        // Every row starts its track with all switches on, and its own state is applied
        // afterwards, so there is always a track to pause.
        switchOn(local);
        local.playMusic(MENU, true, 1.0f);
        const int track = local.getMusicId();
        ASSERT_NE(track, AudioEngine::INVALID_ID);
        local.setSoundsEnabled(c.soundsOn);
        if (c.heldByLoseScreen) local.pauseMusic();
        if (!c.musicOn) {
            // Switched off in a restored cloud save: the store says off, the track still plays.
            UserDataHandler::getInstance().setInt(AudioManager::MUSIC_ENABLED, 0, 0);
            // `setMusicEnabled(false)` would pause the track by itself, and the check after
            // `pauseAll` would then prove nothing.
            local.restore();
        }
        local.pauseAll();
        EXPECT_FALSE(audio.isPlaying(track));
        local.resumeAll();
        EXPECT_EQ(audio.isPlaying(track), c.playsAfter);
        // Frees the channel before the next row's manager starts a track on the same engine.
        audio.stopAll();
    }
}

TEST_F(AudioManagerTest, LeavingTheLoseScreenResumesTheLevelTrack) {
    switchOn(manager);
    manager.playMusic(LEVEL, true, 1.0f);
    const int level = manager.getMusicId();
    manager.pauseMusic();
    manager.resumeMusic();
    EXPECT_TRUE(audio.isPlaying(level));
    EXPECT_EQ(manager.getMusicId(), level);
}

TEST_F(AudioManagerTest, PlaysSoundsOnlyWhileSoundsAreOn) {
    switchOn(manager);
    // No music is asked for in this test, as the helper needs the other channels free.
    EXPECT_TRUE(playSoundTakesAChannel(manager));
    manager.setSoundsEnabled(false);
    EXPECT_FALSE(playSoundTakesAChannel(manager));
    manager.setSoundsEnabled(true);
    EXPECT_TRUE(playSoundTakesAChannel(manager));
}

TEST_F(AudioManagerTest, SwitchingSoundsOffLeavesPlayingSoundsAlone) {
    switchOn(manager);
    // Started on the engine directly; the switch only decides whether `playSound` may start a new
    // sound.
    const int before = audio.play(SOUND, true);
    manager.setSoundsEnabled(false);
    EXPECT_TRUE(audio.isPlaying(before));
}

/// A volume setting as the player leaves it on the settings screen.
void setVolume(const char* name, int percent) {
    // The name must be one that Settings knows, since the result of `find` is dereferenced. A
    // failed assertion leaves only this helper, and the calling test goes on.
    ASSERT_TRUE(Settings::getInstance().setValue(*Settings::find(name), std::to_string(percent)).ok());
}

/// The mixer keeps volumes in steps of 1/128.
constexpr float MIXER_STEP = 1.0f / 128;

TEST_F(AudioManagerTest, PlaysMusicAndSoundsAtTheirVolumeTimesTheVolumeSetting) {
    struct Case {
        int music;
        int effects;
        float asked;
    };
    // For the last row the music should be at 0.5 * 70 / 100 = 0.35 and the sound at 0.2. In the
    // mixer 0.35 is 44.8 steps; kept as 44 it reads 0.344, within the one step allowed.
    const Case cases[] = {{100, 100, 1.0f}, {50, 100, 1.0f}, {100, 30, 0.6f}, {0, 0, 1.0f}, {70, 40, 0.5f}};
    switchOn(manager);
    // Flipped before it is used, so the first row plays LEVEL, the second MENU and so on. The same
    // track twice in a row would just be kept running.
    bool menu = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "music " << c.music << " %, effects " << c.effects << " %");
        setVolume(Settings::MUSIC_VOLUME, c.music);
        setVolume(Settings::EFFECTS_VOLUME, c.effects);
        // A fresh track each time.
        manager.playMusic((menu = !menu) ? MENU : LEVEL, true, c.asked);
        EXPECT_NEAR(audio.getVolume(manager.getMusicId()), c.asked * c.music / 100, MIXER_STEP);
        const int sound = manager.playSound(SOUND, c.asked);
        EXPECT_NEAR(audio.getVolume(sound), c.asked * c.effects / 100, MIXER_STEP);
        audio.stop(sound);
    }
}

TEST_F(AudioManagerTest, TheGamesManagerGivesThePlayingTrackANewMusicVolumeAtOnce) {
    AudioManager& game = AudioManager::getInstance();
    switchOn(game);
    game.playMusic(LEVEL, true, 0.8f);
    // The id is taken before the settings change and read after it, which shows that the running
    // channel itself gets the new volume: 0.8 * 50 / 100 = 0.4.
    const int track = game.getMusicId();
    setVolume(Settings::MUSIC_VOLUME, 50);
    EXPECT_NEAR(audio.getVolume(track), 0.4f, MIXER_STEP);
    setVolume(Settings::EFFECTS_VOLUME, 0);
    EXPECT_NEAR(audio.getVolume(track), 0.4f, MIXER_STEP) << "the effects volume is not the music's";
    setVolume(Settings::MUSIC_VOLUME, 0);
    EXPECT_TRUE(audio.isPlaying(track)) << "silent, not stopped: the switch is what mutes";
    // Compared exactly, as zero needs no rounding to a mixer step.
    EXPECT_EQ(audio.getVolume(track), 0.0f);
}

TEST_F(AudioManagerTest, ATrackAskedForWhileMusicWasOffStartsAtItsOwnVolume) {
    setVolume(Settings::MUSIC_VOLUME, 50);
    manager.setMusicEnabled(false);
    // The volume has to be remembered with the track: 0.6 at a setting of 50 gives 0.3, while a
    // start at full volume would read 0.5.
    manager.playMusic(LEVEL, true, 0.6f);
    manager.setMusicEnabled(true);
    EXPECT_NEAR(audio.getVolume(manager.getMusicId()), 0.3f, MIXER_STEP);
}

}  // namespace
}  // namespace Tavrino
