/*
 * Fills the panel from its top edge downwards. Each line of text and each grid of buttons is
 * placed at a running height, which it then lowers, so the order of the calls is the order on the
 * screen. The helpers before the build turn faults and the object at hand into words, and choose
 * the buttons that suit that object. Nothing here changes the level: a click only passes a kind's
 * index or a command to the callbacks.
 */
#include "editor/EditorPanel.h"

#include <cmath>

#include <fmt/format.h>

#include "editor/EditorChrome.h"
#include "editor/EditorLayout.h"
#include "editor/EditorTexts.h"
#include "engine/scene/Label.h"
#include "simulation/LevelFormat.h"

namespace Tavrino {

namespace {

using engine::Color3B;
using engine::Rect;
using engine::Vec2;
using Kind = EditorDocument::Object::Kind;
using L = EditorLayout;
namespace Format = LevelFormat;

// Drops trailing zeros: 3.0 reads "3" and 2.5 reads "2.5".
std::string number(double value) { return fmt::format("{:g}", value); }

/// A fault of the level checks in the player's words.
std::string faultText(const LevelFault& fault) {
    using FaultKind = LevelFault::Kind;
    // Some texts are looked up by a key built from the fault's subject, so a new subject needs its
    // own "Dir_" or "Kind_" entry. A kind without a case here ends at the raw reason below.
    switch (fault.kind) {
        case FaultKind::WEDGE: return EditorTexts::format("Fault_wedge", EditorTexts::get("Dir_" + fault.subject));
        case FaultKind::OUTSIDE: return EditorTexts::format("Fault_outside", EditorTexts::get("Kind_" + fault.subject));
        case FaultKind::INSIDE_BLOCK: return EditorTexts::format("Fault_insideBlock", EditorTexts::get("Kind_" + fault.subject));
        case FaultKind::SPAWN_OUTSIDE: return EditorTexts::get("Fault_spawnOutside");
        case FaultKind::SPAWN_ON_BLOCK: return EditorTexts::get("Fault_spawnOnBlock");
        case FaultKind::NO_RING: return EditorTexts::get("Fault_noRing");
        case FaultKind::EXIT_COUNT: return EditorTexts::format("Fault_exitCount", fault.count);
        case FaultKind::SPIDER_OFF_PATH: return EditorTexts::get("Fault_spiderOffPath");
        case FaultKind::WATER_OUTSIDE: return EditorTexts::get("Fault_waterOutside");
        case FaultKind::OTHER: break;
    }
    // Only a file the editor did not write has faults of its own form; they name them as the linter does.
    return fault.reason;
}

/// One line about the object at hand.
std::string aboutOf(const LevelDescription& level, EditorDocument::Object object) {
    // The index is used unchecked, so the object must come from this same level as it stands now.
    // The spawn needs none, its size being the level's own flag.
    switch (object.kind) {
        case Kind::SPAWN: return EditorTexts::format("AboutSpawn", EditorTexts::get(level.bigBall ? "SizeBig" : "SizeSmall"));
        case Kind::LISTENER: {
            const auto& listener = level.listeners[object.index];
            std::string about = EditorTexts::get("Kind_" + listener.kind);
            if (!listener.direction.empty()) about += " · " + EditorTexts::get("Dir_" + listener.direction);
            if (!listener.size.empty()) about += " · " + EditorTexts::get(listener.size == Format::BIG_VAL ? "SizeBig" : "SizeSmall");
            return about;
        }
        case Kind::SPIDER: {
            // The ends of the path may come in either order, hence the absolute value: from 9 to 4
            // shows a length of 5.
            const auto& spider = level.spiders[object.index];
            return EditorTexts::format("AboutSpider", EditorTexts::get("Dir_" + spider.heading), number(spider.speed),
                                       number(std::abs(spider.secondX - spider.firstX)));
        }
        case Kind::WATER: {
            const auto& water = level.waters[object.index];
            return EditorTexts::format("AboutWater", number(water.width), number(water.height),
                                       EditorTexts::get(water.hermetic ? "Hermetic" : "Open"));
        }
        case Kind::NONE: break;
    }
    return {};
}

/// A button of the panel: its words, its key and what it asks for.
struct Control {
    const char* textKey;
    // Only drawn after the words on the button. Changing it here changes the label, not what a key
    // press does.
    const char* key;
    EditorCommand command;
};

/// What the object at hand can change.
std::vector<Control> propertiesOf(const LevelDescription& level, EditorDocument::Object object) {
    std::vector<Control> properties;
    // A listener can turn or change size only if it already has a direction or a size. One with
    // neither gets no buttons at all.
    const bool turns =
        object.kind == Kind::SPIDER || (object.kind == Kind::LISTENER && !level.listeners[object.index].direction.empty());
    const bool sized = object.kind == Kind::SPAWN || object.kind == Kind::WATER ||
                       (object.kind == Kind::LISTENER && !level.listeners[object.index].size.empty());
    if (turns) properties.push_back({"PropTurn", "T", EditorCommand::TURN});
    if (sized) properties.push_back({object.kind == Kind::WATER ? "PropOpen" : "PropSize", "N", EditorCommand::SIZE});
    // Spider and water share the same four commands and keys; just the words differ. TALLER, for
    // instance, is offered as "PropFaster" on a spider and as "PropTaller" on water.
    if (object.kind == Kind::SPIDER || object.kind == Kind::WATER) {
        const bool water = object.kind == Kind::WATER;
        properties.push_back({water ? "PropWider" : "PropLonger", "U", EditorCommand::WIDER});
        properties.push_back({water ? "PropNarrower" : "PropShorter", "I", EditorCommand::NARROWER});
        properties.push_back({water ? "PropTaller" : "PropFaster", "J", EditorCommand::TALLER});
        properties.push_back({water ? "PropLower" : "PropSlower", "M", EditorCommand::LOWER});
    }
    return properties;
}

constexpr Control ACTIONS[] = {
    {"Undo", "Z", EditorCommand::UNDO},
    {"Redo", "Y", EditorCommand::REDO},
    {"Copy", "C", EditorCommand::COPY},
    {"Paste", "V", EditorCommand::PASTE},
    {"Delete", "X", EditorCommand::DELETE},
    {"Grid", "D", EditorCommand::GRID},
    {"ZoomOut", "Q", EditorCommand::ZOOM_OUT},
    {"ZoomIn", "W", EditorCommand::ZOOM_IN},
    {"Play", "Tab", EditorCommand::PLAY},
    {"PlayHere", "P", EditorCommand::PLAY_HERE},
    {"Save", "F", EditorCommand::SAVE},
    {"Help", "H", EditorCommand::HELP},
    {"Close", "Esc", EditorCommand::CLOSE},
};

}  // namespace

void EditorPanel::build(EditorChrome& chrome, const Rect& area, const Shown& shown, const std::function<void(int)>& chooseKind,
                        const std::function<void(EditorCommand)>& run) {
    chrome.plate(area, EditorChrome::PANEL);
    const float left = area.getMinX() + L::MARGIN;
    const float width = area.size.width - 2 * L::MARGIN;
    float top = area.getMaxY() - L::MARGIN;
    // Moves down by the label's measured height rather than by the font size, so a text that comes
    // out taller still pushes down what follows.
    auto line = [&](const std::string& text, float fontSize, const Color3B& color) {
        engine::Label* label = chrome.text(text, Vec2(left, top), width, fontSize, color);
        top -= label->getContentSize().height + L::GAP / 2;
    };
    line(shown.title, L::PANEL_FONT, EditorChrome::INK);
    line(EditorTexts::format("CellInfo", shown.cursor.x, shown.cursor.y, shown.level.width, shown.level.height), L::SMALL_FONT,
         EditorChrome::INK);

    // A grid of buttons under the lines so far.
    auto buttonGrid = [&](int count, int perRow, float height, auto textOf, auto litOf, auto actionOf) {
        // What is left after the gaps between columns, shared equally: three to a row in a width
        // of 446 gives (446 - 16) / 3, about 143.
        const float buttonWidth = (width - static_cast<float>(perRow - 1) * L::GAP) / static_cast<float>(perRow);
        for (int i = 0; i < count; ++i) {
            const int row = i / perRow, column = i % perRow;
            // Y grows upwards and the rectangle starts at its bottom edge, so the first row begins
            // one button height under the running top.
            chrome.button(Rect(left + static_cast<float>(column) * (buttonWidth + L::GAP),
                               top - static_cast<float>(row + 1) * (height + L::GAP) + L::GAP, buttonWidth, height),
                          textOf(i), litOf(i), actionOf(i), L::SMALL_FONT);
        }
        // Counts a part-filled last row as a whole one: 13 buttons at 3 to a row take 5 rows,
        // which at height 50 lowers the top by 5 * 58 + 8 = 298.
        top -= static_cast<float>((count + perRow - 1) / perRow) * (height + L::GAP) + L::GAP;
    };
    // Judged by the panel's own shape: one standing beside the level is taller than it is wide and
    // gets fewer, higher buttons to a row.
    const bool wide = area.size.height > area.size.width;
    const int perRow = wide ? 3 : 5;
    const float small = wide ? 50 : 42;
    // Each button's action holds its own copy of the callback and the command, because a click
    // comes after the build has returned and the list of controls is gone.
    const auto controls = [&](const std::vector<Control>& shownControls) {
        buttonGrid(
            static_cast<int>(shownControls.size()), perRow, small,
            [&](int i) { return EditorTexts::get(shownControls[i].textKey) + "  " + shownControls[i].key; },
            [](int) { return false; },
            [&](int i) -> std::function<void()> { return [run, command = shownControls[i].command] { run(command); }; });
    };

    if (!shown.kinds.empty()) {
        line(EditorTexts::format("KindInfo", shown.kinds[static_cast<std::size_t>(shown.kind)]), L::SMALL_FONT, EditorChrome::INK);
        buttonGrid(
            static_cast<int>(shown.kinds.size()), wide ? 2 : 5, small,
            [&](int i) {
                // The first ten kinds show their digit, with 0 for the tenth: index 0 gives 1 and
                // index 9 gives (9 + 1) % 10 = 0. Later kinds show none.
                return shown.kinds[static_cast<std::size_t>(i)] + (i < 10 ? "  " + std::to_string((i + 1) % 10) : std::string());
            },
            [&](int i) { return i == shown.kind; },
            [&](int i) -> std::function<void()> { return [chooseKind, i] { chooseKind(i); }; });
    }

    if (shown.object) {
        line(aboutOf(shown.level, shown.object), L::SMALL_FONT, EditorChrome::INK);
        controls(propertiesOf(shown.level, shown.object));
    }

    controls(std::vector<Control>(std::begin(ACTIONS), std::end(ACTIONS)));

    if (!shown.faults.empty()) {
        line(EditorTexts::format("Problems", shown.faults.size()), L::SMALL_FONT, EditorChrome::INK);
        for (const LevelFault& fault : shown.faults) {
            // Stops when fewer than 42 units remain above the panel's bottom edge. The heading
            // still gives the full count, so it can exceed the number of faults listed.
            if (top < area.getMinY() + 2 * L::SMALL_FONT) break;
            line(fault.hasCell ? fmt::format("({}, {}) {}", fault.x, fault.y, faultText(fault)) : faultText(fault), L::SMALL_FONT,
                 EditorChrome::INK);
        }
    }
}

}  // namespace Tavrino
