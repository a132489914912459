#include "host/CommandLine.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <optional>
#include <string_view>
#include <utility>

#include "engine/core/Arguments.h"
#include "host/WindowGallery.h"
#include "services/Settings.h"

namespace Tavrino {

namespace {

/// Larger windows cost memory in every frame's pixels (a headless run reads them all back)
/// for nothing any screen shows.
constexpr int MAX_WINDOW_SIDE = 8192;

/// The options as they are read, with what the rules between options look at.
struct Reading {
    CommandLineOptions options;
    bool catalogueIdGiven = false;
    /// What an option that refused its value says about why; empty when the value says it all.
    std::string why;
};

/// Takes an option's value (empty for a flag) into the options; false when the value is not one
/// the option takes.
using Sets = bool (*)(Reading&, const std::string& value);

/// The groups of --help, in its order.
enum class Group { GAME, HEADLESS, DIRECT_PLAY };

struct Option {
    std::string_view name;
    /// What its value looks like in --help ("WxH"); empty for a flag, which takes none.
    std::string_view value;
    Sets sets;
    Group group;
    /// Its --help text; each line after the first starts at the text's column.
    std::string_view help;
};

/// A whole number in [lowest, highest] into `out`; false (and `out` untouched) for anything else.
template <typename Number>
bool whole(const std::string& text, Number& out, Number lowest, Number highest) {
    std::optional<Number> number = engine::parseWhole(text, lowest, highest);
    if (number) out = *number;
    return number.has_value();
}

/// A path or name: anything but empty.
bool text(const std::string& value, std::string& out) {
    out = value;
    return !value.empty();
}

/// One of a few words, each naming a value.
template <typename Choice>
bool oneOf(const std::string& value, std::optional<Choice>& out,
           std::initializer_list<std::pair<const char*, Choice>> words) {
    for (const auto& [word, choice] : words) {
        if (value == word) {
            out = choice;
            return true;
        }
    }
    return false;
}

bool setLevel(Reading& reading, const std::string& v) {
    CommandLineOptions& options = reading.options;
    // Digits name a level of the base pack; a minus and digits are a mistyped id, not a file;
    // anything else is a file.
    const std::size_t digits = v.rfind('-', 0) == 0 ? 1 : 0;
    if (v.size() > digits && v.find_first_not_of("0123456789", digits) == std::string::npos) {
        int id = 0;
        if (digits || !whole(v, id, 0, INT32_MAX)) {
            reading.why = "not a level id";
            return false;
        }
        options.levelId = id;
        options.levelFile.clear();
        return true;
    }
    options.levelId.reset();
    return text(v, options.levelFile);
}

/// Every option, in the order of --help. `--level` has two lines there, one for each kind of
/// value; the first of its rows reads both.
const Option OPTIONS[] = {
    {"--help", "",
     [](Reading& r, const std::string&) {
         r.options.help = true;
         return true;
     },
     Group::GAME, "show this text and exit"},
    {"--window", "WxH",
     [](Reading& r, const std::string& v) {
         auto x = v.find('x');
         return x != std::string::npos &&
                whole(v.substr(0, x), r.options.run.windowWidth, engine::Application::MINIMUM_WINDOW_WIDTH,
                      MAX_WINDOW_SIDE) &&
                whole(v.substr(x + 1), r.options.run.windowHeight, engine::Application::MINIMUM_WINDOW_HEIGHT,
                      MAX_WINDOW_SIDE);
     },
     Group::GAME, "window size in pixels, 640x360 to 8192 a side (default 960x540)"},
    {"--fullscreen", "",
     [](Reading& r, const std::string&) {
         r.options.run.fullscreen = true;
         return true;
     },
     Group::GAME, "start fullscreen (F11 or Alt+Enter switches)"},
    {"--assets", "DIR", [](Reading& r, const std::string& v) { return text(v, r.options.assetDir); }, Group::GAME,
     "read the game's assets from DIR (default: assets beside the program,\n"
     "or the installed game's in /usr/share/games/tavrino)"},
    {"--data-dir", "DIR", [](Reading& r, const std::string& v) { return text(v, r.options.dataDir); }, Group::GAME,
     "keep progress and settings in DIR (default: $XDG_DATA_HOME/tavrino)"},
    {"--lang", "LL",
     [](Reading& r, const std::string& v) {
         if (v.size() != 2 || !std::isalpha(static_cast<unsigned char>(v[0])) ||
             !std::isalpha(static_cast<unsigned char>(v[1]))) {
             return false;
         }
         r.options.language = {static_cast<char>(std::tolower(v[0])), static_cast<char>(std::tolower(v[1]))};
         return true;
     },
     Group::GAME, "play in the language with this two-letter code (default: the locale's)"},
    {"--verbose", "",
     [](Reading& r, const std::string&) {
         r.options.verbose = true;
         return true;
     },
     Group::GAME, "print engine diagnostics (missing files and frames) on stderr"},
    {"--renderer", "R",
     [](Reading& r, const std::string& v) {
         using Preference = engine::RendererChoice::Preference;
         std::optional<Preference> preference;
         if (!oneOf(v, preference,
                    {{"auto", Preference::AUTO}, {"software", Preference::SOFTWARE},
                     {"accelerated", Preference::ACCELERATED}})) {
             return false;
         }
         r.options.run.renderer = *preference;
         return true;
     },
     Group::GAME,
     "draw the window with the auto, software or accelerated renderer\n"
     "(default auto: software where OpenGL runs on the CPU)"},
    {"--set", "NAME=VALUE",
     [](Reading& r, const std::string& v) {
         auto assignment = Settings::parseAssignment(v);
         if (!assignment) {
             r.why = assignment.error();
             return false;
         }
         r.options.settings.emplace_back(assignment->first->name, assignment->second);
         return true;
     },
     Group::GAME, "a setting for this run only, not kept (may be repeated; settings below)"},
    {"--sync-dir", "DIR", [](Reading& r, const std::string& v) { return text(v, r.options.host.syncDir); },
     Group::GAME, "save and restore progress in DIR (default: sync in the data folder)"},

    {"--headless", "",
     [](Reading& r, const std::string&) {
         r.options.run.headless = true;
         return true;
     },
     Group::HEADLESS, "no window or sound card; fixed frame clock, software renderer"},
    {"--frames", "N",
     [](Reading& r, const std::string& v) {
         std::uint64_t frames = 0;
         if (!whole<std::uint64_t>(v, frames, 1, UINT64_MAX)) return false;
         r.options.run.frames = frames;
         return true;
     },
     Group::HEADLESS, "end cleanly after N frames"},
    {"--fps", "N", [](Reading& r, const std::string& v) { return whole(v, r.options.run.fps, 1, 1000); },
     Group::HEADLESS, "frames per second of the fixed clock (default 60)"},
    {"--screenshot", "F:PATH",
     [](Reading& r, const std::string& v) {
         auto colon = v.find(':');
         engine::ScreenshotRequest shot;
         if (colon == std::string::npos || colon + 1 == v.size() ||
             !whole<std::uint64_t>(v.substr(0, colon), shot.frame, 1, UINT64_MAX)) {
             return false;
         }
         shot.path = v.substr(colon + 1);
         r.options.run.screenshots.push_back(shot);
         return true;
     },
     Group::HEADLESS, "save frame F as a PNG at PATH (may be repeated)"},
    {"--input", "FILE", [](Reading& r, const std::string& v) { return text(v, r.options.inputScriptPath); },
     Group::HEADLESS, "play the input script FILE (see engine/base/InputScript.h)"},
    {"--host-video", "A",
     [](Reading& r, const std::string& v) {
         return oneOf(v, r.options.host.video,
                      {{"available", VideoAnswer::AVAILABLE},
                       {"unavailable", VideoAnswer::UNAVAILABLE},
                       {"error", VideoAnswer::ERROR}});
     },
     Group::HEADLESS, "rewarded videos: available, unavailable or error"},
    {"--host-sync", "A",
     [](Reading& r, const std::string& v) {
         return oneOf(v, r.options.host.sync,
                      {{"save", SyncAnswer::SAVE}, {"restore", SyncAnswer::RESTORE}, {"cancel", SyncAnswer::CANCEL}});
     },
     Group::HEADLESS, "saved-games dialog answered: save, restore or cancel"},

    {"--level", "ID", setLevel, Group::DIRECT_PLAY,
     "play the base pack's level with this id, keeping its result and money"},
    {"--level", "FILE", setLevel, Group::DIRECT_PLAY,
     "play a level file (any value that is not a number), keeping nothing"},
    {"--id", "N",
     [](Reading& r, const std::string& v) {
         r.catalogueIdGiven = true;
         return whole(v, r.options.catalogueId, 1, INT32_MAX);
     },
     Group::DIRECT_PLAY, "catalogue id of the level file (default 1)"},
    {"--replay", "FILE", [](Reading& r, const std::string& v) { return text(v, r.options.replayPath); },
     Group::DIRECT_PLAY,
     "play a tavrino-sim replay on the level, as if its keys were pressed;\n"
     "without --level, on the first game of its level started from the menu\n"
     "(an --input script goes on after it, on the screens that follow)"},
    {"--gallery", "",
     [](Reading& r, const std::string&) {
         r.options.gallery = true;
         return true;
     },
     Group::DIRECT_PLAY, "show the engine's gallery of pictures and widgets instead"},
    {"--open", "WINDOW",
     [](Reading& r, const std::string& v) {
         r.options.galleryWindow = v;
         return std::find(std::begin(WindowGallery::WINDOWS), std::end(WindowGallery::WINDOWS), v) !=
                std::end(WindowGallery::WINDOWS);
     },
     Group::DIRECT_PLAY,
     "in the gallery, open a window at the start: preferences, credits,\n"
     "synchronization, confirmation, information or list"},
    {"--screen", "NAME",
     [](Reading& r, const std::string& v) {
         if (v != "store" && v != "achievements") return false;
         r.options.galleryScreen = v;
         r.options.gallery = true;
         return true;
     },
     Group::DIRECT_PLAY,
     "show the game's store or achievements screen instead (NAME\n"
     "store or achievements), on a scratch data folder that is\n"
     "removed at the end unless --data-dir is given"},
    {"--money", "N", [](Reading& r, const std::string& v) { return whole(v, r.options.scratchMoney, 0, INT32_MAX); },
     Group::DIRECT_PLAY, "the coins the scratch data folder starts with (default 30000)"},
};

/// The heading each group has in --help; the game's own options have none.
std::string_view headingOf(Group group) {
    switch (group) {
        case Group::GAME: return "";
        case Group::HEADLESS: return "headless runs, for tests and screenshots:\n";
        case Group::DIRECT_PLAY: return "playing a level directly:\n";
    }
    return "";
}

/// The first row named `name` that takes a value, or that takes none.
const Option* find(std::string_view name, bool takesValue) {
    for (const Option& option : OPTIONS) {
        if (option.name == name && option.value.empty() != takesValue) return &option;
    }
    return nullptr;
}

/// Options that are each fine alone but not together, checked in this order after all are read.
struct Conflict {
    bool (*holds)(const Reading&);
    const char* message;
};
const Conflict CONFLICTS[] = {
    {[](const Reading& r) { return r.catalogueIdGiven && r.options.levelFile.empty(); },
     "option --id needs --level FILE (see --help)"},
    {[](const Reading& r) { return !r.options.replayPath.empty() && r.options.gallery; },
     "options --replay and --gallery cannot be used together (see --help)"},
    {[](const Reading& r) { return r.options.gallery && r.options.isDirectPlay(); },
     "options --gallery and --level cannot be used together (see --help)"},
    {[](const Reading& r) { return !r.options.galleryWindow.empty() && !r.options.gallery; },
     "option --open needs --gallery (see --help)"},
};

/// Where the text of each option's --help line starts.
constexpr std::size_t HELP_TEXT_COLUMN = 23;

}  // namespace

std::string commandLineHelp() {
    std::string help = "Usage: tavrino [options]\n";
    std::optional<Group> group;
    for (const Option& option : OPTIONS) {
        if (option.group != group) {
            group = option.group;
            help += "\n";
            help += headingOf(option.group);
        }
        std::string line = "  " + std::string(option.name);
        if (!option.value.empty()) line += " " + std::string(option.value);
        line.resize(std::max(HELP_TEXT_COLUMN, line.size() + 2), ' ');
        std::string_view rest = option.help;
        for (std::size_t end; (end = rest.find('\n')) != std::string_view::npos; rest.remove_prefix(end + 1)) {
            line += rest.substr(0, end);
            line += "\n" + std::string(HELP_TEXT_COLUMN, ' ');
        }
        help += line + std::string(rest) + "\n";
    }
    help +=
        "\n"
        "Without --level or --gallery the game starts as a player gets it: splash, title, main menu.\n"
        "\n"
        "settings for --set NAME=VALUE (the player's own are kept in the data folder):\n";
    // The settings' names are longer than the options': their own column, one for them all.
    std::size_t column = HELP_TEXT_COLUMN;
    for (const Setting& setting : Settings::getAll()) column = std::max(column, setting.name.size() + 4);
    for (const Setting& setting : Settings::getAll()) {
        std::string line = "  " + setting.name;
        line.resize(column, ' ');
        help += line + setting.describeValues() + " (default " + setting.describeDefault() + ")\n";
    }
    return help +
           "\n"
           "Exit status: 0 a clean end; 1 a level, replay or input script the game refuses (one line\n"
           "naming the file and the fault), or a window it cannot open; 2 a bad option.\n"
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

engine::Result<CommandLineOptions> parseCommandLine(const std::vector<std::string>& arguments) {
    Reading reading;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (const Option* flag = find(argument, false)) {
            flag->sets(reading, "");
            continue;
        }
        // Both "--frames 60" and "--frames=60".
        const std::size_t equals = argument.rfind("--", 0) == 0 ? argument.find('=') : std::string::npos;
        const std::string name = argument.substr(0, equals);
        const Option* option = find(name, true);
        if (!option) return engine::fail("unknown option '" + argument + "' (see --help)");
        std::string value;
        if (equals != std::string::npos) {
            value = argument.substr(equals + 1);
        } else if (i + 1 < arguments.size()) {
            value = arguments[++i];
        } else {
            return engine::fail("option " + name + " needs a value (see --help)");
        }
        if (!option->sets(reading, value)) {
            return engine::fail("bad value '" + value + "' for " + name + (reading.why.empty() ? "" : ": " + reading.why) +
                                " (see --help)");
        }
    }
    for (const Conflict& conflict : CONFLICTS) {
        if (conflict.holds(reading)) return engine::fail(conflict.message);
    }
    return std::move(reading.options);
}

}  // namespace Tavrino
