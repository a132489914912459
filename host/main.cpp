#include <cstdio>
#include <memory>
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
#include "host/CommandLine.h"
#include "host/DesktopHost.h"
#include "host/DirectPlay.h"
#include "host/GalleryScene.h"
#include "progress/ContentRegistration.h"
#include "services/I18N.h"
#include "services/PlatformDepended.h"

namespace {

/// The desktop program. Until the game's own start-up exists it plays a level directly (the
/// base pack's first one unless --level names another), or shows the engine gallery.
class DesktopApplication : public engine::Application {
public:
    explicit DesktopApplication(std::unique_ptr<Tavrino::DirectPlay> directPlay) : directPlay(std::move(directPlay)) {}

    bool applicationDidFinishLaunching() override {
        engine::Director& director = engine::Director::getInstance();
        director.setDesignResolutionSize(1080, 1080);
        Tavrino::PlatformDepended::getInstance().init();
        Tavrino::loadTextBundles(Loc::I18N::getInstance());
        engine::Scene* first = directPlay ? directPlay->createScene() : Tavrino::GalleryScene::create();
        if (!first) return false;
        director.runWithScene(first);
        return true;
    }

    // The level's drawings hold textures of the window's renderer: they go with the scene,
    // while the window is still there.
    void applicationWillTerminate() override { directPlay.reset(); }

private:
    std::unique_ptr<Tavrino::DirectPlay> directPlay;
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
    if (!options->assetDir.empty()) engine::FileUtils::getInstance().setAssetRoot(options->assetDir);
    if (!options->language.empty()) engine::Language::setOverride(options->language);
    // A store that cannot be opened there has already said so and keeps the session in memory.
    if (!options->dataDir.empty()) engine::KeyValueStore::setDataDirectory(options->dataDir);
    if (!options->inputScriptPath.empty()) {
        auto text = engine::FileUtils::getInstance().readUserFile(options->inputScriptPath);
        if (!text) {
            std::fprintf(stderr, "tavrino: %s\n", engine::FileUtils::getInstance().getLastError().c_str());
            return 2;
        }
        if (!engine::InputScript::parse(*text, options->run.input, error)) {
            std::fprintf(stderr, "tavrino: %s: %s\n", options->inputScriptPath.c_str(), error.c_str());
            return 2;
        }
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
    Tavrino::DesktopHost host(engine::HostBridge::getInstance(), engine::KeyValueStore::getInstance(), hostSettings);
    // Without a window there is no dialog to ask in.
    if (options->run.headless) host.setSyncDialog([](const std::string&) { return Tavrino::SyncAnswer::CANCEL; });
    engine::HostBridge::getInstance().setHost(&host);
    // Heard by the game in its first frame, as a platform answers after sign-in.
    host.start();
    DesktopApplication application(std::move(directPlay));
    int status = application.run(options->run);
    engine::HostBridge::getInstance().setHost(nullptr);
    return status;
}
