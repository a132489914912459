#include "editor/EditorLayer.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include <fmt/format.h>

#include "editor/EditorFiles.h"
#include "editor/EditorTexts.h"
#include "editor/EditorView.h"
#include "editor/TestPlay.h"
#include "engine/base/Director.h"
#include "engine/base/Event.h"
#include "engine/base/EventDispatcher.h"
#include "engine/base/EventListener.h"
#include "engine/base/KeyCode.h"
#include "engine/base/Touch.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Label.h"
#include "simulation/LevelFormat.h"

namespace Tavrino {

namespace {

using engine::Color3B;
using engine::Color4B;
using engine::KeyCode;
using engine::Rect;
using engine::Vec2;
using Cell = EditorDocument::Cell;
using Kind = EditorDocument::Object::Kind;
namespace Format = LevelFormat;

constexpr const char* FONT = "fonts/Neris-Black.otf";
/// The game's dark brown ink and its plates: ink on the yellow and orange buttons and on the
/// cream panel reads at well over 4.5 : 1, white on the dark status plate too.
constexpr Color3B INK{74, 42, 23};
constexpr Color3B WHITE{255, 255, 255};
constexpr Color4B SKY{127, 211, 247, 255};
constexpr Color4B PANEL{255, 244, 220, 245};
constexpr Color4B BUTTON{255, 210, 63, 255};
constexpr Color4B BUTTON_LIT{255, 140, 26, 255};
constexpr Color4B BUTTON_EDGE{74, 42, 23, 255};
constexpr Color4B STATUS_PLATE{74, 42, 23, 235};
constexpr Color4B HELP_PLATE{43, 26, 16, 240};

/// Layout, in design units (the visible height is 1080).
constexpr float MARGIN = 12;
constexpr float GAP = 8;
constexpr float WIDE_PANEL = 470;
constexpr float TALL_PANEL_SHARE = 0.5f;
constexpr float BUTTON_HEIGHT = 58;
constexpr float MIN_TOOL_WIDTH = 150;
/// On a tall window the tools go five to a row, drawn smaller.
constexpr float MIN_TALL_TOOL_WIDTH = 105;
constexpr float TOOL_FONT = 26;
constexpr float PANEL_FONT = 24;
constexpr float SMALL_FONT = 21;
constexpr float STATUS_HEIGHT = 50;
constexpr float EDGE = 3;
constexpr float ZOOM_STEP = 1.25f;
constexpr float FIRST_ZOOM = 54;
constexpr float MIN_FIRST_ZOOM = 24;
/// Of the view a whole level fills when it opens.
constexpr float FIT_SHARE = 0.94f;
/// A spider's fastest and slowest walk, in cells a second, and the step between.
constexpr double MIN_SPIDER_SPEED = 0.5;
constexpr double MAX_SPIDER_SPEED = 5;
constexpr double SPIDER_SPEED_STEP = 0.5;

constexpr EditorLayer::Tool TOOLS[] = {EditorLayer::Tool::BRUSH,   EditorLayer::Tool::LINE,   EditorLayer::Tool::RECTANGLE,
                                       EditorLayer::Tool::ERASER,  EditorLayer::Tool::SELECT, EditorLayer::Tool::OBJECTS,
                                       EditorLayer::Tool::GROW,    EditorLayer::Tool::SHRINK, EditorLayer::Tool::HAND};

struct ToolInfo {
    const char* textKey;
    const char* key;  ///< as the help and the buttons name it
};

ToolInfo infoOf(EditorLayer::Tool tool) {
    switch (tool) {
        case EditorLayer::Tool::BRUSH: return {"ToolBrush", "B"};
        case EditorLayer::Tool::LINE: return {"ToolLine", "L"};
        case EditorLayer::Tool::RECTANGLE: return {"ToolRectangle", "R"};
        case EditorLayer::Tool::ERASER: return {"ToolEraser", "E"};
        case EditorLayer::Tool::SELECT: return {"ToolSelect", "S"};
        case EditorLayer::Tool::OBJECTS: return {"ToolObjects", "O"};
        case EditorLayer::Tool::GROW: return {"ToolGrow", "G"};
        case EditorLayer::Tool::SHRINK: return {"ToolShrink", "G"};
        case EditorLayer::Tool::HAND: return {"ToolHand", "A"};
    }
    return {"", ""};
}

const std::vector<std::string>& objectKinds() {
    static const std::vector<std::string> kinds = {Format::RING,       Format::SPIKE,      Format::INFLATER,
                                                   Format::DEFLATER,   Format::LEVITATION, Format::SPEED,
                                                   Format::HELIUM,     Format::CHECKPOINT, Format::BUBBLE,
                                                   Format::EXIT,       EditorLayer::SPIDER_KIND,
                                                   EditorLayer::WATER_KIND, EditorLayer::SPAWN_KIND};
    return kinds;
}

float minToolWidth(bool wide) { return wide ? MIN_TOOL_WIDTH : MIN_TALL_TOOL_WIDTH; }

bool paintsBlocks(EditorLayer::Tool tool) {
    return tool == EditorLayer::Tool::BRUSH || tool == EditorLayer::Tool::LINE || tool == EditorLayer::Tool::RECTANGLE;
}

int digitOf(KeyCode key) {
    const KeyCode digits[] = {KeyCode::DIGIT_1, KeyCode::DIGIT_2, KeyCode::DIGIT_3, KeyCode::DIGIT_4, KeyCode::DIGIT_5,
                              KeyCode::DIGIT_6, KeyCode::DIGIT_7, KeyCode::DIGIT_8, KeyCode::DIGIT_9, KeyCode::DIGIT_0};
    for (int i = 0; i < 10; ++i) {
        if (digits[i] == key) return i;
    }
    return -1;
}

/// The next of `values` after `current`, round; the first when it is none of them.
template <typename Values>
std::string nextOf(const Values& values, const std::string& current) {
    const auto found = std::find_if(std::begin(values), std::end(values), [&](const char* v) { return current == v; });
    if (found == std::end(values) || std::next(found) == std::end(values)) return *std::begin(values);
    return *std::next(found);
}

std::string number(double value) { return fmt::format("{:g}", value); }

}  // namespace

EditorLayer* EditorLayer::create(const std::string& levelPath, std::function<void()> onClose, TestPlay* play) {
    return engine::createNode<EditorLayer>(levelPath, std::move(onClose), play);
}

bool EditorLayer::init(const std::string& path, std::function<void()> close, TestPlay* testPlay) {
    if (!Layer::init()) return false;
    levelPath = path;
    onClose = std::move(close);
    play = testPlay;
    std::error_code missing;
    if (std::filesystem::exists(levelPath, missing)) {
        engine::Result<LevelDescription> read = EditorFiles::read(levelPath);
        if (read) {
            document = EditorDocument(std::move(*read));
        } else {
            document = EditorDocument::blank(EditorDocument::NEW_WIDTH, EditorDocument::NEW_HEIGHT).value();
            status = EditorTexts::format("ReadFailed", read.error());
        }
    } else {
        document = EditorDocument::blank(EditorDocument::NEW_WIDTH, EditorDocument::NEW_HEIGHT).value();
        status = EditorTexts::get("NewLevel");
    }
    savedRevision = autosavedRevision = document.getRevision();
    offering = EditorFiles::hasNewerAutosave(levelPath);
    cursor = {document.getLevel().spawnX, document.getLevel().spawnY};

    addChild(engine::ColorLayer::create(SKY));
    view = EditorView::create();
    addChild(view);
    chrome = Node::create();
    addChild(chrome);

    auto* keys = engine::EventListenerKeyboard::create();
    keys->onKeyPressed = [this](KeyCode key, engine::Event* event) { onKeyPressed(key, event); };
    keys->onKeyReleased = [this](KeyCode key, engine::Event* event) { onKeyReleased(key, event); };
    auto* touches = engine::EventListenerTouchOneByOne::create();
    touches->setSwallowTouches(true);
    touches->onTouchBegan = [this](engine::Touch* touch, engine::Event*) { return onTouchBegan(touch); };
    touches->onTouchMoved = [this](engine::Touch* touch, engine::Event*) { onTouchMoved(touch); };
    touches->onTouchEnded = [this](engine::Touch* touch, engine::Event*) { onTouchEnded(touch); };
    touches->onTouchCancelled = [this](engine::Touch* touch, engine::Event*) { onTouchEnded(touch); };
    auto* wheel = engine::EventListenerMouse::create();
    wheel->onScroll = [this](Vec2 location, Vec2 amount, engine::Event*) { onScroll(location, amount); };
    engine::EventDispatcher& events = engine::Director::getInstance().getEventDispatcher();
    events.addEventListenerWithSceneGraphPriority(keys, this);
    events.addEventListenerWithSceneGraphPriority(touches, this);
    events.addEventListenerWithSceneGraphPriority(wheel, this);

    layout();
    // The whole level when it fits at a zoom where blocks still read, else around the start.
    const LevelDescription& level = document.getLevel();
    const float fitting = std::min(viewFrame.size.width / static_cast<float>(level.width),
                                   viewFrame.size.height / static_cast<float>(level.height)) * FIT_SHARE;
    if (fitting >= MIN_FIRST_ZOOM) {
        view->lookAt(Vec2(static_cast<float>(level.width) / 2, static_cast<float>(level.height) / 2),
                     std::min(fitting, FIRST_ZOOM), viewFrame);
    } else {
        view->lookAt(Vec2(static_cast<float>(cursor.x) + 0.5f, static_cast<float>(cursor.y) + 0.5f), FIRST_ZOOM, viewFrame);
    }
    refresh();
    scheduleUpdate();
    return true;
}

void EditorLayer::onVisibleSizeChanged(const engine::Size& visibleSize) {
    Layer::onVisibleSizeChanged(visibleSize);
    if (!view) return;
    layout();
    view->lookAt(view->getCentre(), view->getZoom(), viewFrame);
    refresh();
}

void EditorLayer::layout() {
    const engine::Size visible = engine::Director::getInstance().getVisibleSize();
    const bool wide = visible.width >= visible.height * 1.2f;
    const Rect panel = wide ? Rect(visible.width - WIDE_PANEL, 0, WIDE_PANEL, visible.height)
                            : Rect(0, 0, visible.width, std::floor(visible.height * TALL_PANEL_SHARE));
    const float barWidth = wide ? visible.width - WIDE_PANEL : visible.width;
    const int perRow = std::max(1, std::min(static_cast<int>(std::size(TOOLS)),
                                            static_cast<int>((barWidth - MARGIN) / (minToolWidth(wide) + GAP))));
    const int rows = (static_cast<int>(std::size(TOOLS)) + perRow - 1) / perRow;
    const float barHeight = MARGIN + static_cast<float>(rows) * (BUTTON_HEIGHT + GAP);
    const float bottom = wide ? 0 : panel.size.height;
    viewFrame = Rect(0, bottom, barWidth, visible.height - barHeight - bottom);
}

void EditorLayer::refresh() {
    const engine::Size visible = engine::Director::getInstance().getVisibleSize();
    const bool wide = visible.width >= visible.height * 1.2f;
    if (shownRevision != document.getRevision()) {
        view->show(document.getLevel());
        shownRevision = document.getRevision();
    }
    view->setMarks(faults);
    view->setCursor(cursor);
    std::optional<EditorDocument::Area> span = selected;
    if (anchor) span = EditorDocument::Area{*anchor, cursor};
    if (drag == Drag::SPAN || (drag == Drag::STROKE && tool != Tool::BRUSH && tool != Tool::ERASER)) {
        span = EditorDocument::Area{dragStart, dragLast};
    }
    view->setSelection(span);
    if (picked) {
        view->setPicked(document.footprintOf(picked));
    } else {
        view->setPicked(std::nullopt);
    }
    view->setGridShown(gridShown);

    chrome->removeAllChildren();
    buttons.clear();
    const Rect panel = wide ? Rect(visible.width - WIDE_PANEL, 0, WIDE_PANEL, visible.height)
                            : Rect(0, 0, visible.width, std::floor(visible.height * TALL_PANEL_SHARE));
    buildToolBar(Rect(0, viewFrame.getMaxY(), viewFrame.size.width, visible.height - viewFrame.getMaxY()));
    buildPanel(panel);
    if (!status.empty()) {
        auto* plate = engine::ColorLayer::create(STATUS_PLATE, viewFrame.size.width, STATUS_HEIGHT);
        plate->setPosition(Vec2(viewFrame.getMinX(), viewFrame.getMinY()));
        chrome->addChild(plate);
        engine::Label* line = addText(chrome, status, Vec2(viewFrame.getMinX() + MARGIN, viewFrame.getMinY() + STATUS_HEIGHT / 2),
                                      viewFrame.size.width - 2 * MARGIN, PANEL_FONT, WHITE);
        line->setAnchorPoint(Vec2(0, 0.5f));
        line->setOverflow(engine::LabelOverflow::SHRINK);
        line->setDimensions(viewFrame.size.width - 2 * MARGIN, STATUS_HEIGHT);
        line->setVerticalAlignment(engine::TextVAlignment::CENTER);
    }
    if (offering) buildOffer();
    if (helpShown) buildHelp();
}

engine::Label* EditorLayer::addText(Node* parent, const std::string& text, Vec2 at, float width, float fontSize,
                                    const Color3B& color) {
    engine::Label* label = engine::Label::createWithTTF(text, FONT, fontSize, engine::Size(width, 0));
    label->setTextColor(Color4B{color.r, color.g, color.b, 255});
    label->setAnchorPoint(Vec2(0, 1));
    label->setPosition(at);
    parent->addChild(label);
    return label;
}

Rect EditorLayer::addButton(Node* parent, const Rect& rect, const std::string& text, bool lit,
                            std::function<void()> action, float fontSize) {
    auto* edge = engine::ColorLayer::create(BUTTON_EDGE, rect.size.width, rect.size.height);
    edge->setPosition(rect.origin);
    parent->addChild(edge);
    auto* plate = engine::ColorLayer::create(lit ? BUTTON_LIT : BUTTON, rect.size.width - 2 * EDGE, rect.size.height - 2 * EDGE);
    plate->setPosition(rect.origin + Vec2(EDGE, EDGE));
    parent->addChild(plate);
    engine::Label* label = engine::Label::createWithTTF(text, FONT, fontSize);
    label->setTextColor(Color4B{INK.r, INK.g, INK.b, 255});
    label->setAnchorPoint(Vec2(0.5f, 0.5f));
    label->setPosition(Vec2(rect.getMidX(), rect.getMidY()));
    // A long word in some language is drawn smaller, never broken.
    const engine::Size room(rect.size.width - 6 * EDGE, rect.size.height - 2 * EDGE);
    const engine::Size size = label->getContentSize();
    if (size.width > room.width || size.height > room.height) {
        label->setScale(std::min(room.width / size.width, room.height / size.height));
    }
    parent->addChild(label);
    buttons.push_back({rect, std::move(action)});
    return rect;
}

void EditorLayer::buildToolBar(const Rect& area) {
    auto* plate = engine::ColorLayer::create(PANEL, area.size.width, area.size.height);
    plate->setPosition(area.origin);
    chrome->addChild(plate);
    const int count = static_cast<int>(std::size(TOOLS));
    const engine::Size visible = engine::Director::getInstance().getVisibleSize();
    const bool wide = visible.width >= visible.height * 1.2f;
    const int perRow =
        std::max(1, std::min(count, static_cast<int>((area.size.width - MARGIN) / (minToolWidth(wide) + GAP))));
    const float width = (area.size.width - MARGIN - static_cast<float>(perRow) * GAP) / static_cast<float>(perRow);
    for (int i = 0; i < count; ++i) {
        const int row = i / perRow, column = i % perRow;
        const Rect rect(MARGIN / 2 + GAP / 2 + static_cast<float>(column) * (width + GAP),
                        area.getMaxY() - MARGIN / 2 - static_cast<float>(row + 1) * (BUTTON_HEIGHT + GAP) + GAP / 2, width,
                        BUTTON_HEIGHT);
        const Tool shown = TOOLS[i];
        const ToolInfo info = infoOf(shown);
        addButton(chrome, rect, EditorTexts::get(info.textKey) + "  " + info.key, shown == tool, [this, shown] { setTool(shown); },
                  TOOL_FONT);
    }
}

void EditorLayer::buildPanel(const Rect& area) {
    auto* plate = engine::ColorLayer::create(PANEL, area.size.width, area.size.height);
    plate->setPosition(area.origin);
    chrome->addChild(plate);
    const LevelDescription& level = document.getLevel();
    const float left = area.getMinX() + MARGIN;
    const float width = area.size.width - 2 * MARGIN;
    float top = area.getMaxY() - MARGIN;
    auto line = [&](const std::string& text, float fontSize, const Color3B& color) {
        engine::Label* label = addText(chrome, text, Vec2(left, top), width, fontSize, color);
        top -= label->getContentSize().height + GAP / 2;
    };
    const std::string name = std::filesystem::path(levelPath).filename().string();
    line(hasUnsavedChanges() ? EditorTexts::format("TitleUnsaved", name) : name, PANEL_FONT, INK);
    line(EditorTexts::format("CellInfo", cursor.x, cursor.y, level.width, level.height), SMALL_FONT, INK);

    // A grid of buttons under the lines so far.
    auto buttonGrid = [&](int count, int perRow, float height, auto textOf, auto litOf, auto actionOf) {
        const float buttonWidth = (width - static_cast<float>(perRow - 1) * GAP) / static_cast<float>(perRow);
        for (int i = 0; i < count; ++i) {
            const int row = i / perRow, column = i % perRow;
            addButton(chrome,
                      Rect(left + static_cast<float>(column) * (buttonWidth + GAP),
                           top - static_cast<float>(row + 1) * (height + GAP) + GAP, buttonWidth, height),
                      textOf(i), litOf(i), actionOf(i), SMALL_FONT);
        }
        top -= static_cast<float>((count + perRow - 1) / perRow) * (height + GAP) + GAP;
    };
    const bool wide = area.size.height > area.size.width;
    const int perRow = wide ? 3 : 5;
    const float small = wide ? 50 : 42;

    if (paintsBlocks(tool) || tool == Tool::OBJECTS) {
        line(EditorTexts::format("KindInfo", kindName(paintsBlocks(tool) ? blockIndex : objectIndex)), SMALL_FONT, INK);
        buttonGrid(
            kindCount(), wide ? 2 : 5, small,
            [&](int i) { return kindName(i) + (i < 10 ? "  " + std::to_string((i + 1) % 10) : std::string()); },
            [&](int i) { return i == (paintsBlocks(tool) ? blockIndex : objectIndex); },
            [this](int i) { return [this, i] { chooseKind(i); }; });
    }

    const EditorDocument::Object object = target();
    if (object) {
        std::string about;
        switch (object.kind) {
            case Kind::SPAWN:
                about = EditorTexts::format("AboutSpawn", EditorTexts::get(level.bigBall ? "SizeBig" : "SizeSmall"));
                break;
            case Kind::LISTENER: {
                const auto& listener = level.listeners[object.index];
                about = EditorTexts::get("Kind_" + listener.kind);
                if (!listener.direction.empty()) about += " · " + EditorTexts::get("Dir_" + listener.direction);
                if (!listener.size.empty()) about += " · " + EditorTexts::get(listener.size == Format::BIG_VAL ? "SizeBig" : "SizeSmall");
                break;
            }
            case Kind::SPIDER: {
                const auto& spider = level.spiders[object.index];
                about = EditorTexts::format("AboutSpider", EditorTexts::get("Dir_" + spider.heading), number(spider.speed),
                                            number(std::abs(spider.secondX - spider.firstX)));
                break;
            }
            case Kind::WATER: {
                const auto& water = level.waters[object.index];
                about = EditorTexts::format("AboutWater", number(water.width), number(water.height),
                                            EditorTexts::get(water.hermetic ? "Hermetic" : "Open"));
                break;
            }
            case Kind::NONE: break;
        }
        line(about, SMALL_FONT, INK);
        struct Property {
            const char* textKey;
            const char* key;
            std::function<void()> action;
        };
        std::vector<Property> properties;
        const bool turns = object.kind == Kind::SPIDER ||
                           (object.kind == Kind::LISTENER && !level.listeners[object.index].direction.empty());
        const bool sized = object.kind == Kind::SPAWN || object.kind == Kind::WATER ||
                           (object.kind == Kind::LISTENER && !level.listeners[object.index].size.empty());
        if (turns) properties.push_back({"PropTurn", "T", [this] { turn(); }});
        if (sized) properties.push_back({object.kind == Kind::WATER ? "PropOpen" : "PropSize", "N", [this] { toggleSize(); }});
        if (object.kind == Kind::SPIDER || object.kind == Kind::WATER) {
            const bool water = object.kind == Kind::WATER;
            properties.push_back({water ? "PropWider" : "PropLonger", "U", [this] { stretch(1, 0); }});
            properties.push_back({water ? "PropNarrower" : "PropShorter", "I", [this] { stretch(-1, 0); }});
            properties.push_back({water ? "PropTaller" : "PropFaster", "J", [this] { stretch(0, 1); }});
            properties.push_back({water ? "PropLower" : "PropSlower", "M", [this] { stretch(0, -1); }});
        }
        buttonGrid(
            static_cast<int>(properties.size()), perRow, small,
            [&](int i) { return EditorTexts::get(properties[i].textKey) + "  " + properties[i].key; },
            [](int) { return false; }, [&](int i) { return properties[i].action; });
    }

    struct Action {
        const char* textKey;
        const char* key;
        std::function<void()> action;
    };
    const std::vector<Action> actions = {
        {"Undo", "Z", [this] { undo(); }},
        {"Redo", "Y", [this] { redo(); }},
        {"Copy", "C", [this] { copySelection(); }},
        {"Paste", "V", [this] { paste(); }},
        {"Delete", "X", [this] { deleteSelection(); }},
        {"Grid", "D", [this] {
             gridShown = !gridShown;
             refresh();
         }},
        {"ZoomOut", "Q", [this] { zoomBy(1 / ZOOM_STEP); }},
        {"ZoomIn", "W", [this] { zoomBy(ZOOM_STEP); }},
        {"Play", "Tab", [this] { testPlay(false); }},
        {"PlayHere", "P", [this] { testPlay(true); }},
        {"Save", "F", [this] { save(); }},
        {"Help", "H", [this] { toggleHelp(); }},
        {"Close", "Esc", [this] { close(); }},
    };
    buttonGrid(
        static_cast<int>(actions.size()), perRow, small,
        [&](int i) { return EditorTexts::get(actions[i].textKey) + "  " + actions[i].key; }, [](int) { return false; },
        [&](int i) { return actions[i].action; });

    if (!faults.empty()) {
        line(EditorTexts::format("Problems", faults.size()), SMALL_FONT, INK);
        for (const LevelFault& fault : faults) {
            if (top < area.getMinY() + 2 * SMALL_FONT) break;
            line(fault.hasCell ? fmt::format("({}, {}) {}", fault.x, fault.y, fault.reason) : fault.reason, SMALL_FONT, INK);
        }
    }
}

void EditorLayer::buildHelp() {
    const engine::Size visible = engine::Director::getInstance().getVisibleSize();
    auto* plate = engine::ColorLayer::create(HELP_PLATE, visible.width, visible.height);
    chrome->addChild(plate);
    const bool wide = visible.width >= visible.height;
    const float width = visible.width - 4 * MARGIN;
    float top = visible.height - 2 * MARGIN;
    engine::Label* title = addText(chrome, EditorTexts::get("HelpTitle"), Vec2(2 * MARGIN, top), width, TOOL_FONT + 4, WHITE);
    top -= title->getContentSize().height + GAP;
    const float columnWidth = wide ? width / 2 - MARGIN : width;
    const float fontSize = wide ? PANEL_FONT : SMALL_FONT;
    engine::Label* first = addText(chrome, EditorTexts::get("HelpKeys"), Vec2(2 * MARGIN, top), columnWidth, fontSize, WHITE);
    const float firstBottom = top - first->getContentSize().height - GAP;
    engine::Label* second = addText(chrome, EditorTexts::get("HelpMore"),
                                    wide ? Vec2(2 * MARGIN + width / 2, top) : Vec2(2 * MARGIN, firstBottom), columnWidth,
                                    fontSize, WHITE);
    (void)second;
    // Any click closes the help, as H and Escape do.
    buttons.push_back({Rect(0, 0, visible.width, visible.height), [this] { toggleHelp(); }});
}

void EditorLayer::buildOffer() {
    const engine::Size visible = engine::Director::getInstance().getVisibleSize();
    auto* plate = engine::ColorLayer::create(HELP_PLATE, visible.width, visible.height);
    chrome->addChild(plate);
    buttons.clear();
    const float width = std::min(visible.width - 4 * MARGIN, 900.0f);
    const float left = (visible.width - width) / 2;
    engine::Label* question =
        addText(chrome, EditorTexts::get("OfferTitle"), Vec2(left, visible.height * 0.65f), width, TOOL_FONT + 2, WHITE);
    const float below = visible.height * 0.65f - question->getContentSize().height - 3 * GAP;
    const float buttonWidth = (width - GAP) / 2;
    addButton(chrome, Rect(left, below - BUTTON_HEIGHT * 1.4f, buttonWidth, BUTTON_HEIGHT * 1.4f),
              EditorTexts::get("OfferRestore") + "  Enter", true, [this] { restoreAutosave(true); }, TOOL_FONT);
    addButton(chrome, Rect(left + buttonWidth + GAP, below - BUTTON_HEIGHT * 1.4f, buttonWidth, BUTTON_HEIGHT * 1.4f),
              EditorTexts::get("OfferDiscard") + "  Esc", false, [this] { restoreAutosave(false); }, TOOL_FONT);
}

void EditorLayer::restoreAutosave(bool restore) {
    offering = false;
    if (restore) {
        engine::Result<LevelDescription> autosaved = EditorFiles::read(EditorFiles::autosavePathOf(levelPath));
        // Restored as an edit of the saved level: one undo goes back to what the file holds.
        engine::Result<> replaced = autosaved ? document.replace(std::move(*autosaved)) : engine::fail(autosaved.error());
        status = replaced ? EditorTexts::get("Restored") : EditorTexts::format("ReadFailed", replaced.error());
    } else {
        EditorFiles::dropAutosave(levelPath);
    }
    cursor = {document.getLevel().spawnX, document.getLevel().spawnY};
    refresh();
}

void EditorLayer::update(float dt) {
    if (!hasUnsavedChanges() || document.getRevision() == autosavedRevision) return;
    editingTime += dt;
    if (editingTime >= AUTOSAVE_INTERVAL) autosave();
}

void EditorLayer::autosave() {
    editingTime = 0;
    if (EditorFiles::writeAutosave(levelPath, document.getLevel())) autosavedRevision = document.getRevision();
}

void EditorLayer::onExit() {
    // Work the player did not save survives the editor's end, however it ends.
    if (hasUnsavedChanges() && document.getRevision() != autosavedRevision) autosave();
    Layer::onExit();
}

bool EditorLayer::save() {
    engine::Result<> written = EditorFiles::write(levelPath, document.getLevel());
    if (!written) {
        setStatus(EditorTexts::format("SaveFailed", written.error()));
        return false;
    }
    savedRevision = document.getRevision();
    EditorFiles::dropAutosave(levelPath);
    autosavedRevision = savedRevision;
    check();
    setStatus(faults.empty() ? EditorTexts::get("SavedSound") : EditorTexts::format("SavedWithProblems", faults.size()));
    return true;
}

void EditorLayer::check() {
    engine::Result<std::string> json = document.getLevel().toJson();
    faults = json ? LevelChecks::of(*json) : std::vector<LevelFault>{{false, 0, 0, json.error()}};
}

void EditorLayer::testPlay(bool fromCursor) {
    if (!play || play->isPlaying()) return;
    LevelDescription level = document.getLevel();
    if (fromCursor) {
        if (!level.contains(cursor.x, cursor.y) || level.blockAt(cursor.x, cursor.y) != 0) {
            return setStatus(EditorTexts::get("PlayHereRefused"));
        }
        level.spawnX = cursor.x;
        level.spawnY = cursor.y;
    }
    // Only the level as it stands, from its own start, can be proved.
    engine::Result<> started = play->start(level, levelPath, !fromCursor);
    if (!started) return setStatus(EditorTexts::format("PlayRefused", started.error()));
    setVisible(false);
}

void EditorLayer::returnFromTestPlay() {
    setVisible(true);
    if (play && play->hasProved()) setStatus(EditorTexts::get("Proved"));
    refresh();
}

void EditorLayer::close() {
    if (closed) return;
    closed = true;
    if (hasUnsavedChanges() && document.getRevision() != autosavedRevision) autosave();
    if (onClose) onClose();
}

void EditorLayer::setStatus(const std::string& text) {
    status = text;
    refresh();
}

void EditorLayer::report(const engine::Result<>& done) {
    if (done) {
        status.clear();
        faults.clear();
    } else {
        status = EditorTexts::get(done.error());
    }
    if (picked && !document.footprintOf(picked).width) picked = {};
    refresh();
}

void EditorLayer::setTool(Tool chosen) {
    tool = chosen;
    anchor.reset();
    if (tool != Tool::SELECT) picked = {};
    status.clear();
    refresh();
}

int EditorLayer::kindCount() const {
    return paintsBlocks(tool) ? static_cast<int>(std::size(BLOCK_IDS)) : static_cast<int>(objectKinds().size());
}

std::string EditorLayer::kindName(int index) const {
    if (paintsBlocks(tool)) return EditorTexts::get("Block" + std::to_string(BLOCK_IDS[index]));
    return EditorTexts::get("Kind_" + objectKinds()[static_cast<std::size_t>(index)]);
}

void EditorLayer::chooseKind(int index) {
    if (!paintsBlocks(tool) && tool != Tool::OBJECTS) setTool(Tool::BRUSH);
    if (index < 0 || index >= kindCount()) return;
    (paintsBlocks(tool) ? blockIndex : objectIndex) = index;
    anchor.reset();
    refresh();
}

void EditorLayer::nextKind() {
    if (!paintsBlocks(tool) && tool != Tool::OBJECTS) setTool(Tool::BRUSH);
    chooseKind(((paintsBlocks(tool) ? blockIndex : objectIndex) + 1) % kindCount());
}

EditorDocument::Object EditorLayer::target() const { return picked ? picked : document.objectAt(cursor); }

void EditorLayer::useAtCursor() {
    switch (tool) {
        case Tool::BRUSH:
        case Tool::ERASER: stroke(cursor, cursor); return;
        case Tool::LINE:
        case Tool::RECTANGLE:
            if (!anchor) {
                anchor = cursor;
                return refresh();
            }
            stroke(*anchor, cursor);
            anchor.reset();
            return refresh();
        case Tool::SELECT:
            if (picked) {
                picked = {};
                return refresh();
            }
            if (!anchor && document.objectAt(cursor)) {
                picked = document.objectAt(cursor);
                return refresh();
            }
            if (!anchor) {
                anchor = cursor;
                selected.reset();
                return refresh();
            }
            selected = EditorDocument::Area{*anchor, cursor};
            anchor.reset();
            return refresh();
        case Tool::OBJECTS:
            if (objectKinds()[static_cast<std::size_t>(objectIndex)] == WATER_KIND) {
                if (!anchor) {
                    anchor = cursor;
                    return refresh();
                }
                placeAt(cursor, EditorDocument::Area{*anchor, cursor});
                anchor.reset();
                return refresh();
            }
            return placeAt(cursor, std::nullopt);
        case Tool::GROW:
        case Tool::SHRINK:
        case Tool::HAND: return;
    }
}

void EditorLayer::eraseAtCursor() {
    if (picked) {
        const EditorDocument::Object gone = picked;
        picked = {};
        return report(document.remove(gone));
    }
    if (EditorDocument::Object object = document.objectAt(cursor); object && object.kind != Kind::SPAWN) {
        return report(document.remove(object));
    }
    report(document.paint(EditorDocument::Brush::CELL, cursor, cursor, 0));
}

void EditorLayer::stroke(Cell from, Cell to) {
    using Brush = EditorDocument::Brush;
    switch (tool) {
        case Tool::BRUSH: return report(document.paint(Brush::LINE, from, to, BLOCK_IDS[blockIndex]));
        case Tool::LINE: return report(document.paint(Brush::LINE, from, to, BLOCK_IDS[blockIndex]));
        case Tool::RECTANGLE: return report(document.paint(Brush::RECTANGLE, from, to, BLOCK_IDS[blockIndex]));
        case Tool::ERASER:
            if (from == to) {
                if (EditorDocument::Object object = document.objectAt(to); object && object.kind != Kind::SPAWN) {
                    return report(document.remove(object));
                }
            }
            return report(document.paint(Brush::LINE, from, to, 0));
        default: return;
    }
}

void EditorLayer::placeAt(Cell at, std::optional<EditorDocument::Area> area) {
    const std::string& kind = objectKinds()[static_cast<std::size_t>(objectIndex)];
    if (kind == SPAWN_KIND) {
        const LevelDescription& level = document.getLevel();
        return report(document.move({Kind::SPAWN, 0}, at.x - level.spawnX, at.y - level.spawnY));
    }
    engine::Result<EditorDocument::Object> placed = kind == SPIDER_KIND  ? document.placeSpider(at)
                                                    : kind == WATER_KIND ? document.placeWater(area.value_or(EditorDocument::Area{at, at}))
                                                                         : document.placeListener(kind, at);
    report(placed ? engine::Result<>() : engine::fail(placed.error()));
}

void EditorLayer::turn() {
    const EditorDocument::Object object = target();
    const LevelDescription& level = document.getLevel();
    if (object.kind == Kind::LISTENER && !level.listeners[object.index].direction.empty()) {
        LevelDescription::Listener turned = level.listeners[object.index];
        turned.direction = nextOf(Format::LISTENER_DIRECTIONS, turned.direction);
        report(document.setListener(object.index, turned));
    } else if (object.kind == Kind::SPIDER) {
        LevelDescription::Spider turned = level.spiders[object.index];
        turned.heading = nextOf(Format::ENTITY_DIRECTIONS, turned.heading);
        report(document.setSpider(object.index, turned));
    }
}

void EditorLayer::toggleSize() {
    const EditorDocument::Object object = target();
    const LevelDescription& level = document.getLevel();
    if (object.kind == Kind::SPAWN) return report(document.setBigBall(!level.bigBall));
    if (object.kind == Kind::WATER) {
        LevelDescription::Water water = level.waters[object.index];
        water.hermetic = !water.hermetic;
        return report(document.setWater(object.index, water));
    }
    if (object.kind == Kind::LISTENER && !level.listeners[object.index].size.empty()) {
        LevelDescription::Listener listener = level.listeners[object.index];
        listener.size = listener.size == Format::BIG_VAL ? Format::SMALL_VAL : Format::BIG_VAL;
        report(document.setListener(object.index, listener));
    }
}

void EditorLayer::stretch(int wider, int taller) {
    const EditorDocument::Object object = target();
    const LevelDescription& level = document.getLevel();
    if (object.kind == Kind::WATER) {
        LevelDescription::Water water = level.waters[object.index];
        water.width += wider;
        water.height += taller;
        return report(document.setWater(object.index, water));
    }
    if (object.kind == Kind::SPIDER) {
        LevelDescription::Spider spider = level.spiders[object.index];
        spider.secondX = std::max(spider.firstX, spider.secondX + wider);
        spider.x = std::min(spider.x, std::max(spider.firstX, spider.secondX));
        spider.speed = std::clamp(spider.speed + taller * SPIDER_SPEED_STEP, MIN_SPIDER_SPEED, MAX_SPIDER_SPEED);
        report(document.setSpider(object.index, spider));
    }
}

void EditorLayer::step(int dx, int dy) {
    if (tool == Tool::GROW || tool == Tool::SHRINK) {
        const int cells = tool == Tool::GROW ? 1 : -1;
        using Edge = EditorDocument::Edge;
        const Edge edge = dx < 0 ? Edge::LEFT : dx > 0 ? Edge::RIGHT : dy < 0 ? Edge::TOP : Edge::BOTTOM;
        const engine::Result<> resized = document.resize(edge, cells);
        // What lies at the left and top moved with the edge: so does the cursor.
        if (resized) {
            if (edge == Edge::LEFT) cursor.x += cells;
            if (edge == Edge::TOP) cursor.y += cells;
            view->lookAt(view->getCentre() + Vec2(edge == Edge::LEFT ? static_cast<float>(cells) : 0,
                                                  edge == Edge::TOP ? static_cast<float>(cells) : 0),
                         view->getZoom(), viewFrame);
        }
        return report(resized);
    }
    if (picked) {
        const engine::Result<> moved = document.move(picked, dx, dy);
        if (moved) moveCursor(dx, dy);
        return report(moved);
    }
    moveCursor(dx, dy);
    refresh();
}

void EditorLayer::moveCursor(int dx, int dy) {
    const LevelDescription& level = document.getLevel();
    cursor.x = std::clamp(cursor.x + dx, 0, level.width - 1);
    cursor.y = std::clamp(cursor.y + dy, 0, level.height - 1);
    keepCursorInView();
}

void EditorLayer::keepCursorInView() {
    const float zoom = view->getZoom();
    const Vec2 centre = view->getCentre();
    const float halfWidth = viewFrame.size.width / zoom / 2 - 1, halfHeight = viewFrame.size.height / zoom / 2 - 1;
    Vec2 moved = centre;
    const float x = static_cast<float>(cursor.x) + 0.5f, y = static_cast<float>(cursor.y) + 0.5f;
    if (x < centre.x - halfWidth) moved.x = x + halfWidth;
    if (x > centre.x + halfWidth) moved.x = x - halfWidth;
    if (y < centre.y - halfHeight) moved.y = y + halfHeight;
    if (y > centre.y + halfHeight) moved.y = y - halfHeight;
    if (moved != centre) view->lookAt(moved, zoom, viewFrame);
}

void EditorLayer::zoomBy(float factor) {
    view->lookAt(view->getCentre(), view->getZoom() * factor, viewFrame);
    refresh();
}

void EditorLayer::undo() {
    if (!document.undo()) return setStatus(EditorTexts::get("NothingToUndo"));
    picked = {};
    report({});
}

void EditorLayer::redo() {
    if (!document.redo()) return setStatus(EditorTexts::get("NothingToRedo"));
    picked = {};
    report({});
}

void EditorLayer::copySelection() {
    if (!selected) return setStatus(EditorTexts::get("NoSelection"));
    clipboard = document.copy(*selected);
    setStatus(EditorTexts::get("Copied"));
}

void EditorLayer::paste() {
    if (clipboard.isEmpty()) return setStatus(EditorTexts::get("NothingToPaste"));
    report(document.paste(clipboard, cursor));
}

void EditorLayer::deleteSelection() {
    if (picked) return eraseAtCursor();
    if (!selected) return setStatus(EditorTexts::get("NoSelection"));
    report(document.clear(*selected));
}

void EditorLayer::toggleHelp() {
    helpShown = !helpShown;
    refresh();
}

void EditorLayer::onKeyPressed(KeyCode key, engine::Event* event) {
    if (!isVisible()) return;
    event->stopPropagation();
    if (offering) {
        if (key == KeyCode::ENTER || key == KeyCode::BUTTON_A) restoreAutosave(true);
        if (key == KeyCode::ESCAPE || key == KeyCode::BUTTON_B) restoreAutosave(false);
        return;
    }
    if (helpShown) {
        if (key == KeyCode::H || key == KeyCode::ESCAPE || key == KeyCode::BUTTON_B || key == KeyCode::BUTTON_RIGHT_STICK) toggleHelp();
        return;
    }
    if (const int digit = digitOf(key); digit >= 0) return chooseKind(digit);
    switch (key) {
        case KeyCode::LEFT_ARROW:
        case KeyCode::PAD_LEFT: return step(-1, 0);
        case KeyCode::RIGHT_ARROW:
        case KeyCode::PAD_RIGHT: return step(1, 0);
        case KeyCode::UP_ARROW:
        case KeyCode::PAD_UP: return step(0, -1);
        case KeyCode::DOWN_ARROW:
        case KeyCode::PAD_DOWN: return step(0, 1);
        case KeyCode::SPACE: spaceHeld = true; return;
        case KeyCode::ENTER:
        case KeyCode::BUTTON_A: return useAtCursor();
        case KeyCode::BACKSPACE:
        case KeyCode::BUTTON_B: return eraseAtCursor();
        case KeyCode::B: return setTool(Tool::BRUSH);
        case KeyCode::L: return setTool(Tool::LINE);
        case KeyCode::R: return setTool(Tool::RECTANGLE);
        case KeyCode::E: return setTool(Tool::ERASER);
        case KeyCode::S: return setTool(Tool::SELECT);
        case KeyCode::O: return setTool(Tool::OBJECTS);
        case KeyCode::G: return setTool(tool == Tool::GROW ? Tool::SHRINK : Tool::GROW);
        case KeyCode::K: return nextKind();
        case KeyCode::A: return setTool(Tool::HAND);
        case KeyCode::BUTTON_X: {
            // A picked object's size on X; otherwise the next tool.
            if (picked) return toggleSize();
            const auto at = std::find(std::begin(TOOLS), std::end(TOOLS), tool);
            return setTool(std::next(at) == std::end(TOOLS) ? TOOLS[0] : *std::next(at));
        }
        case KeyCode::BUTTON_Y: return picked ? turn() : nextKind();
        case KeyCode::N: return toggleSize();
        case KeyCode::T: return turn();
        case KeyCode::U: return stretch(1, 0);
        case KeyCode::I: return stretch(-1, 0);
        case KeyCode::J: return stretch(0, 1);
        case KeyCode::M: return stretch(0, -1);
        case KeyCode::Z:
        case KeyCode::BUTTON_LEFT_SHOULDER: return undo();
        case KeyCode::Y:
        case KeyCode::BUTTON_RIGHT_SHOULDER: return redo();
        case KeyCode::C: return copySelection();
        case KeyCode::V: return paste();
        case KeyCode::X: return deleteSelection();
        case KeyCode::D:
            gridShown = !gridShown;
            return refresh();
        case KeyCode::Q:
        case KeyCode::BUTTON_LEFT_STICK: return zoomBy(1 / ZOOM_STEP);
        case KeyCode::W: return zoomBy(ZOOM_STEP);
        case KeyCode::F: save(); return;
        case KeyCode::H:
        case KeyCode::BUTTON_BACK:
        case KeyCode::BUTTON_RIGHT_STICK: return toggleHelp();
        case KeyCode::ESCAPE:
            if (anchor || selected || picked) {
                anchor.reset();
                selected.reset();
                picked = {};
                return refresh();
            }
            return close();
        default: return;
    }
}

void EditorLayer::onKeyReleased(KeyCode key, engine::Event* event) {
    if (key == KeyCode::SPACE) spaceHeld = false;
    if (!isVisible() || offering || helpShown) return;
    // A test-play starts as its key comes up, so that the key's release never reaches the game.
    if (key == KeyCode::TAB || key == KeyCode::BUTTON_START || key == KeyCode::P) {
        event->stopPropagation();
        testPlay(key == KeyCode::P);
    }
}

bool EditorLayer::onTouchBegan(engine::Touch* touch) {
    if (!isVisible()) return false;
    const Vec2 point = touch->getLocation() - engine::Director::getInstance().getVisibleOrigin();
    for (auto button = buttons.rbegin(); button != buttons.rend(); ++button) {
        if (button->rect.containsPoint(point)) {
            // Run after the claim: the action may rebuild the buttons.
            auto action = button->action;
            action();
            drag = Drag::NONE;
            return true;
        }
    }
    if (offering || helpShown || !viewFrame.containsPoint(point)) return true;
    const Cell cell = view->cellAt(touch->getLocation());
    dragStart = dragLast = cell;
    if (spaceHeld || tool == Tool::HAND) {
        drag = Drag::PAN;
        return true;
    }
    cursor = {std::clamp(cell.x, 0, document.getLevel().width - 1), std::clamp(cell.y, 0, document.getLevel().height - 1)};
    switch (tool) {
        case Tool::BRUSH:
        case Tool::ERASER:
            drag = Drag::STROKE;
            stroke(cell, cell);
            break;
        case Tool::LINE:
        case Tool::RECTANGLE: drag = Drag::STROKE; break;
        case Tool::SELECT:
            picked = document.objectAt(cell);
            drag = picked ? Drag::MOVE : Drag::SPAN;
            if (!picked) selected.reset();
            break;
        case Tool::OBJECTS:
            if (objectKinds()[static_cast<std::size_t>(objectIndex)] == WATER_KIND) {
                drag = Drag::SPAN;
            } else {
                drag = Drag::NONE;
                placeAt(cell, std::nullopt);
            }
            break;
        case Tool::GROW:
        case Tool::SHRINK: {
            // The edge nearest the click.
            const LevelDescription& level = document.getLevel();
            const float fromLeft = static_cast<float>(cell.x) / static_cast<float>(level.width) - 0.5f;
            const float fromTop = static_cast<float>(cell.y) / static_cast<float>(level.height) - 0.5f;
            drag = Drag::NONE;
            if (std::abs(fromLeft) >= std::abs(fromTop)) {
                step(fromLeft < 0 ? -1 : 1, 0);
            } else {
                step(0, fromTop < 0 ? -1 : 1);
            }
            break;
        }
        case Tool::HAND: break;
    }
    refresh();
    return true;
}

void EditorLayer::onTouchMoved(engine::Touch* touch) {
    if (drag == Drag::NONE) return;
    if (drag == Drag::PAN) {
        const Vec2 delta = touch->getDelta() / view->getZoom();
        view->lookAt(view->getCentre() + Vec2(-delta.x, delta.y), view->getZoom(), viewFrame);
        return;
    }
    const Cell cell = view->cellAt(touch->getLocation());
    if (cell == dragLast) return;
    if (drag == Drag::MOVE) {
        const engine::Result<> moved = document.move(picked, cell.x - dragLast.x, cell.y - dragLast.y);
        // A move into a refused place waits for the pointer to find a free one.
        if (moved) dragLast = cell;
        cursor = cell;
        return refresh();
    }
    if (drag == Drag::STROKE && (tool == Tool::BRUSH || tool == Tool::ERASER)) stroke(dragLast, cell);
    dragLast = cell;
    cursor = {std::clamp(cell.x, 0, document.getLevel().width - 1), std::clamp(cell.y, 0, document.getLevel().height - 1)};
    refresh();
}

void EditorLayer::onTouchEnded(engine::Touch*) {
    const Drag ended = drag;
    drag = Drag::NONE;
    if (ended == Drag::STROKE && (tool == Tool::LINE || tool == Tool::RECTANGLE)) stroke(dragStart, dragLast);
    if (ended == Drag::SPAN) {
        if (tool == Tool::OBJECTS) {
            placeAt(dragStart, EditorDocument::Area{dragStart, dragLast});
        } else {
            selected = EditorDocument::Area{dragStart, dragLast};
        }
    }
    if (ended != Drag::NONE) refresh();
}

void EditorLayer::onScroll(Vec2, Vec2 amount) {
    if (!isVisible() || amount.y == 0) return;
    zoomBy(amount.y > 0 ? ZOOM_STEP : 1 / ZOOM_STEP);
}

}  // namespace Tavrino
