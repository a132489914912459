#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "engine/base/Application.h"
#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/HostBridge.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/platform/Language.h"
#include "game_screen/GameEventConnection.h"
#include "host/CommandLine.h"
#include "host/DesktopHost.h"
#include "host/DirectPlay.h"
#include "host/GalleryScene.h"
#include "host/GameReplay.h"
#include "host/ScreenGallery.h"
#include "host/WindowGallery.h"
#include "presentation/DrawingRegistration.h"
#include "progress/UserDataHandler.h"
#include "services/I18N.h"
#include "services/PlatformDepended.h"
#include "services/ProgressFollowing.h"
#include "services/TextBundles.h"
#include "shell/GameLifecycle.h"

namespace {

constexpr const char* WINDOW_ICON = "graphics/common/icon.png";

/// The desktop program: the whole game, or a level authors' direct play of one level, or the
/// engine gallery.
class DesktopApplication : public engine::Application {
public:
    DesktopApplication(std::unique_ptr<Tavrino::DirectPlay> directPlay, bool gallery, std::string galleryScreen,
                       std::string galleryWindow, Tavrino::GameReplay* gameReplay)
        : directPlay(std::move(directPlay)),
          gallery(gallery),
          galleryScreen(std::move(galleryScreen)),
          galleryWindow(std::move(galleryWindow)),
          gameReplay(gameReplay) {}

    bool applicationDidFinishLaunching() override {
        if (!directPlay && !gallery) {
            if (!Tavrino::GameLifecycle::launch()) return false;
            if (gameReplay) gameReplay->attach();
            return true;
        }
        engine::Director& director = engine::Director::getInstance();
        director.setDesignResolutionSize(1080, 1080);
        Tavrino::PlatformDepended::getInstance().init();
        Tavrino::loadTextBundles(Loc::I18N::getInstance());
        Tavrino::registerDrawings();
        Tavrino::connectGameEvents();
        Tavrino::followProgress();
        engine::Scene* first = nullptr;
        if (directPlay) {
            first = directPlay->createScene();
        } else if (!galleryScreen.empty()) {
            first = Tavrino::ScreenGallery::create(galleryScreen);
        } else {
            first = Tavrino::GalleryScene::create();
        }
        if (!first) return false;
        if (!galleryWindow.empty()) Tavrino::WindowGallery::open(first, galleryWindow);
        director.runWithScene(first);
        return true;
    }
    void applicationDidEnterBackground() override { Tavrino::GameLifecycle::enterBackground(); }
    void applicationWillEnterForeground() override { Tavrino::GameLifecycle::enterForeground(); }
    void applicationDidLoseFocus() override { Tavrino::GameLifecycle::loseFocus(); }
    void applicationWillTerminate() override {
        Tavrino::GameLifecycle::terminate();
        // The level's drawings hold textures of the window's renderer: they go with the scene,
        // while the window is still there.
        directPlay.reset();
    }

private:
    std::unique_ptr<Tavrino::DirectPlay> directPlay;
    bool gallery;
    std::string galleryScreen;
    std::string galleryWindow;
    Tavrino::GameReplay* gameReplay;
};

/// A fresh folder for a run that must not touch the player's progress, removed at the end.
class ScratchDataFolder {
public:
    ScratchDataFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "tavrino-scratch-XXXXXX").string();
        if (::mkdtemp(pattern.data())) path_ = pattern;
    }
    ~ScratchDataFolder() {
        std::error_code ignored;
        if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
    }
    ScratchDataFolder(const ScratchDataFolder&) = delete;
    ScratchDataFolder& operator=(const ScratchDataFolder&) = delete;

    /// Empty when no folder could be made.
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

}  // namespace

int main(int argc, char** argv) {
    std::string error;
    auto options = Tavrino::parseCommandLine(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!options) {
        std::fprintf(stderr, "tavrino: %s\n", error.c_str());
        return 2;
    }
    if (options->help) {
        std::fputs(Tavrino::commandLineHelp().c_str(), stdout);
        return 0;
    }
    engine::Log::setVerbose(options->verbose);
    // The game's screens on their own are for trying: purchases there touch no real progress.
    std::optional<ScratchDataFolder> scratch;
    if (!options->galleryScreen.empty() && options->dataDir.empty()) {
        scratch.emplace();
        if (scratch->path().empty()) {
            std::fprintf(stderr, "tavrino: cannot make a scratch data folder\n");
            return 2;
        }
        options->dataDir = scratch->path();
    }
    if (!options->assetDir.empty()) engine::FileUtils::getInstance().setAssetRoot(options->assetDir);
    if (!options->language.empty()) engine::Language::setOverride(options->language);
    // A store that cannot be opened there has already said so and keeps the session in memory.
    if (!options->levelFile.empty()) {
        // A level author's play of a level file shows the player's skin and perk, and writes
        // nothing at all into the player's data.
        engine::KeyValueStore::setDataDirectoryForReading(options->dataDir);
    } else if (!options->dataDir.empty()) {
        engine::KeyValueStore::setDataDirectory(options->dataDir);
    }
    if (scratch) Tavrino::UserDataHandler::getInstance().setMoneyAmount(options->scratchMoney);
    if (!options->inputScriptPath.empty()) {
        auto text = engine::FileUtils::getInstance().readUserFile(options->inputScriptPath);
        if (!text) {
            std::fprintf(stderr, "tavrino: %s\n", text.error().c_str());
            return 2;
        }
        auto script = engine::InputScript::parse(*text);
        if (!script) {
            std::fprintf(stderr, "tavrino: %s: %s\n", options->inputScriptPath.c_str(), script.error().c_str());
            return 2;
        }
        options->run.input = std::move(*script);
    }
    std::unique_ptr<Tavrino::DirectPlay> directPlay;
    if (options->isDirectPlay()) {
        directPlay = Tavrino::DirectPlay::load(*options, error);
        if (!directPlay) {
            std::fprintf(stderr, "tavrino: %s\n", error.c_str());
            // What the loading made is released with the pool, which no frame will drain now.
            engine::AutoreleasePool::getInstance().drain();
            return 2;
        }
    }
    Tavrino::HostSettings hostSettings = options->host;
    if (hostSettings.syncDir.empty()) {
        hostSettings.syncDir = Tavrino::DesktopHost::defaultSyncDirectory(options->dataDir);
    }
    hostSettings.achievementRecordFile = Tavrino::DesktopHost::defaultAchievementRecordFile(options->dataDir);
    Tavrino::DesktopHost host(engine::HostBridge::getInstance(), engine::KeyValueStore::getInstance(), hostSettings);
    // Without a window there is no dialog to ask in.
    if (options->run.headless) {
        host.setSyncDialog([](const std::string&) { return Tavrino::SyncAnswer::CANCEL; });
        host.setAchievementsDialog([](const std::string&, const std::string& text) {
            engine::Log::diagnostic("HOST", "achievements dialog (headless, not shown):\n" + text);
        });
    }
    engine::HostBridge::getInstance().setHost(&host);
    // Heard by the game in its first frame, as a platform answers after sign-in.
    host.start();
    std::unique_ptr<Tavrino::GameReplay> gameReplay;
    if (!options->replayPath.empty() && !options->isDirectPlay()) {
        gameReplay = std::make_unique<Tavrino::GameReplay>();
        if (!gameReplay->load(options->replayPath, error)) {
            std::fprintf(stderr, "tavrino: %s\n", error.c_str());
            return 2;
        }
    }
    DesktopApplication application(std::move(directPlay), options->gallery, options->galleryScreen,
                                   options->galleryWindow, gameReplay.get());
    options->run.iconPath = WINDOW_ICON;
    int status = application.run(options->run);
    engine::HostBridge::getInstance().setHost(nullptr);
    return status;
}
