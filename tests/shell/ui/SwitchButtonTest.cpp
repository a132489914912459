/*
 * Taps the music and the sound button and checks that each tap flips the AudioManager switch,
 * swaps the icon and stores the new value. SetUp writes pictures of two shapes into a temporary
 * asset root, empties the texture cache and starts a scene; the test then makes a button for each
 * starting state and taps it twice through the director's event dispatcher. Asset root, texture
 * cache, director and audio switches are shared by the whole process, so TearDown puts the root
 * and the switches back and clears the other two.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/base/Director.h"
#include "engine/base/EventDispatcher.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TextureCache.h"
#include "engine/ui/ImageView.h"
#include "progress/UserDataHandler.h"
#include "services/AudioManager.h"
#include "shell/ui/MusicButton.h"
#include "shell/ui/SoundButton.h"
#include "shell/ui/TTUSizing.h"
#include "tests/progress/support/TemporaryUserData.h"
#include "tests/support/TestFolder.h"

namespace Tavrino {
namespace {

namespace fs = std::filesystem;
using engine::Size;
using engine::Vec2;

/// The "on" pictures are twice as wide as high and the "off" ones square, so a fitted icon's
/// width tells which picture it shows.
constexpr float ICON_HEIGHT = 30;
// A 20 × 10 picture fitted to a height of 30 grows threefold and is 60 wide; a 10 × 10 one ends 30
// wide.
constexpr float ON_WIDTH = 2 * ICON_HEIGHT;
constexpr float OFF_WIDTH = ICON_HEIGHT;

/// A running scene, the player's data in a fresh folder and the four switch pictures in an
/// asset tree of their own. The game's AudioManager is left with both switches as it found
/// them.
class SwitchButtonTest : public TemporaryUserData {
protected:
    void SetUp() override {
        TemporaryUserData::SetUp();
        // IMG_SavePNG creates no directories, so the folder has to be there before the pictures
        // are written.
        fs::create_directories(root_ / "graphics/common");
        for (const char* name : {MusicButton::ON_IMAGE, SoundButton::ON_IMAGE}) writePicture(name, 20, 10);
        for (const char* name : {MusicButton::OFF_IMAGE, SoundButton::OFF_IMAGE}) writePicture(name, 10, 10);
        previousRoot_ = engine::FileUtils::getInstance().getAssetRoot();
        engine::FileUtils::getInstance().setAssetRoot(root_.path().string());
        // Textures loaded earlier under the same names must not stand in for the new pictures, or
        // the icon widths would not match the constants.
        engine::TextureCache::getInstance().removeAllTextures();
        scene_ = engine::Scene::create();
        engine::Director::getInstance().runWithScene(scene_);
        // Both switches are read before a test changes them, for TearDown to put back.
        musicWasOn_ = audio.isMusicEnabled();
        soundsWereOn_ = audio.areSoundsEnabled();
    }

    void TearDown() override {
        // The switches go back while the temporary user data is still there; the base class takes
        // that down last.
        audio.setMusicEnabled(musicWasOn_);
        audio.setSoundsEnabled(soundsWereOn_);
        engine::Director::getInstance().reset();
        engine::TextureCache::getInstance().removeAllTextures();
        engine::FileUtils::getInstance().setAssetRoot(previousRoot_);
        TemporaryUserData::TearDown();
    }

    // The pixels stay as SDL creates them, since the test looks only at the proportions. The
    // function returns void because the ASSERT macros need that.
    void writePicture(const std::string& assetPath, int width, int height) {
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
        ASSERT_NE(surface, nullptr);
        ASSERT_EQ(IMG_SavePNG(surface, (root_ / assetPath).c_str()), 0);
        SDL_FreeSurface(surface);
    }

    /// Puts the button in the middle of the scene and taps it.
    void tap(CommonButton* button) {
        const Vec2 middle(540, 540);
        // The second tap on a button finds it already in the scene; adding it again would give it
        // a second parent.
        if (!button->getParent()) {
            button->setPosition(middle);
            scene_->addChild(button);
        }
        engine::EventDispatcher& input = engine::Director::getInstance().getEventDispatcher();
        // Both phases go out at the same point with no frame between them, so the click has to
        // take effect without waiting for one.
        input.dispatchTouch(engine::TouchPhase::BEGAN, 0, middle);
        input.dispatchTouch(engine::TouchPhase::ENDED, 0, middle);
    }

    // With a scale factor of 2.25 an "on" icon is drawn 67.5 high and 135 wide; divided by 2.25
    // that gives the 60 of ON_WIDTH.
    static float iconWidth(const CommonButton* button) {
        // The icon is drawn at the button's finer scale; in the button's real units:
        return TTU::getRealSpriteSize(button->getIcon()).width / button->getScaleFactor();
    }

    AudioManager& audio = AudioManager::getInstance();
    engine::Scene* scene_ = nullptr;

private:
    Tavrino::testing::TestFolder root_{"tavrino-switches"};
    std::string previousRoot_;
    bool musicWasOn_ = false;
    bool soundsWereOn_ = true;
};

TEST_F(SwitchButtonTest, FlipsItsSettingAndIconOnEachClick) {
    // The lambdas below capture nothing and so convert to plain function pointers, which lets both
    // kinds of button go through the same steps.
    struct Case {
        const char* what;
        CommonButton* (*create)();
        bool (*isOn)();
        void (*setOn)(bool);
        const char* storageKey;
    };
    const Case cases[] = {
        {"music",
         [] { return MusicButton::createButton(Size(100, 100), 2.25f, CommonButton::Color::ORANGE, ICON_HEIGHT); },
         [] { return AudioManager::getInstance().isMusicEnabled(); },
         [](bool on) { AudioManager::getInstance().setMusicEnabled(on); }, AudioManager::MUSIC_ENABLED},
        {"sound",
         [] { return SoundButton::createButton(Size(100, 100), 2.25f, CommonButton::Color::YELLOW, ICON_HEIGHT); },
         [] { return AudioManager::getInstance().areSoundsEnabled(); },
         [](bool on) { AudioManager::getInstance().setSoundsEnabled(on); }, AudioManager::SOUNDS_ENABLED},
    };
    for (const Case& c : cases) {
        for (bool startsOn : {true, false}) {
            SCOPED_TRACE(::testing::Message() << c.what << (startsOn ? " on" : " off"));
            // The setting is made before the button, because the icon is checked before the first
            // tap.
            c.setOn(startsOn);
            CommonButton* button = c.create();
            ASSERT_NE(button, nullptr);
            EXPECT_EQ(button->getLabel(), nullptr);
            EXPECT_FLOAT_EQ(iconWidth(button), startsOn ? ON_WIDTH : OFF_WIDTH);

            tap(button);
            EXPECT_EQ(c.isOn(), !startsOn);
            EXPECT_FLOAT_EQ(iconWidth(button), startsOn ? OFF_WIDTH : ON_WIDTH);
            // -7 comes back when the key holds no value, which tells a missing entry from a stored
            // one.
            EXPECT_EQ(flushedView().getIntegerForKey(c.storageKey, -7), UserDataHandler::convertTo(!startsOn, 0))
                << "the click is stored at once";

            tap(button);
            EXPECT_EQ(c.isOn(), startsOn);
            EXPECT_FLOAT_EQ(iconWidth(button), startsOn ? ON_WIDTH : OFF_WIDTH);
            // By now the icon has been swapped twice, so this also holds a replacement icon to the
            // face holder as its parent.
            EXPECT_EQ(button->getIcon()->getParent(), button->getFaceHolder());
            // The next button goes to the same point, and this one would otherwise lie there too
            // and could take its touches.
            button->removeFromParent();
        }
    }
}

}  // namespace
}  // namespace Tavrino
