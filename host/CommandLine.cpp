/*
 * Turns the argument strings into one CommandLineOptions value and builds the matching help text,
 * both from a single table of option rows. The parser looks up the row for each argument and calls
 * its setter, which writes into a Reading shared by the whole pass. Once the last argument is in,
 * a second table looks at the finished Reading for options that do not go together. The first
 * failure ends the parse, and its message is all the caller gets back. The help walks the same
 * rows in table order, so a new row is parsed and listed at once.
 */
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

using engine::Result;

/// The options as they are read, with what the rules between options look at.
struct Reading {
    CommandLineOptions options;
    // Whether --id was given at all. The catalogue id itself cannot tell, since its default of 1
    // is also a value the user may type.
    bool catalogueIdGiven = false;
};

/// Takes an option's value (empty for a flag) into the options; fails when the value is not one
/// the option takes, with why when the value does not say it all (else the failure is `refused()`).
using Sets = Result<> (*)(Reading&, const std::string& value);

/// A value the option does not take, and nothing to say beyond that.
engine::Failure refused() { return engine::fail(""); }

/// The groups of --help, in its order.
enum class Group { GAME, HEADLESS, DIRECT_PLAY };

struct Option {
    // Written with its leading dashes, as it is compared whole with what the user typed. It need
    // not be unique: --level stands in two rows.
    std::string_view name;
    /// What its value looks like in --help ("WxH"); empty for a flag, which takes none.
    std::string_view value;
    // A plain function pointer, so the lambdas in the table cannot capture anything: whatever a
    // setter needs to pass on must go into the Reading.
    Sets sets;
    // Rows of one group must stand next to each other in the table, because --help prints a
    // heading each time the group changes from one row to the next.
    Group group;
    /// Its --help text; each line after the first starts at the text's column.
    std::string help;
};

/// The read value into its option; `refused()` when there is none.
template <typename Field, typename Value>
Result<> assign(Field& field, std::optional<Value> value) {
    // The field keeps its former value here. The empty reason tells parseCommandLine to print its
    // message without an explanation.
    if (!value) return refused();
    field = std::move(*value);
    return {};
}

/// A path or name: anything but empty.
std::optional<std::string> text(const std::string& value) {
    // An empty value does get this far, for example from "--assets=". Refusing it lets an empty
    // path in the options stand for an option that was not given.
    if (value.empty()) return std::nullopt;
    return value;
}

/// One of a few words, each naming a value.
template <typename Choice>
std::optional<Choice> oneOf(const std::string& value, std::initializer_list<std::pair<const char*, Choice>> words) {
    // The match is exact, case included: "software" is taken and "Software" is not. The word is
    // compared as text, not by its address, because the other side is a std::string.
    for (const auto& [word, choice] : words) {
        if (value == word) return choice;
    }
    return std::nullopt;
}

// Reads both kinds of --level value. "12" becomes level id 12, "-5" is refused with a reason, and
// "12a" or "my.level" is a file. Either way the other kind's field is emptied, so a later --level
// replaces an earlier one and an id and a file are never set together.
Result<> setLevel(Reading& reading, const std::string& v) {
    CommandLineOptions& options = reading.options;
    // Digits name a level of the base pack; a minus and digits are a mistyped id, not a file;
    // anything else is a file.
    const std::size_t digits = v.rfind('-', 0) == 0 ? 1 : 0;
    // The size test keeps out an empty value and a lone "-": neither holds a character that is not
    // a digit, so the search alone would count them as numbers. The "-" then goes on as a file
    // name, and the empty value is refused by text(). Digits beyond INT32_MAX stay in this branch
    // and fail as an id instead of being tried as a file.
    if (v.size() > digits && v.find_first_not_of("0123456789", digits) == std::string::npos) {
        const std::optional<int> id = digits ? std::nullopt : engine::parseWhole(v, 0, INT32_MAX);
        if (!id) return engine::fail("not a level id");
        options.levelId = id;
        options.levelFile.clear();
        return {};
    }
    options.levelId.reset();
    return assign(options.levelFile, text(v));
}

/// What the options take unless told otherwise, for --help to tell.
const CommandLineOptions DEFAULTS;

/// The window sizes --window takes, and the one it opens at unless told.
std::string windowSizes() {
    const auto size = [](int width, int height) { return std::to_string(width) + "x" + std::to_string(height); };
    // Runs while OPTIONS is being filled at program start, so DEFAULTS must stay defined above
    // that table: objects within one source file are initialised in the order they are written.
    return size(engine::Application::MINIMUM_WINDOW_WIDTH, engine::Application::MINIMUM_WINDOW_HEIGHT) + " to " +
           std::to_string(MAX_WINDOW_SIDE) + " a side (default " +
           size(DEFAULTS.run.windowWidth, DEFAULTS.run.windowHeight) + ")";
}

/// Every option, in the order of --help. `--level` has two lines there, one for each kind of
/// value; the first of its rows reads both.
const Option OPTIONS[] = {
    {"--help", "",
     [](Reading& r, const std::string&) -> Result<> {
         r.options.help = true;
         return {};
     },
     Group::GAME, "show this text and exit"},
    {"--window", "WxH",
     [](Reading& r, const std::string& v) -> Result<> {
         // Splits at the first lower-case "x", so "800x600" gives "800" and "600", while
         // "800x600x2" hands "600x2" to the height's parse. The options are written only after
         // both sides have passed, so a bad height does not leave a new width behind.
         auto x = v.find('x');
         if (x == std::string::npos) return refused();
         const std::optional<int> width =
             engine::parseWhole(v.substr(0, x), engine::Application::MINIMUM_WINDOW_WIDTH, MAX_WINDOW_SIDE);
         const std::optional<int> height =
             engine::parseWhole(v.substr(x + 1), engine::Application::MINIMUM_WINDOW_HEIGHT, MAX_WINDOW_SIDE);
         if (!width || !height) return refused();
         r.options.run.windowWidth = *width;
         r.options.run.windowHeight = *height;
         return {};
     },
     Group::GAME, "window size in pixels, " + windowSizes()},
    {"--fullscreen", "",
     [](Reading& r, const std::string&) -> Result<> {
         r.options.run.fullscreen = true;
         return {};
     },
     Group::GAME, "start fullscreen (F11 or Alt+Enter switches)"},
    {"--assets", "DIR", [](Reading& r, const std::string& v) { return assign(r.options.assetDir, text(v)); },
     Group::GAME,
     "read the game's assets from DIR (default: assets beside the program,\n"
     "or the installed game's in /usr/share/games/tavrino)"},
    {"--data-dir", "DIR", [](Reading& r, const std::string& v) { return assign(r.options.dataDir, text(v)); },
     Group::GAME, "keep progress and settings in DIR (default: $XDG_DATA_HOME/tavrino)"},
    {"--lang", "LL",
     [](Reading& r, const std::string& v) -> Result<> {
         // Checks only the form, not whether the game has texts in that language; "EN" passes and
         // is kept as "en". The cast is needed because isalpha is undefined for a negative char,
         // which a byte outside ASCII can be.
         if (v.size() != 2 || !std::isalpha(static_cast<unsigned char>(v[0])) ||
             !std::isalpha(static_cast<unsigned char>(v[1]))) {
             return refused();
         }
         r.options.language = {static_cast<char>(std::tolower(v[0])), static_cast<char>(std::tolower(v[1]))};
         return {};
     },
     Group::GAME, "play in the language with this two-letter code (default: the locale's)"},
    {"--verbose", "",
     [](Reading& r, const std::string&) -> Result<> {
         r.options.verbose = true;
         return {};
     },
     Group::GAME, "print engine diagnostics (missing files and frames) on stderr"},
    {"--renderer", "R",
     [](Reading& r, const std::string& v) {
         using Preference = engine::RendererChoice::Preference;
         return assign(r.options.run.renderer,
                       oneOf<Preference>(v, {{"auto", Preference::AUTO},
                                             {"software", Preference::SOFTWARE},
                                             {"accelerated", Preference::ACCELERATED}}));
     },
     Group::GAME,
     "draw the window with the auto, software or accelerated renderer\n"
     "(default auto: software where OpenGL runs on the CPU)"},
    {"--set", "NAME=VALUE",
     [](Reading& r, const std::string& v) -> Result<> {
         // The parsed pair points at the setting it names, and the name stored is the setting's
         // own. Each --set adds an entry, a repeated name too, so whoever applies them sees them
         // in the order given.
         auto assignment = Settings::parseAssignment(v);
         if (!assignment) return engine::fail(assignment.error());
         r.options.settings.emplace_back(assignment->first->name, assignment->second);
         return {};
     },
     Group::GAME, "a setting for this run only, not kept (may be repeated; settings below)"},
    {"--sync-dir", "DIR", [](Reading& r, const std::string& v) { return assign(r.options.host.syncDir, text(v)); },
     Group::GAME, "save and restore progress in DIR (default: sync in the data folder)"},

    {"--headless", "",
     [](Reading& r, const std::string&) -> Result<> {
         r.options.run.headless = true;
         return {};
     },
     Group::HEADLESS, "no window or sound card; fixed frame clock, software renderer"},
    {"--frames", "N",
     [](Reading& r, const std::string& v) { return assign(r.options.run.frames, engine::parseWhole<std::uint64_t>(v, 1, UINT64_MAX)); },
     Group::HEADLESS, "end cleanly after N frames"},
    {"--fps", "N", [](Reading& r, const std::string& v) { return assign(r.options.run.fps, engine::parseWhole(v, 1, 1000)); },
     Group::HEADLESS, "frames per second of the fixed clock (default 60)"},
    {"--screenshot", "F:PATH",
     [](Reading& r, const std::string& v) -> Result<> {
         // Splits at the first colon, so the path may hold colons itself: "3:a:b.png" is frame 3
         // and path "a:b.png". "60:" is refused, as its colon at index 2 is the last of three
         // characters and leaves no path. Frames count from 1.
         auto colon = v.find(':');
         if (colon == std::string::npos || colon + 1 == v.size()) return refused();
         const std::optional<std::uint64_t> frame = engine::parseWhole<std::uint64_t>(v.substr(0, colon), 1, UINT64_MAX);
         if (!frame) return refused();
         r.options.run.screenshots.push_back({*frame, v.substr(colon + 1)});
         return {};
     },
     Group::HEADLESS, "save frame F as a PNG at PATH (may be repeated)"},
    {"--input", "FILE", [](Reading& r, const std::string& v) { return assign(r.options.inputScriptPath, text(v)); },
     Group::HEADLESS, "play the input script FILE (see engine/base/InputScript.h)"},
    {"--host-video", "A",
     [](Reading& r, const std::string& v) {
         return assign(r.options.host.video, oneOf<VideoAnswer>(v, {{"available", VideoAnswer::AVAILABLE},
                                                                    {"unavailable", VideoAnswer::UNAVAILABLE},
                                                                    {"error", VideoAnswer::ERROR}}));
     },
     Group::HEADLESS, "rewarded videos: available, unavailable or error"},
    {"--host-sync", "A",
     [](Reading& r, const std::string& v) {
         return assign(r.options.host.sync,
                       oneOf<SyncAnswer>(
                           v, {{"save", SyncAnswer::SAVE}, {"restore", SyncAnswer::RESTORE}, {"cancel", SyncAnswer::CANCEL}}));
     },
     Group::HEADLESS, "saved-games dialog answered: save, restore or cancel"},

    {"--level", "ID", setLevel, Group::DIRECT_PLAY,
     "play the base pack's level with this id, keeping its result and money"},
    {"--level", "FILE", setLevel, Group::DIRECT_PLAY,
     "play a level file (any value that is not a number), keeping nothing"},
    {"--id", "N",
     [](Reading& r, const std::string& v) {
         r.catalogueIdGiven = true;
         return assign(r.options.catalogueId, engine::parseWhole(v, 1, INT32_MAX));
     },
     Group::DIRECT_PLAY, "catalogue id of the level file (default 1)"},
    {"--replay", "FILE", [](Reading& r, const std::string& v) { return assign(r.options.replayPath, text(v)); },
     Group::DIRECT_PLAY,
     "play a tavrino-sim replay on the level, as if its keys were pressed;\n"
     "without --level, on the first game of its level started from the menu\n"
     "(an --input script goes on after it, on the screens that follow)"},
    {"--edit", "FILE", [](Reading& r, const std::string& v) { return assign(r.options.editFile, text(v)); },
     Group::DIRECT_PLAY, "make or change the level file FILE in the level editor (H lists its keys)"},
    {"--gallery", "",
     [](Reading& r, const std::string&) -> Result<> {
         r.options.gallery = true;
         return {};
     },
     Group::DIRECT_PLAY, "show the engine's gallery of pictures and widgets instead"},
    {"--open", "WINDOW",
     [](Reading& r, const std::string& v) -> Result<> {
         // The accepted names come from the gallery's own list, but the help text of this row
         // spells them out by hand and must be changed along with that list.
         if (std::find(std::begin(WindowGallery::WINDOWS), std::end(WindowGallery::WINDOWS), v) ==
             std::end(WindowGallery::WINDOWS)) {
             return refused();
         }
         r.options.galleryWindow = v;
         return {};
     },
     Group::DIRECT_PLAY,
     "in the gallery, open a window at the start: preferences, credits,\n"
     "synchronization, confirmation, information or list"},
    {"--screen", "NAME",
     [](Reading& r, const std::string& v) -> Result<> {
         if (v != "store" && v != "achievements") return refused();
         r.options.galleryScreen = v;
         // Switching the gallery on here means the rules for --gallery hold for --screen too: it
         // cannot go with --level, --replay or --edit, and the message then speaks of --gallery.
         // It also satisfies --open.
         r.options.gallery = true;
         return {};
     },
     Group::DIRECT_PLAY,
     "show the game's store or achievements screen instead (NAME\n"
     "store or achievements), on a scratch data folder that is\n"
     "removed at the end unless --data-dir is given"},
    {"--money", "N", [](Reading& r, const std::string& v) { return assign(r.options.scratchMoney, engine::parseWhole(v, 0, INT32_MAX)); },
     Group::DIRECT_PLAY,
     "the coins the scratch data folder starts with (default " + std::to_string(DEFAULTS.scratchMoney) + ")"},
};

/// The heading each group has in --help; the game's own options have none.
std::string_view headingOf(Group group) {
    // There is no default case, so a compiler that checks switches over enums can point out a
    // group without a heading. The return after the switch serves a value outside the enum.
    switch (group) {
        case Group::GAME: return "";
        case Group::HEADLESS: return "headless runs, for tests and screenshots:\n";
        case Group::DIRECT_PLAY: return "playing a level directly:\n";
    }
    return "";
}

/// The first row named `name` that takes a value, or that takes none.
const Option* find(std::string_view name, bool takesValue) {
    // For "--level" this stops at the ID row; the FILE row is there for --help alone, and both
    // must keep the same setter. The second half of the test is true when the row is of the kind
    // asked for: "--headless" has an empty value text, so it is found only with takesValue false.
    for (const Option& option : OPTIONS) {
        if (option.name == name && option.value.empty() != takesValue) return &option;
    }
    return nullptr;
}

/// Options that are each fine alone but not together, checked in this order after all are read.
struct Conflict {
    // Gets the Reading after all arguments are in, so a test may compare any two options whichever
    // came first.
    bool (*holds)(const Reading&);
    // Must be a complete sentence with its own pointer to --help, because parseCommandLine returns
    // it unchanged.
    const char* message;
};
// The first rule that holds is the one reported, so the order decides the message: --gallery with
// both --replay and --level names --replay. The --id rule asks for a level file, so "--id 4
// --level 7" fails, since 7 is an id.
const Conflict CONFLICTS[] = {
    {[](const Reading& r) { return r.catalogueIdGiven && r.options.levelFile.empty(); },
     "option --id needs --level FILE (see --help)"},
    {[](const Reading& r) { return !r.options.replayPath.empty() && r.options.gallery; },
     "options --replay and --gallery cannot be used together (see --help)"},
    {[](const Reading& r) { return r.options.gallery && r.options.isDirectPlay(); },
     "options --gallery and --level cannot be used together (see --help)"},
    {[](const Reading& r) { return !r.options.galleryWindow.empty() && !r.options.gallery; },
     "option --open needs --gallery (see --help)"},
    {[](const Reading& r) { return r.options.isEditing() && (r.options.isDirectPlay() || r.options.gallery); },
     "option --edit cannot be used with --level or --gallery (see --help)"},
    {[](const Reading& r) { return r.options.isEditing() && !r.options.replayPath.empty(); },
     "options --edit and --replay cannot be used together (see --help)"},
};

/// Where the text of each option's --help line starts.
constexpr std::size_t HELP_TEXT_COLUMN = 23;

}  // namespace

std::string commandLineHelp() {
    std::string help = "Usage: tavrino [options]\n";
    // Starts out empty, which is unequal to every group, so the first row also counts as a change
    // and gets its blank line.
    std::optional<Group> group;
    for (const Option& option : OPTIONS) {
        if (option.group != group) {
            group = option.group;
            help += "\n";
            help += headingOf(option.group);
        }
        std::string line = "  " + std::string(option.name);
        if (!option.value.empty()) line += " " + std::string(option.value);
        // Pads to the text column but keeps at least two blanks. "  --window WxH" is 14 characters
        // and is filled up to 23; "  --screenshot F:PATH" is 21 and just fits. A longer option
        // would push its own first line of text to the right, while its further lines would still
        // start at 23.
        line.resize(std::max(HELP_TEXT_COLUMN, line.size() + 2), ' ');
        std::string_view rest = option.help;
        // Each pass moves one line of the help text over and indents the next. What follows the
        // last line break stays in rest and is added after the loop, so a text without a break
        // skips the loop altogether.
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
    // The 4 is two blanks of indent and two of gap. Names of up to 19 characters fit the usual
    // column of 23; one of 21 moves the column to 25 for all settings.
    for (const Setting& setting : Settings::getAll()) column = std::max(column, setting.name.size() + 4);
    for (const Setting& setting : Settings::getAll()) {
        std::string line = "  " + setting.name;
        line.resize(column, ' ');
        help += line + setting.describeValues() + " (default " + setting.describeDefault() + ")\n";
    }
    // Fixed text, not drawn from the tables or the key settings: a change to the default keys or
    // the exit codes has to be made here by hand.
    return help +
           "\n"
           "Exit status: 0 a clean end; 1 a level, replay or input script the game refuses (one line\n"
           "naming the file and the fault), or a window it cannot open; 2 a bad option.\n"
           "\n"
           "keys in play (the settings' Controls page changes them):\n"
           "  Left, Right, A, D    roll\n"
           "  Up, Space            jump (held, the ball jumps again on landing)\n"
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
           "  X                    use the perk\n"
           "  Start, B             pause; on screens, B is back\n";
}

// Goes through the arguments once, left to right. An option given twice runs its setter twice, so
// the later value wins, except that --set and --screenshot collect theirs. --help is a flag like
// the others and does not stop the reading: a bad argument after it still makes the parse fail.
engine::Result<CommandLineOptions> parseCommandLine(const std::vector<std::string>& arguments) {
    Reading reading;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // Flags are looked up by the whole argument, before any split at "=". "--help=1" is
        // therefore no flag, and since no row named --help takes a value, it ends as an unknown
        // option.
        if (const Option* flag = find(argument, false)) {
            // A flag has no value to refuse.
            static_cast<void>(flag->sets(reading, ""));
            continue;
        }
        // Both "--frames 60" and "--frames=60".
        const std::size_t equals = argument.rfind("--", 0) == 0 ? argument.find('=') : std::string::npos;
        const std::string name = argument.substr(0, equals);
        const Option* option = find(name, true);
        if (!option) return engine::fail("unknown option '" + argument + "' (see --help)");
        std::string value;
        if (equals != std::string::npos) {
            // "--frames=" yields an empty value for the setter to judge; it does not fall back to
            // the next argument.
            value = argument.substr(equals + 1);
        } else if (i + 1 < arguments.size()) {
            // Advancing i keeps the loop from reading the value as an option. The next argument is
            // taken whatever it looks like: "--assets --headless" names a folder called
            // "--headless".
            value = arguments[++i];
        } else {
            return engine::fail("option " + name + " needs a value (see --help)");
        }
        // With a reason the message reads "bad value '-5' for --level: not a level id (see
        // --help)"; with the empty one from refused() the colon and reason drop out, as in "bad
        // value 'x' for --window (see --help)".
        if (Result<> set = option->sets(reading, value); !set) {
            const std::string& why = set.error();
            return engine::fail("bad value '" + value + "' for " + name + (why.empty() ? "" : ": " + why) + " (see --help)");
        }
    }
    // Waiting until here makes the order on the command line irrelevant: "--open credits
    // --gallery" is fine although --open is read first.
    for (const Conflict& conflict : CONFLICTS) {
        if (conflict.holds(reading)) return engine::fail(conflict.message);
    }
    // A member of a local object is not moved by a plain return, so without std::move the strings
    // and lists would be copied.
    return std::move(reading.options);
}

}  // namespace Tavrino
