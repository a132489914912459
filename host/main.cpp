#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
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
#include "engine/platform/ScratchFolder.h"
#include "editor/EditorFiles.h"
#include "editor/EditorScene.h"
#include "game_screen/GameEventConnection.h"
#include "host/CommandLine.h"
#include "host/DesktopHost.h"
#include "host/DirectPlay.h"
#include "host/GalleryScene.h"
#include "host/GameReplay.h"
#include "host/ScreenGallery.h"
#include "host/WindowGallery.h"
#include "presentation/DrawingRegistration.h"
#include "progress/GoodsRegistration.h"
#include "progress/PerkHolder.h"
#include "progress/ZaziSkinHolder.h"
#include "progress/UserDataHandler.h"
#include "services/I18N.h"
#include "services/PlatformDepended.h"
#include "services/ProgressFollowing.h"
#include "services/Settings.h"
#include "services/TextBundles.h"
#include "shell/GameLifecycle.h"
#include "shell/GameResources.h"

namespace {

constexpr const char* WINDOW_ICON = "graphics/common/icon.png";

/// The level editor on a level file, with what its test-plays need: the level's pictures and
/// the player's skin and perk.
engine::Scene* createEditorScene(const std::string& levelFile) {
    Tavrino::GameResources::load();
    Tavrino::registerGoods();
    Tavrino::ZaziSkinHolder::getInstance().restore();
    Tavrino::PerkHolder::getInstance().restore();
    return Tavrino::EditorScene::create(levelFile, [] { engine::Director::getInstance().end(); });
}

/// The desktop program: the whole game, or a level authors' direct play of one level or their
/// editor, or the engine gallery.
class DesktopApplication : public engine::Application {
public:
    DesktopApplication(std::unique_ptr<Tavrino::DirectPlay> directPlay, std::string editFile, bool gallery,
                       std::string galleryScreen, std::string galleryWindow, Tavrino::GameReplay* gameReplay)
        : directPlay(std::move(directPlay)),
          editFile(std::move(editFile)),
          gallery(gallery),
          galleryScreen(std::move(galleryScreen)),
          galleryWindow(std::move(galleryWindow)),
          gameReplay(gameReplay) {}

    bool applicationDidFinishLaunching() override {
        if (!directPlay && !gallery && editFile.empty()) {
            if (!Tavrino::GameLifecycle::launch()) return false;
            if (gameReplay) gameReplay->attach();
            return true;
        }
        engine::Director& director = engine::Director::getInstance();
        director.setDesignResolutionSize(engine::Director::DESIGN_RESOLUTION.width,
                                         engine::Director::DESIGN_RESOLUTION.height);
        Tavrino::PlatformDepended::getInstance().init();
        Tavrino::loadTextBundles(Loc::I18N::getInstance());
        Tavrino::registerDrawings();
        Tavrino::connectGameEvents();
        Tavrino::followProgress();
        engine::Scene* first = nullptr;
        if (directPlay) {
            first = directPlay->createScene();
        } else if (!editFile.empty()) {
            first = createEditorScene(editFile);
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
    std::string editFile;
    bool gallery;
    std::string galleryScreen;
    std::string galleryWindow;
    Tavrino::GameReplay* gameReplay;
};

/// Exit statuses of a refused start-up, as the tools give them.
constexpr int BAD_FILE_STATUS = 1;
constexpr int BAD_OPTION_STATUS = 2;

/// The one line a refused start-up prints; the program then ends with `status`: a bad option
/// is 2, a file the game cannot use (a level, a replay, an input script) 1.
int refuse(const std::string& why, int status = BAD_FILE_STATUS) {
    std::fprintf(stderr, "tavrino: %s\n", why.c_str());
    return status;
}

/// The game's screens on their own are for trying: purchases there touch no real progress, so
/// without a data folder of their own they get a scratch one. None for every other run.
engine::Result<std::optional<engine::ScratchFolder>> makeScratchDataFolder(Tavrino::CommandLineOptions& options) {
    if (options.galleryScreen.empty() || !options.dataDir.empty()) return std::optional<engine::ScratchFolder>();
    engine::Result<engine::ScratchFolder> made = engine::ScratchFolder::make("tavrino-scratch");
    if (!made) return engine::fail("cannot make a scratch data folder");
    options.dataDir = made->path().string();
    return std::optional<engine::ScratchFolder>(std::move(*made));
}

/// Where the game reads its assets and keeps the player's progress, and the language it speaks.
void setUpFilesAndStore(const Tavrino::CommandLineOptions& options, bool onScratchFolder) {
    if (!options.assetDir.empty()) engine::FileUtils::getInstance().setAssetRoot(options.assetDir);
    if (!options.language.empty()) engine::Language::setOverride(options.language);
    // A store that cannot be opened there has already said so and keeps the session in memory.
    if (!options.levelFile.empty() || options.isEditing()) {
        // A level author's play of a level file, and their editor, show the player's skin and
        // perk, and write nothing at all into the player's data.
        static_cast<void>(engine::KeyValueStore::setDataDirectoryForReading(options.dataDir));
    } else if (!options.dataDir.empty()) {
        static_cast<void>(engine::KeyValueStore::setDataDirectory(options.dataDir));
    }
    if (onScratchFolder) Tavrino::UserDataHandler::getInstance().setMoneyAmount(options.scratchMoney);
}

/// The frame pacing of the frame-rate setting in force.
void paceFrames() {
    const std::string rate = Tavrino::Settings::getInstance().getValue(Tavrino::Settings::FRAME_RATE);
    engine::Director::getInstance().setFramePacing(rate == Tavrino::Settings::FRAME_RATE_VSYNC,
                                                   Tavrino::Settings::framesPerSecondOf(rate));
}

/// The player's settings with this run's own over them: --lang, then every --set in order.
void applySettings(Tavrino::CommandLineOptions& options) {
    Tavrino::Settings& settings = Tavrino::Settings::getInstance();
    const Tavrino::Setting& language = *Tavrino::Settings::find(Tavrino::Settings::LANGUAGE);
    // A code the game has no texts for stays the engine's alone, as it always was.
    if (language.indexOf(options.language) >= 0) static_cast<void>(settings.setForRun(language, options.language));
    for (const auto& [name, value] : options.settings) {
        // Checked while the command line was read.
        static_cast<void>(settings.setForRun(*Tavrino::Settings::find(name), value));
    }
    settings.applyLanguage();
    if (settings.getValue(Tavrino::Settings::WINDOW) == Tavrino::Settings::FULLSCREEN) options.run.fullscreen = true;
    // A size given with --window wins; a headless run keeps the size its pictures are taken at.
    const engine::RunOptions usual;
    if (!options.run.headless && options.run.windowWidth == usual.windowWidth &&
        options.run.windowHeight == usual.windowHeight) {
        const auto [width, height] = Tavrino::Settings::windowSizeOf(settings.getValue(Tavrino::Settings::WINDOW_SIZE));
        options.run.windowWidth = width;
        options.run.windowHeight = height;
    }
    paceFrames();
    settings.addListener([](const Tavrino::Setting& changed) {
        engine::Director& director = engine::Director::getInstance();
        const std::string value = Tavrino::Settings::getInstance().getValue(changed);
        if (changed.name == Tavrino::Settings::WINDOW) director.setFullscreen(value == Tavrino::Settings::FULLSCREEN);
        if (changed.name == Tavrino::Settings::FRAME_RATE) paceFrames();
        if (changed.name == Tavrino::Settings::WINDOW_SIZE) {
            const auto [width, height] = Tavrino::Settings::windowSizeOf(value);
            director.resizeWindow(width, height);
        }
    });
    // F11 and Alt+Enter are the player's choice too: the settings screen shows it, the next
    // start keeps it.
    engine::Director::getInstance().setFullscreenListener([](bool fullscreen) {
        Tavrino::Settings& current = Tavrino::Settings::getInstance();
        static_cast<void>(current.setValue(*Tavrino::Settings::find(Tavrino::Settings::WINDOW),
                                           fullscreen ? Tavrino::Settings::FULLSCREEN : Tavrino::Settings::WINDOWED));
    });
}

/// The --input script into the run options, read before the window opens.
engine::Result<> readInputScript(Tavrino::CommandLineOptions& options) {
    if (options.inputScriptPath.empty()) return {};
    const engine::Result<std::string> text =
        engine::FileUtils::getInstance().readUserFile(options.inputScriptPath, engine::InputScript::MAX_BYTES);
    if (!text) return engine::fail(text.error());
    engine::Result<engine::InputScript> script = engine::InputScript::parse(*text);
    if (!script) return engine::fail(options.inputScriptPath + ": " + script.error());
    options.run.input = std::move(*script);
    return {};
}

/// The level the command line plays directly; none for the whole game and the gallery.
engine::Result<std::unique_ptr<Tavrino::DirectPlay>> loadDirectPlay(const Tavrino::CommandLineOptions& options) {
    if (!options.isDirectPlay()) return std::unique_ptr<Tavrino::DirectPlay>();
    return Tavrino::DirectPlay::load(options);
}

/// A level that could not be loaded: its line, then what the loading made goes with the pool,
/// which no frame will drain now.
int refuseLevel(const std::string& why) {
    const int status = refuse(why);
    engine::AutoreleasePool::getInstance().drain();
    return status;
}

/// The file --edit names must be a level the game reads, or not there yet in a folder that is.
engine::Result<> checkEditedFile(const Tavrino::CommandLineOptions& options) {
    if (!options.isEditing()) return {};
    std::error_code fault;
    if (std::filesystem::exists(options.editFile, fault)) {
        engine::Result<Tavrino::LevelDescription> level = Tavrino::EditorFiles::read(options.editFile);
        if (!level) return engine::fail(level.error());
        return {};
    }
    const std::filesystem::path folder = std::filesystem::absolute(options.editFile, fault).parent_path();
    if (fault || !std::filesystem::is_directory(folder, fault)) {
        return engine::fail(options.editFile + ": there is no folder " + folder.string() + " to make it in");
    }
    return {};
}

/// The replay the whole game plays (--replay without --level); none when there is none to play.
engine::Result<std::unique_ptr<Tavrino::GameReplay>> loadGameReplay(const Tavrino::CommandLineOptions& options) {
    if (options.replayPath.empty() || options.isDirectPlay()) return std::unique_ptr<Tavrino::GameReplay>();
    return Tavrino::GameReplay::load(options.replayPath);
}

/// The command line's answers, with the sync folder and the achievement record in the data
/// folder unless it names another sync folder.
Tavrino::HostSettings hostSettingsFor(const Tavrino::CommandLineOptions& options) {
    Tavrino::HostSettings settings = options.host;
    if (settings.syncDir.empty()) settings.syncDir = Tavrino::DesktopHost::defaultSyncDirectory(options.dataDir);
    settings.achievementRecordFile = Tavrino::DesktopHost::defaultAchievementRecordFile(options.dataDir);
    return settings;
}

/// The host answers the game's messages from now on.
void connectHost(Tavrino::DesktopHost& host, bool headless) {
    // Without a window there is no dialog to ask in.
    if (headless) {
        host.setSyncDialog([](const Tavrino::HostDialogTexts::SyncQuestion&) { return Tavrino::SyncAnswer::CANCEL; });
        host.setAchievementsDialog([](const std::string&, const std::string& text) {
            engine::Log::diagnostic("HOST", "achievements dialog (headless, not shown):\n" + text);
        });
    }
    engine::HostBridge::getInstance().setHost(&host);
    // Heard by the game in its first frame, as a platform answers after sign-in.
    host.start();
}

/// Opens the window and runs the game, the level or the gallery until the player or --frames
/// ends it; the program's exit status.
int run(Tavrino::CommandLineOptions& options, std::unique_ptr<Tavrino::DirectPlay> directPlay,
        Tavrino::GameReplay* gameReplay) {
    DesktopApplication application(std::move(directPlay), options.editFile, options.gallery, options.galleryScreen,
                                   options.galleryWindow, gameReplay);
    options.run.iconPath = WINDOW_ICON;
    return application.run(options.run);
}

}  // namespace

int main(int argc, char** argv) {
    engine::Result<Tavrino::CommandLineOptions> options =
        Tavrino::parseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    if (!options) return refuse(options.error(), BAD_OPTION_STATUS);
    if (options->help) {
        std::fputs(Tavrino::commandLineHelp().c_str(), stdout);
        return 0;
    }
    engine::Log::setVerbose(options->verbose);
    engine::Result<std::optional<engine::ScratchFolder>> scratch = makeScratchDataFolder(*options);
    if (!scratch) return refuse(scratch.error());
    setUpFilesAndStore(*options, scratch->has_value());
    applySettings(*options);
    if (engine::Result<> script = readInputScript(*options); !script) return refuse(script.error());
    engine::Result<std::unique_ptr<Tavrino::DirectPlay>> directPlay = loadDirectPlay(*options);
    if (!directPlay) return refuseLevel(directPlay.error());
    if (engine::Result<> edited = checkEditedFile(*options); !edited) return refuseLevel(edited.error());
    engine::Result<std::unique_ptr<Tavrino::GameReplay>> gameReplay = loadGameReplay(*options);
    if (!gameReplay) return refuse(gameReplay.error());
    Tavrino::DesktopHost host(engine::HostBridge::getInstance(), engine::KeyValueStore::getInstance(),
                              hostSettingsFor(*options));
    connectHost(host, options->run.headless);
    const int status = run(*options, std::move(*directPlay), gameReplay->get());
    engine::HostBridge::getInstance().setHost(nullptr);
    return status;
}
