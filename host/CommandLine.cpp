#include "host/CommandLine.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <map>
#include <utility>

#include "engine/core/Arguments.h"
#include "host/WindowGallery.h"

namespace Tavrino {

namespace {

/// A whole number in [lowest, highest] into `out`; false (and `out` untouched) for anything else.
template <typename Number>
bool parseWhole(const std::string& text, Number& out, Number lowest, Number highest) {
    std::optional<Number> number = engine::parseWhole(text, lowest, highest);
    if (number) out = *number;
    return number.has_value();
}

/// One of a few words, each naming a value.
template <typename Choice>
bool parseChoice(const std::string& text, std::optional<Choice>& out,
                 std::initializer_list<std::pair<const char*, Choice>> words) {
    for (const auto& [word, choice] : words) {
        if (text == word) {
            out = choice;
            return true;
        }
    }
    return false;
}

}  // namespace

std::string commandLineHelp() {
    return "usage: tavrino [options]\n"
           "\n"
           "  --help               show this text and exit\n"
           "  --window WxH         window size in pixels, at least 640x360 (default 960x540)\n"
           "  --fullscreen         start fullscreen (F11 or Alt+Enter switches)\n"
           "  --assets DIR         read the game's assets from DIR (default: assets beside the program)\n"
           "  --data-dir DIR       keep progress and settings in DIR (default: $XDG_DATA_HOME/tavrino)\n"
           "  --lang LL            play in the language with this two-letter code (default: the locale's)\n"
           "  --verbose            print engine diagnostics (missing files and frames) on stderr\n"
           "  --sync-dir DIR       save and restore progress in DIR (default: sync in the data folder)\n"
           "\n"
           "headless runs, for tests and screenshots:\n"
           "  --headless           no window or sound card; fixed frame clock, software renderer\n"
           "  --frames N           end cleanly after N frames\n"
           "  --fps N              frames per second of the fixed clock (default 60)\n"
           "  --screenshot F:PATH  save frame F as a PNG at PATH (may be repeated)\n"
           "  --input FILE         play the input script FILE (see engine/base/InputScript.h)\n"
           "  --host-video A       rewarded videos: available, unavailable or error\n"
           "  --host-sync A        saved-games dialog answered: save, restore or cancel\n"
           "\n"
           "playing a level directly:\n"
           "  --level ID           play the base pack's level with this id, keeping its result and money\n"
           "  --level FILE         play a level file (any value that is not a number), keeping nothing\n"
           "  --id N               catalogue id of the level file (default 1)\n"
           "  --replay FILE        play a tavrino-sim replay on the level, as if its keys were pressed\n"
           "                       (an --input script goes on after it, on the screens that follow)\n"
           "  --gallery            show the engine's gallery of pictures and widgets instead\n"
           "  --open WINDOW        in the gallery, open a window at the start: preferences, credits,\n"
           "                       synchronization, confirmation, information or list\n"
           "  --screen NAME        show the game's store or achievements screen instead (NAME\n"
           "                       store or achievements), on a scratch data folder that is\n"
           "                       removed at the end unless --data-dir is given\n"
           "  --money N            the coins the scratch data folder starts with (default 30000)\n"
           "\n"
           "Without --level or --gallery the game starts as a player gets it: splash, title, main menu.\n"
           "\n"
           "keys in play:\n"
           "  Left, Right, A, D    roll\n"
           "  Up, W, Space         jump (held, the ball jumps again on landing)\n"
           "  Q                    use the perk\n"
           "  Esc                  pause; Esc on the pause screen plays on\n"
           "  Esc, then Replay     start the level again (arrows or Tab to Replay, then Enter)\n"
           "  F11, Alt+Enter       fullscreen on and off\n"
           "keys on screens and windows:\n"
           "  arrow keys, Tab      move the focus\n"
           "  Enter, Space         press the focused button\n"
           "  Esc                  back, or close the window\n"
           "game controller:\n"
           "  d-pad, left stick    roll; on screens, move the focus\n"
           "  A                    jump; on screens, press the focused button\n"
           "  X, Y                 use the perk\n"
           "  B, Back, Start       pause; on screens, back\n";
}

std::optional<CommandLineOptions> parseCommandLine(const std::vector<std::string>& arguments, std::string& error) {
    CommandLineOptions options;
    bool catalogueIdGiven = false;
    // What a reader that refused its value may say about why.
    std::string why;
    using Reader = std::function<bool(const std::string&)>;
    // A path or name: anything but empty.
    auto text = [](std::string& target) -> Reader {
        return [&target](const std::string& v) {
            target = v;
            return !v.empty();
        };
    };

    const std::map<std::string, std::function<void()>> flags = {
        {"--help", [&] { options.help = true; }},
        {"--headless", [&] { options.run.headless = true; }},
        {"--fullscreen", [&] { options.run.fullscreen = true; }},
        {"--verbose", [&] { options.verbose = true; }},
        {"--gallery", [&] { options.gallery = true; }},
    };
    const std::map<std::string, Reader> valued = {
        {"--frames",
         [&](const std::string& v) {
             std::uint64_t frames = 0;
             if (!parseWhole<std::uint64_t>(v, frames, 1, UINT64_MAX)) return false;
             options.run.frames = frames;
             return true;
         }},
        {"--fps", [&](const std::string& v) { return parseWhole(v, options.run.fps, 1, 1000); }},
        {"--screenshot",
         [&](const std::string& v) {
             auto colon = v.find(':');
             engine::ScreenshotRequest shot;
             if (colon == std::string::npos || colon + 1 == v.size() ||
                 !parseWhole<std::uint64_t>(v.substr(0, colon), shot.frame, 1, UINT64_MAX)) {
                 return false;
             }
             shot.path = v.substr(colon + 1);
             options.run.screenshots.push_back(shot);
             return true;
         }},
        {"--input", text(options.inputScriptPath)},
        {"--open",
         [&](const std::string& v) {
             options.galleryWindow = v;
             return std::find(std::begin(WindowGallery::WINDOWS), std::end(WindowGallery::WINDOWS), v) !=
                    std::end(WindowGallery::WINDOWS);
         }},
        {"--window",
         [&](const std::string& v) {
             auto x = v.find('x');
             return x != std::string::npos &&
                    parseWhole(v.substr(0, x), options.run.windowWidth, engine::Application::MINIMUM_WINDOW_WIDTH, 16384) &&
                    parseWhole(v.substr(x + 1), options.run.windowHeight, engine::Application::MINIMUM_WINDOW_HEIGHT, 16384);
         }},
        {"--level",
         [&](const std::string& v) {
             // Digits name a level of the base pack; a minus and digits are a mistyped id, not a
             // file; anything else is a file.
             const std::size_t digits = v.rfind('-', 0) == 0 ? 1 : 0;
             if (v.size() > digits && v.find_first_not_of("0123456789", digits) == std::string::npos) {
                 int id = 0;
                 if (digits || !parseWhole(v, id, 0, INT32_MAX)) {
                     why = "not a level id";
                     return false;
                 }
                 options.levelId = id;
                 options.levelFile.clear();
                 return true;
             }
             options.levelId.reset();
             return text(options.levelFile)(v);
         }},
        {"--id",
         [&](const std::string& v) {
             catalogueIdGiven = true;
             return parseWhole(v, options.catalogueId, 1, INT32_MAX);
         }},
        {"--replay", text(options.replayPath)},
        {"--screen",
         [&](const std::string& v) {
             if (v != "store" && v != "achievements") return false;
             options.galleryScreen = v;
             options.gallery = true;
             return true;
         }},
        {"--money", [&](const std::string& v) { return parseWhole(v, options.scratchMoney, 0, INT32_MAX); }},
        {"--data-dir", text(options.dataDir)},
        {"--sync-dir", text(options.host.syncDir)},
        {"--host-video",
         [&](const std::string& v) {
             return parseChoice(v, options.host.video,
                                {{"available", VideoAnswer::AVAILABLE},
                                 {"unavailable", VideoAnswer::UNAVAILABLE},
                                 {"error", VideoAnswer::ERROR}});
         }},
        {"--host-sync",
         [&](const std::string& v) {
             return parseChoice(v, options.host.sync,
                                {{"save", SyncAnswer::SAVE}, {"restore", SyncAnswer::RESTORE},
                                 {"cancel", SyncAnswer::CANCEL}});
         }},
        {"--assets", text(options.assetDir)},
        {"--lang",
         [&](const std::string& v) {
             if (v.size() != 2 || !std::isalpha(static_cast<unsigned char>(v[0])) ||
                 !std::isalpha(static_cast<unsigned char>(v[1]))) {
                 return false;
             }
             options.language = {static_cast<char>(std::tolower(v[0])), static_cast<char>(std::tolower(v[1]))};
             return true;
         }},
    };

    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (auto flag = flags.find(argument); flag != flags.end()) {
            flag->second();
            continue;
        }
        // Both "--frames 60" and "--frames=60".
        std::string name = argument, value;
        bool inlineValue = false;
        if (auto equals = argument.find('='); argument.rfind("--", 0) == 0 && equals != std::string::npos) {
            name = argument.substr(0, equals);
            value = argument.substr(equals + 1);
            inlineValue = true;
        }
        auto reader = valued.find(name);
        if (reader == valued.end()) {
            error = "unknown option '" + argument + "' (see --help)";
            return std::nullopt;
        }
        if (!inlineValue) {
            if (i + 1 >= arguments.size()) {
                error = "option " + name + " needs a value (see --help)";
                return std::nullopt;
            }
            value = arguments[++i];
        }
        if (!reader->second(value)) {
            error = "bad value '" + value + "' for " + name + (why.empty() ? "" : ": " + why) + " (see --help)";
            return std::nullopt;
        }
    }
    if (catalogueIdGiven && options.levelFile.empty()) {
        error = "option --id needs --level FILE (see --help)";
        return std::nullopt;
    }
    if (!options.replayPath.empty() && !options.isDirectPlay()) {
        error = "option --replay needs --level (see --help)";
        return std::nullopt;
    }
    if (options.gallery && options.isDirectPlay()) {
        error = "options --gallery and --level cannot be used together (see --help)";
        return std::nullopt;
    }
    if (!options.galleryWindow.empty() && !options.gallery) {
        error = "option --open needs --gallery (see --help)";
        return std::nullopt;
    }
    return options;
}

}  // namespace Tavrino
