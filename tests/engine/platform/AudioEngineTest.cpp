#include "engine/platform/AudioEngine.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <thread>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "tests/support/TestFolder.h"
#include "tests/support/ToneWav.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

/// 0.1 s of a 440 Hz tone, MPEG-1 layer III, 32 kHz mono, made with sox and lame.
const unsigned char TONE_MP3[] = {
    0xff, 0xfb, 0x18, 0xc4, 0x00, 0x00, 0x06, 0x64, 0x25, 0x56, 0x75, 0x81, 0x80, 0x20, 0xfd, 0x0c,
    0x6a, 0x43, 0x38, 0xa0, 0x00, 0x0a, 0xd9, 0x20, 0x01, 0x9d, 0xb3, 0xb5, 0xde, 0xbb, 0xd9, 0xdb,
    0xf7, 0x59, 0x80, 0x20, 0x10, 0xc6, 0x30, 0x10, 0xd0, 0x06, 0xba, 0xdd, 0xf8, 0xdd, 0x3d, 0x3d,
    0xb0, 0x40, 0x10, 0x04, 0x01, 0x0a, 0xc1, 0xf4, 0xf2, 0x9e, 0x9f, 0xfd, 0xfd, 0x1e, 0xfe, 0x8f,
    0x7f, 0x47, 0x04, 0x01, 0xf7, 0xd6, 0x04, 0x0c, 0x02, 0x41, 0x06, 0x09, 0x0b, 0x3d, 0x02, 0x30,
    0x7c, 0x44, 0x84, 0x08, 0x6a, 0x50, 0x01, 0x91, 0xc9, 0xc6, 0x50, 0x8b, 0x9a, 0x18, 0x12, 0x65,
    0xa9, 0x21, 0x9a, 0x45, 0x25, 0xbe, 0x40, 0x32, 0x9c, 0x5b, 0x52, 0x53, 0xa1, 0x24, 0x0a, 0x3e,
    0x05, 0x11, 0x58, 0x45, 0x7e, 0x22, 0x88, 0x47, 0xa3, 0xdf, 0xf3, 0x87, 0xc3, 0xe3, 0x41, 0x5f,
    0xc4, 0x41, 0x50, 0x54, 0x45, 0xfe, 0x79, 0x6a, 0x2f, 0x30, 0xc8, 0x02, 0x98, 0x0c, 0x01, 0x39,
    0xff, 0xfb, 0x18, 0xc4, 0x04, 0x03, 0xc6, 0xf4, 0x29, 0x28, 0x1d, 0xe4, 0x80, 0x28, 0xec, 0x05,
    0x63, 0x01, 0xbf, 0xf4, 0x88, 0x82, 0x20, 0x2b, 0x98, 0x0b, 0x02, 0xe1, 0x85, 0xe8, 0x95, 0x19,
    0x20, 0x9f, 0x71, 0xa6, 0x6f, 0x6c, 0x1f, 0x1b, 0x1e, 0xd9, 0x94, 0x89, 0xe1, 0x18, 0xd8, 0x89,
    0xe1, 0x8b, 0x08, 0x6d, 0x18, 0x26, 0x80, 0xb0, 0x60, 0x09, 0x98, 0x0a, 0x00, 0x5a, 0xd5, 0x77,
    0x15, 0x30, 0x01, 0x60, 0x6a, 0x70, 0x00, 0x87, 0xcc, 0x98, 0x50, 0xd1, 0xcb, 0xcd, 0xe9, 0x50,
    0xf7, 0x66, 0xcc, 0x1e, 0x80, 0x5a, 0x8c, 0x8c, 0x74, 0x91, 0x0e, 0xb9, 0x60, 0xd4, 0x8c, 0x29,
    0x42, 0x53, 0x0e, 0x3b, 0x93, 0x8c, 0x05, 0x2e, 0x48, 0x45, 0x01, 0x40, 0x94, 0x64, 0x0e, 0x20,
    0x00, 0x54, 0x71, 0xa5, 0xc5, 0xe4, 0xd4, 0x6e, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0x45,
    0x08, 0x01, 0x1e, 0x1e, 0x22, 0x3c, 0x16, 0x77, 0x1a, 0xcc, 0x3c, 0x30, 0xa3, 0x07, 0x08, 0x0d,
    0xff, 0xfb, 0x18, 0xc4, 0x08, 0x03, 0xc7, 0x84, 0x2b, 0x18, 0x0d, 0xff, 0x44, 0x80, 0xe1, 0x85,
    0xa5, 0x02, 0xbc, 0x90, 0x04, 0x53, 0x22, 0x45, 0x59, 0x73, 0xac, 0x28, 0x08, 0xf3, 0x07, 0xf0,
    0x8e, 0xa3, 0x06, 0x20, 0x26, 0xa3, 0x02, 0x80, 0x0c, 0x93, 0x87, 0x68, 0xce, 0x2d, 0x31, 0x24,
    0x80, 0x81, 0x53, 0x9a, 0x09, 0x9e, 0x81, 0x67, 0x8e, 0xff, 0xed, 0xff, 0xff, 0xff, 0xff, 0xff,
    0xf4, 0x18, 0x03, 0x80, 0x4a, 0x19, 0x02, 0x00, 0x20, 0xc0, 0xd8, 0x11, 0x80, 0x00, 0x72, 0x60,
    0xae, 0x1a, 0x66, 0x44, 0xe7, 0xae, 0x69, 0x37, 0xf5, 0xe7, 0x9b, 0x82, 0x70, 0x63, 0x82, 0x37,
    0x86, 0x25, 0x42, 0x80, 0x62, 0xe8, 0x1e, 0xc6, 0x10, 0x40, 0x98, 0x0a, 0x03, 0xd3, 0x01, 0xb0,
    0x13, 0x03, 0x00, 0x5b, 0x42, 0x71, 0x04, 0x0a, 0xa3, 0xd5, 0x40, 0x80, 0x19, 0x62, 0x41, 0x20,
    0x90, 0x48, 0x24, 0x10, 0x00, 0x00, 0x00, 0x0b, 0x8c, 0x8e, 0x1c, 0x78, 0xe5, 0x56, 0xc1, 0x89,
    0xff, 0xfb, 0x18, 0xc4, 0x0b, 0x00, 0x09, 0x94, 0x73, 0x71, 0xb9, 0x87, 0x80, 0x10, 0xd2, 0x89,
    0x5f, 0x03, 0xb0, 0xc0, 0x01, 0x52, 0x22, 0x16, 0x4c, 0x73, 0x50, 0x77, 0x65, 0x73, 0xef, 0xd4,
    0x47, 0xf1, 0x33, 0x33, 0x18, 0x55, 0x3f, 0xf3, 0x81, 0x0c, 0x5f, 0x53, 0x42, 0x8d, 0xff, 0xea,
    0xb6, 0x38, 0x4c, 0x90, 0x73, 0x5b, 0x7f, 0xff, 0xf0, 0x20, 0xc7, 0x87, 0x68, 0x82, 0x26, 0x8c,
    0xf1, 0x08, 0x5c, 0x18, 0x21, 0x6f, 0xf0, 0xb8, 0x10, 0x80, 0x5c, 0xd2, 0x21, 0x19, 0x54, 0x6b,
    0x31, 0x7a, 0x9a, 0x29, 0x6c, 0x4b, 0x8a, 0xc1, 0x63, 0x8c, 0xa5, 0x52, 0xae, 0x98, 0xc2, 0x99,
    0x22, 0xb3, 0x06, 0x78, 0x54, 0x04, 0x2a, 0x43, 0x12, 0x49, 0xab, 0x79, 0xa5, 0xcb, 0xb9, 0xa5,
    0xcb, 0x9e, 0xfa, 0xb2, 0xb7, 0xe2, 0x82, 0xb0, 0x14, 0xc0, 0x50, 0xdc, 0x4d, 0xc4, 0x15, 0xd0,
    0x95, 0x4c, 0x41, 0x4d, 0x45, 0x33, 0x2e, 0x31, 0x30, 0x30, 0x55, 0x55, 0x55, 0x55, 0x55, 0x55,
};

/// Polls until `done` holds or a generous time has passed; the mixer runs on its own thread.
bool eventually(const std::function<bool()>& done) {
    // The steady clock is used because it does not jump when the system time is changed. The
    // condition is tested before the deadline, so one that already holds returns without sleeping.
    // A timeout returns false, which fails the calling check instead of hanging the run.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

int countOf(const std::string& text, const std::string& part) {
    int count = 0;
    // The search goes on one character after each match, so overlapping matches count: "aa" is
    // found twice in "aaa".
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

/// An asset root in a temporary folder with "audio/short.wav" (50 ms), "audio/long.wav"
/// (looped in the tests, so it never ends by itself), "audio/tone.mp3" and files that cannot be
/// played. Closes the audio device and restores the asset root afterwards.
class AudioEngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        // ctest sets the dummy driver; a run by hand on a machine without sound needs it too.
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        fs::create_directories(root_ / "audio");
        write("audio/short.wav", ::test::toneWav(0.05, 22050, 0.3));
        write("audio/long.wav", ::test::toneWav(0.5, 22050, 0.3));
        write("audio/tone.mp3", std::string(reinterpret_cast<const char*>(TONE_MP3), sizeof TONE_MP3));
        write("audio/garbage.mp3", "these bytes are no sound at all, in any format");
        write("audio/empty.wav", "");
        write("audio/tiny.mp3", "ID3");
        write("audio/truncated.wav", ::test::toneWav(0.05, 22050, 0.3).substr(0, 30));
        previousRoot_ = FileUtils::getInstance().getAssetRoot();
        FileUtils::getInstance().setAssetRoot(root_.path().string());
    }

    void TearDown() override {
        audio.end();
        FileUtils::getInstance().setAssetRoot(previousRoot_);
    }

    void write(const std::string& assetPath, const std::string& bytes) {
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement and can be read right after. Binary mode keeps the bytes unchanged. The folder
        // must already exist, as the stream does not create it.
        std::ofstream(root_ / assetPath, std::ios::binary) << bytes;
    }

    AudioEngine& audio = AudioEngine::getInstance();
    Tavrino::testing::TestFolder root_{"tavrino-audio"};
    std::string previousRoot_;
};

TEST_F(AudioEngineTest, PlaysWavAndMp3FilesUntilTheyEnd) {
    for (const char* path : {"audio/short.wav", "audio/tone.mp3"}) {
        SCOPED_TRACE(path);
        const int id = audio.play(path);
        ASSERT_NE(id, AudioEngine::INVALID_ID);
        EXPECT_TRUE(audio.isPlaying(id));
        EXPECT_TRUE(eventually([&] { return !audio.isPlaying(id); })) << "a play once ends by itself";
    }
}

TEST_F(AudioEngineTest, StopsPausesAndResumesOnlyThePlayItIsGiven) {
    // Both plays use the same file, so the engine has to tell them apart by id and not by path.
    // Looping rules out that one ends by itself between the checks.
    const int first = audio.play("audio/long.wav", true);
    const int second = audio.play("audio/long.wav", true);
    ASSERT_NE(first, AudioEngine::INVALID_ID);
    ASSERT_NE(second, AudioEngine::INVALID_ID);
    EXPECT_NE(first, second);

    audio.pause(first);
    EXPECT_TRUE(audio.isPaused(first));
    // A paused play does not count as playing. Once stopped, it is neither playing nor paused.
    EXPECT_FALSE(audio.isPlaying(first));
    EXPECT_TRUE(audio.isPlaying(second));

    audio.resume(first);
    EXPECT_TRUE(audio.isPlaying(first));

    audio.stop(first);
    EXPECT_FALSE(audio.isPlaying(first));
    EXPECT_FALSE(audio.isPaused(first));
    EXPECT_TRUE(audio.isPlaying(second));
}

TEST_F(AudioEngineTest, LeavesALaterPlayAloneWhenGivenTheIdOfAFinishedOne) {
    struct Case {
        const char* name;
        // Starts a play, sees it finish, and returns the id that is now out of date.
        std::function<int()> finishedPlay;
    };
    const Case cases[] = {
        {"ended by itself",
         [&] {
             const int id = audio.play("audio/short.wav");
             // EXPECT is needed here, as ASSERT returns without a value and would not compile in a
             // lambda that returns int.
             EXPECT_TRUE(eventually([&] { return !audio.isPlaying(id); }));
             return id;
         }},
        {"stopped",
         [&] {
             const int id = audio.play("audio/long.wav", true);
             audio.stop(id);
             return id;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // With every channel free, the later play takes the finished play's channel.
        audio.stopAll();
        const int old = c.finishedPlay();
        ASSERT_NE(old, AudioEngine::INVALID_ID);
        // The volume of 0.5 differs from the 0 set through the old id below, so a change that
        // reached the wrong play would show.
        const int later = audio.play("audio/long.wav", true, 0.5f);
        ASSERT_NE(later, AudioEngine::INVALID_ID);
        // The two plays use the same channel one after the other, so an id cannot be just the
        // channel number.
        EXPECT_NE(later, old);

        // All three calls use the outdated id and must be ignored, even though its channel is busy
        // again.
        audio.setVolume(old, 0);
        audio.pause(old);
        EXPECT_TRUE(audio.isPlaying(later));
        audio.stop(old);
        EXPECT_TRUE(audio.isPlaying(later));
        EXPECT_FLOAT_EQ(audio.getVolume(later), 0.5f);
    }
}

TEST_F(AudioEngineTest, ResumeAllContinuesWhatPauseAllHeldButNotWhatWasPausedBefore) {
    const int music = audio.play("audio/long.wav", true);
    const int sound = audio.play("audio/long.wav", true);
    // Paused on its own before pauseAll, so the engine must remember which plays were already
    // held. Afterwards both report paused, and resumeAll restarts `sound` alone.
    audio.pause(music);

    audio.pauseAll();
    EXPECT_TRUE(audio.isPaused(music));
    EXPECT_TRUE(audio.isPaused(sound));

    audio.resumeAll();
    EXPECT_TRUE(audio.isPaused(music)) << "the game paused it itself";
    EXPECT_TRUE(audio.isPlaying(sound));

    // The earlier pause is still an ordinary one, and resuming by id ends it.
    audio.resume(music);
    EXPECT_TRUE(audio.isPlaying(music));
}

TEST_F(AudioEngineTest, ClampsVolumesToSilenceAndFull) {
    struct Case {
        float volume;
        float expected;
    };
    // Values outside 0 to 1 go to the nearer end, so -0.5 gives 0 and infinity gives 1. NaN
    // compares false with every number and would slip through a simple range check; it must come
    // out as silence.
    const Case cases[] = {
        {0.0f, 0.0f},
        {0.5f, 0.5f},
        {1.0f, 1.0f},
        {-0.5f, 0.0f},
        {7.0f, 1.0f},
        {std::numeric_limits<float>::infinity(), 1.0f},
        {std::numeric_limits<float>::quiet_NaN(), 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.volume);
        const int played = audio.play("audio/long.wav", true, c.volume);
        EXPECT_FLOAT_EQ(audio.getVolume(played), c.expected) << "as played";
        // Starts at 0.25, which is none of the expected results, so the check passes only if
        // setVolume really changed the volume.
        const int changed = audio.play("audio/long.wav", true, 0.25f);
        audio.setVolume(changed, c.volume);
        EXPECT_FLOAT_EQ(audio.getVolume(changed), c.expected) << "as set";
        // Looped plays do not end by themselves, so the two from this row are stopped before the
        // next row starts its own.
        audio.stopAll();
    }
}

TEST_F(AudioEngineTest, PlaysNothingForMissingOrUndecodableFiles) {
    // The list mixes a file that was never written, files that exist but cannot be decoded, and a
    // path that climbs out of the asset root.
    for (const char* path :
         {"audio/missing.mp3", "audio/garbage.mp3", "audio/empty.wav", "audio/tiny.mp3", "audio/truncated.wav",
          "../outside.wav", ""}) {
        SCOPED_TRACE(path);
        // Preloading first means that play() meets a file that has already failed once. The second
        // play then checks that a repeated request gives the same answer.
        audio.preload(path);
        EXPECT_EQ(audio.play(path), AudioEngine::INVALID_ID);
        EXPECT_EQ(audio.play(path, true), AudioEngine::INVALID_ID) << "asked again";
    }
    // INVALID_ID may be passed to queries and counts as not playing, so callers need no check of
    // their own.
    EXPECT_FALSE(audio.isPlaying(AudioEngine::INVALID_ID));
    EXPECT_NE(audio.play("audio/short.wav"), AudioEngine::INVALID_ID) << "good files still play";
}

TEST_F(AudioEngineTest, NamesABadFileOnceUnderVerbose) {
    // Each line is printed once per run, so the file needs a name no other test uses.
    static int run = 0;
    const std::string path = "audio/bad-" + std::to_string(run++) + ".mp3";
    write(path, "not a sound");
    Log::setVerbose(true);
    ::testing::internal::CaptureStderr();
    // Three requests for the same bad file, of which the first already reports it.
    audio.preload(path);
    audio.play(path);
    audio.play(path, true);
    const std::string printed = ::testing::internal::GetCapturedStderr();
    // The verbose setting is global, so it is switched off again before the checks.
    Log::setVerbose(false);
    // One match for the path and one for the prefix mean that a single line was printed and that
    // it names the file.
    EXPECT_EQ(countOf(printed, path), 1) << printed;
    EXPECT_EQ(countOf(printed, "AUDIO: "), 1) << printed;
}

TEST_F(AudioEngineTest, UncachingStopsTheFilesPlaysAndALaterPlayLoadsItAgain) {
    const int before = audio.play("audio/long.wav", true);
    // A play of another file, to show that uncache stops the plays of the given path and no
    // others.
    const int other = audio.play("audio/short.wav");
    audio.uncache("audio/long.wav");
    EXPECT_FALSE(audio.isPlaying(before));
    EXPECT_TRUE(audio.isPlaying(other));
    // Had the file not loaded again, play would return INVALID_ID and isPlaying would be false, so
    // this one check covers both.
    EXPECT_TRUE(audio.isPlaying(audio.play("audio/long.wav", true)));
}

TEST_F(AudioEngineTest, RunsSilentWithOneWarningWhenTheDeviceCannotOpen) {
    // Closes the device first, so that init below has to open one and meets the bad driver.
    audio.end();
    // SetUp made sure that the variable is set, so getenv does not return null here. The value is
    // copied into a string because the setenv below may invalidate the pointer.
    const std::string driver = std::getenv("SDL_AUDIODRIVER");
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(audio.init());
    audio.preload("audio/short.wav");
    // This id is INVALID_ID. The calls that follow use it all the same, because a game without
    // sound should be able to run its usual audio code unchanged.
    const int id = audio.play("audio/long.wav", true);
    audio.pause(id);
    audio.resume(id);
    audio.setVolume(id, 0.5f);
    audio.pauseAll();
    audio.resumeAll();
    audio.stopAll();
    audio.uncache("audio/long.wav");
    EXPECT_EQ(audio.play("audio/short.wav"), AudioEngine::INVALID_ID);
    // A second attempt without end() in between fails again and must not print a second warning.
    EXPECT_FALSE(audio.init());
    const std::string printed = ::testing::internal::GetCapturedStderr();
    // The working driver is put back before the checks, so the init at the end can succeed and
    // later tests find it.
    setenv("SDL_AUDIODRIVER", driver.c_str(), 1);

    EXPECT_EQ(id, AudioEngine::INVALID_ID);
    EXPECT_FALSE(audio.isPlaying(id));
    EXPECT_EQ(countOf(printed, "AUDIO: "), 1) << printed;

    audio.end();
    EXPECT_TRUE(audio.init()) << "after end the device may be tried again";
}

TEST(AudioEngineWithoutMixer, RunsSilentAndNamesTheMissingLibraryOnceUnderVerbose) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    const bool audioWasOn = SDL_WasInit(SDL_INIT_AUDIO) != 0;
    AudioEngine silent("libtavrino-no-such-mixer.so.0");
    Log::setVerbose(true);
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(silent.init());
    silent.preload("audio/short.wav");
    const int id = silent.play("audio/long.wav", true);
    silent.pause(id);
    silent.resume(id);
    silent.setVolume(id, 0.5f);
    silent.pauseAll();
    silent.resumeAll();
    silent.stopAll();
    silent.uncache("audio/long.wav");
    EXPECT_FALSE(silent.init());
    silent.end();
    const std::string printed = ::testing::internal::GetCapturedStderr();
    Log::setVerbose(false);

    EXPECT_EQ(id, AudioEngine::INVALID_ID);
    EXPECT_FALSE(silent.isPlaying(id));
    EXPECT_FALSE(silent.isPaused(id));
    EXPECT_EQ(silent.getVolume(id), 0.0f);
    EXPECT_EQ(countOf(printed, "AUDIO: "), 1) << printed;
    EXPECT_NE(printed.find("libtavrino-no-such-mixer.so.0"), std::string::npos) << printed;
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO) != 0, audioWasOn) << "no library, no device opened";
}

}  // namespace
}  // namespace engine
