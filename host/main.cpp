#include <cstdio>
#include <string>
#include <vector>

#include "engine/base/Application.h"
#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/platform/Language.h"
#include "host/CommandLine.h"
#include "host/GalleryScene.h"

namespace {

/// The desktop program. Until the game's own start-up exists it shows the engine gallery.
class DesktopApplication : public engine::Application {
public:
    bool applicationDidFinishLaunching() override {
        engine::Director& director = engine::Director::getInstance();
        director.setDesignResolutionSize(1080, 1080);
        engine::Scene* gallery = Tavrino::GalleryScene::create();
        if (!gallery) return false;
        director.runWithScene(gallery);
        return true;
    }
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
    DesktopApplication application;
    return application.run(options->run);
}
