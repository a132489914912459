/*
 * Runs the level editor: it takes keys, controller buttons, touches and the mouse, turns them into
 * edits of one document, and redraws the view and the panels from the result. Keys and panel
 * buttons become commands that go through run(), while touches and mouse drags call the same
 * editing methods directly. Edits end in report(), which sets the status and calls refresh(),
 * where the picture is brought in line with the state. Revision numbers of the document tell what
 * has been drawn, saved and autosaved. Most positions are cells of the level, with rows counted
 * downwards, and viewFrame must be laid out before the view is aimed.
 */
#include "editor/EditorLayer.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "editor/EditorAutosaveOffer.h"
#include "editor/EditorChrome.h"
#include "editor/EditorController.h"
#include "editor/EditorFiles.h"
#include "editor/EditorHelp.h"
#include "editor/EditorKeyboard.h"
#include "editor/EditorLayout.h"
#include "editor/EditorPanel.h"
#include "editor/EditorStatusLine.h"
#include "editor/EditorTexts.h"
#include "editor/EditorToolBar.h"
#include "editor/EditorView.h"
#include "editor/TestPlay.h"
#include "engine/base/Director.h"
#include "engine/base/Event.h"
#include "engine/base/EventDispatcher.h"
#include "engine/base/EventListener.h"
#include "engine/base/KeyCode.h"
#include "engine/base/Touch.h"
#include "engine/scene/ColorLayer.h"
#include "simulation/LevelFormat.h"

namespace Tavrino {

namespace {

using engine::Color4B;
using engine::KeyCode;
using engine::Rect;
using engine::Vec2;
using Cell = EditorDocument::Cell;
using Kind = EditorDocument::Object::Kind;
namespace Format = LevelFormat;

constexpr Color4B SKY{127, 211, 247, 255};
// Zooming in multiplies by this and zooming out divides by it, so that one step each way cancels
// out: 54 becomes 67.5 and then 54 again.
constexpr float ZOOM_STEP = 1.25f;
constexpr float FIRST_ZOOM = 54;
// A level that would need a smaller zoom than this to fit is opened around its start at FIRST_ZOOM
// instead.
constexpr float MIN_FIRST_ZOOM = 24;
/// Of the view a whole level fills when it opens.
constexpr float FIT_SHARE = 0.94f;

// The order is what objectIndex counts in, so it also decides the digits: 1 is the ring and 0,
// index 9, the exit. The last three are beyond the digits and are reached through the panel or
// nextKind(). The list is built once and lives on, so references into it stay valid.
const std::vector<std::string>& objectKinds() {
    static const std::vector<std::string> kinds = {Format::RING,       Format::SPIKE,      Format::INFLATER,
                                                   Format::DEFLATER,   Format::LEVITATION, Format::SPEED,
                                                   Format::HELIUM,     Format::CHECKPOINT, Format::BUBBLE,
                                                   Format::EXIT,       EditorLayer::SPIDER_KIND,
                                                   EditorLayer::WATER_KIND, EditorLayer::SPAWN_KIND};
    return kinds;
}

}  // namespace

// `play` may be null, in which case testPlay() does nothing. The layer keeps the bare pointer and
// does not delete it, so the object must outlive the layer's use of it.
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
            // An unreadable file still opens the editor, on a blank level. The flag set below
            // makes save() move the old file aside before it writes to the same path.
            document = EditorDocument::blank(EditorDocument::NEW_WIDTH, EditorDocument::NEW_HEIGHT).value();
            status = EditorTexts::format("ReadFailed", read.error());
            unreadableOriginal = true;
        }
    } else {
        document = EditorDocument::blank(EditorDocument::NEW_WIDTH, EditorDocument::NEW_HEIGHT).value();
        status = EditorTexts::get("NewLevel");
    }
    // The level as opened counts as both saved and autosaved, so update() writes nothing until the
    // first edit changes the revision. This must come after the document has been chosen above.
    savedRevision = autosavedRevision = document.getRevision();
    // Only noted here. The question is drawn by refresh(), and until it is answered mode() is
    // OFFER and run() accepts nothing but the answer.
    offering = EditorFiles::hasNewerAutosave(levelPath);
    cursor = {document.getLevel().spawnX, document.getLevel().spawnY};

    addChild(engine::ColorLayer::create(SKY));
    view = EditorView::create();
    addChild(view);
    chrome = EditorChrome::create();
    addChild(chrome);

    auto* keys = engine::EventListenerKeyboard::create();
    keys->onKeyPressed = [this](KeyCode key, engine::Event* event) { onKeyPressed(key, event); };
    keys->onKeyReleased = [this](KeyCode key, engine::Event* event) { onKeyReleased(key, event); };
    auto* touches = engine::EventListenerTouchOneByOne::create();
    touches->setSwallowTouches(true);
    touches->onTouchBegan = [this](engine::Touch* touch, engine::Event*) { return onTouchBegan(touch); };
    touches->onTouchMoved = [this](engine::Touch* touch, engine::Event*) { onTouchMoved(touch); };
    touches->onTouchEnded = [this](engine::Touch* touch, engine::Event*) { onTouchEnded(touch); };
    // A cancelled touch is finished like one that ended, so that no drag stays open.
    touches->onTouchCancelled = [this](engine::Touch* touch, engine::Event*) { onTouchEnded(touch); };
    auto* wheel = engine::EventListenerMouse::create();
    wheel->onScroll = [this](Vec2 location, Vec2 amount, engine::Event*) { onScroll(location, amount); };
    wheel->onButton = [this](engine::MouseButton button, bool pressed, Vec2 location, engine::Event*) {
        onMouseButton(button, pressed, location);
    };
    wheel->onDrag = [this](Vec2 location, engine::Event*) { onMouseDrag(location); };
    engine::EventDispatcher& events = engine::Director::getInstance().getEventDispatcher();
    events.addEventListenerWithSceneGraphPriority(keys, this);
    events.addEventListenerWithSceneGraphPriority(touches, this);
    events.addEventListenerWithSceneGraphPriority(wheel, this);

    // Sets viewFrame, which the zoom below and each lookAt() depend on.
    layout();
    // The whole level when it fits at a zoom where blocks still read, else around the start.
    const LevelDescription& level = document.getLevel();
    // The tighter of the two directions decides. A view of 960 by 600 over a level of 20 by 10
    // cells gives min(48, 60) * 0.94, about 45, and is shown whole; at 200 by 20 cells it gives
    // about 4.5, below MIN_FIRST_ZOOM, and opens around the start.
    const float fitting = std::min(viewFrame.size.width / static_cast<float>(level.width),
                                   viewFrame.size.height / static_cast<float>(level.height)) * FIT_SHARE;
    if (fitting >= MIN_FIRST_ZOOM) {
        view->lookAt(Vec2(static_cast<float>(level.width) / 2, static_cast<float>(level.height) / 2),
                     std::min(fitting, FIRST_ZOOM), viewFrame);
    } else {
        // Around the start, with as much of the level in view as the view holds.
        const auto within = [](float at, float half, float side) {
            // A level narrower than the view is centred, which also keeps the bounds of clamp in
            // order: it needs half <= side - half. Otherwise the centre stays half a view from
            // either edge: with half 8.9 and side 200, a start at 2.5 gives 8.9.
            return side <= 2 * half ? side / 2 : std::clamp(at, half, side - half);
        };
        const float halfWidth = viewFrame.size.width / FIRST_ZOOM / 2, halfHeight = viewFrame.size.height / FIRST_ZOOM / 2;
        view->lookAt(Vec2(within(static_cast<float>(cursor.x) + 0.5f, halfWidth, static_cast<float>(level.width)),
                          within(static_cast<float>(cursor.y) + 0.5f, halfHeight, static_cast<float>(level.height))),
                     FIRST_ZOOM, viewFrame);
    }
    refresh();
    scheduleUpdate();
    return true;
}

void EditorLayer::onVisibleSizeChanged(const engine::Size& visibleSize) {
    Layer::onVisibleSizeChanged(visibleSize);
    // The size may change before init() has made the view; there is nothing to lay out then.
    if (!view) return;
    layout();
    // Aims at the same centre with the same zoom, but through the new frame.
    view->lookAt(view->getCentre(), view->getZoom(), viewFrame);
    refresh();
}

void EditorLayer::layout() { viewFrame = EditorLayout::of(engine::Director::getInstance().getVisibleSize()).view; }

// Brings everything on screen in line with the state. It is called after each change, since the
// tool bar, panel and status line are thrown away and built anew each time. The level itself is
// handed to the view only when its revision has changed, so moving the cursor costs no rebuild of
// it.
void EditorLayer::refresh() {
    // An undo or a removal may have taken the picked object away.
    if (picked && !document.has(picked)) picked = {};
    const engine::Size visible = engine::Director::getInstance().getVisibleSize();
    if (shownRevision != document.getRevision()) {
        view->show(document.getLevel());
        shownRevision = document.getRevision();
    }
    view->setMarks(faults);
    view->setCursor(cursor);
    // The marked area has three sources, and the later ones win: the finished selection, then the
    // area from a first corner to the cursor, then the area of a running drag.
    std::optional<EditorDocument::Area> span = selected;
    if (anchor) span = EditorDocument::Area{*anchor, cursor};
    // The brush and the eraser change the level while they are dragged, so they need no preview.
    // Lines and rectangles are painted only on release, and show their area until then.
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

    chrome->clear();
    const EditorLayout layout = EditorLayout::of(visible);
    EditorToolBar::build(*chrome, layout, tool, [this](Tool chosen) { setTool(chosen); });
    const std::string name = std::filesystem::path(levelPath).filename().string();
    std::vector<std::string> kinds;
    // For tools without kinds the list stays empty. The names come from kindName(), which picks
    // blocks or objects by the same test as the index handed over below.
    if (paintsBlocks(tool) || tool == Tool::OBJECTS) {
        for (int i = 0; i < kindCount(); ++i) kinds.push_back(kindName(i));
    }
    const EditorPanel::Shown shown{document.getLevel(),
                                   hasUnsavedChanges() ? EditorTexts::format("TitleUnsaved", name) : name,
                                   cursor,
                                   std::move(kinds),
                                   paintsBlocks(tool) ? blockIndex : objectIndex,
                                   target(),
                                   faults};
    EditorPanel::build(
        *chrome, layout.panel, shown, [this](int kind) { chooseKind(kind); }, [this](EditorCommand command) { run(command); });
    EditorStatusLine::build(*chrome, layout.status, status);
    // The focus is kept as a point rather than a button number, because the buttons have just been
    // rebuilt and their numbers may have shifted. No ring is drawn while an overlay is up.
    if (panelFocus && !offering && !helpShown) {
        // The buttons may have changed under the focus: it stays where it was on screen.
        if (const int focused = chrome->nearestButton(*panelFocus); focused >= 0) {
            const Rect rect = chrome->buttonRect(focused);
            panelFocus = Vec2(rect.getMidX(), rect.getMidY());
            chrome->focusRing(rect);
        }
    }
    // The overlays are built last, after the buttons they cover.
    if (offering) EditorAutosaveOffer::build(*chrome, visible, [this](bool restore) { restoreAutosave(restore); });
    if (helpShown) EditorHelp::build(*chrome, visible, [this] { toggleHelp(); });
}

// Answers the autosave offer. Restoring leaves the autosave file in place until a later save()
// drops it, so the work is still on disk; declining deletes it at once.
void EditorLayer::restoreAutosave(bool restore) {
    offering = false;
    if (restore) {
        // Reading and replacing can both fail. The error of either ends up in `replaced`, so a
        // single line reports both, and the document opened from the level file stays in use.
        engine::Result<LevelDescription> autosaved = EditorFiles::read(EditorFiles::autosavePathOf(levelPath));
        // Restored as an edit of the saved level: one undo goes back to what the file holds.
        engine::Result<> replaced = autosaved ? document.replace(std::move(*autosaved)) : engine::fail(autosaved.error());
        status = replaced ? EditorTexts::get("Restored") : EditorTexts::format("ReadFailed", replaced.error());
    } else {
        EditorFiles::dropAutosave(levelPath);
    }
    // The restored level may have another size or start, so the old cursor could lie outside it.
    cursor = {document.getLevel().spawnX, document.getLevel().spawnY};
    refresh();
}

void EditorLayer::update(float dt) {
    // Time counts only while there is work the autosave lacks. The interval therefore measures
    // editing not yet secured, not the time since the editor opened.
    if (!hasUnsavedChanges() || document.getRevision() == autosavedRevision) return;
    editingTime += dt;
    if (editingTime >= AUTOSAVE_INTERVAL) autosave();
}

void EditorLayer::autosave() {
    // Reset even if the write fails. As autosavedRevision then stays behind, update() tries again
    // after another full interval rather than on every frame.
    editingTime = 0;
    if (EditorFiles::writeAutosave(levelPath, document.getLevel())) autosavedRevision = document.getRevision();
}

void EditorLayer::onExit() {
    // Work the player did not save survives the editor's end, however it ends.
    if (hasUnsavedChanges() && document.getRevision() != autosavedRevision) autosave();
    Layer::onExit();
}

// Moves an unreadable original aside, writes the level, and only then marks the revision as saved.
// A failure at either step returns false with the reason in the status and leaves the level
// counted as unsaved. Problems found by check() do not prevent a save; they are shown afterwards.
bool EditorLayer::save() {
    // A file the editor could not read may still be the player's work: it is kept, not overwritten.
    if (unreadableOriginal) {
        if (engine::Result<std::string> moved = EditorFiles::setAside(levelPath); !moved) {
            setStatus(EditorTexts::format("SaveFailed", moved.error()));
            return false;
        }
        // Cleared once the original is out of the way, so that the next save does not set aside
        // the editor's own file.
        unreadableOriginal = false;
    }
    engine::Result<> written = EditorFiles::write(levelPath, document.getLevel());
    if (!written) {
        setStatus(EditorTexts::format("SaveFailed", written.error()));
        return false;
    }
    savedRevision = document.getRevision();
    EditorFiles::dropAutosave(levelPath);
    // The saved file makes an autosave of this revision needless, so update() and onExit() must
    // not write one again.
    autosavedRevision = savedRevision;
    // Has to run before the status is chosen, which depends on the faults it finds.
    check();
    setStatus(faults.empty() ? EditorTexts::get("SavedSound") : EditorTexts::format("SavedWithProblems", faults.size()));
    return true;
}

void EditorLayer::check() {
    engine::Result<std::string> json = document.getLevel().toJson();
    // A level that cannot even be turned into JSON gets one fault, carrying that error, so the
    // list is never empty for it.
    faults = json ? LevelChecks::of(*json) : std::vector<LevelFault>{{false, 0, 0, json.error(), LevelFault::Kind::OTHER, "", 0}};
}

// Plays a copy of the level, so moving the start to the cursor leaves the document and its undo
// steps untouched. The editor stays alive but hidden, and its input handlers turn input down while
// it is invisible.
void EditorLayer::testPlay(bool fromCursor) {
    if (!play || play->isPlaying()) return;
    LevelDescription level = document.getLevel();
    if (fromCursor) {
        // The start may only move into an empty cell of the level; block 0 means empty.
        if (!level.contains(cursor.x, cursor.y) || level.blockAt(cursor.x, cursor.y) != 0) {
            return setStatus(EditorTexts::get("PlayHereRefused"));
        }
        level.spawnX = cursor.x;
        level.spawnY = cursor.y;
    }
    // Only the level as it stands, from its own start, can be proved.
    engine::Result<> started = play->start(level, levelPath, !fromCursor);
    if (!started) return setStatus(EditorTexts::format("PlayRefused", started.error()));
    // Hidden only after the start has succeeded, so that a refusal can be read in the status line.
    setVisible(false);
}

void EditorLayer::returnFromTestPlay() {
    setVisible(true);
    if (play && play->hasProved()) setStatus(EditorTexts::get("Proved"));
    refresh();
}

void EditorLayer::close() {
    // The flag makes sure onClose runs at most once, even if a second command asks to close.
    if (closed) return;
    closed = true;
    // Unsaved work goes to the autosave, not to the level file. If that write succeeds, onExit()
    // finds the revision secured and writes nothing more.
    if (hasUnsavedChanges() && document.getRevision() != autosavedRevision) autosave();
    if (onClose) onClose();
}

void EditorLayer::setStatus(const std::string& text) {
    status = text;
    refresh();
}

// The common end of the edits. A success clears the faults as well, since they describe the level
// as it was at the last check. Here the error is the key of a text, whereas save() puts the error
// itself into a message.
void EditorLayer::report(const engine::Result<>& done) {
    if (done) {
        status.clear();
        faults.clear();
    } else {
        status = EditorTexts::get(done.error());
    }
    refresh();
}

void EditorLayer::setTool(Tool chosen) {
    tool = chosen;
    // A first corner set with one tool must not become the start of a line or an area with
    // another. A finished selection is kept, and a picked object survives only under SELECT.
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
    // A tool without kinds gives way to the brush first, because kindCount() and the index to set
    // both depend on the tool.
    if (!paintsBlocks(tool) && tool != Tool::OBJECTS) setTool(Tool::BRUSH);
    if (index < 0 || index >= kindCount()) return;
    (paintsBlocks(tool) ? blockIndex : objectIndex) = index;
    anchor.reset();
    refresh();
}

void EditorLayer::nextKind() {
    if (!paintsBlocks(tool) && tool != Tool::OBJECTS) setTool(Tool::BRUSH);
    // Wraps around at the end: with 13 object kinds, index 12 is followed by 13 % 13 = 0.
    chooseKind(((paintsBlocks(tool) ? blockIndex : objectIndex) + 1) % kindCount());
}

// The picked object goes before whatever lies at the cursor. The result may be no object at all;
// turn(), toggleSize() and stretch() pass it on and report the document's answer.
EditorDocument::Object EditorLayer::target() const { return picked ? picked : document.objectAt(cursor); }

// The keyboard's way to do what a click or a drag does. Tools that need two corners are used
// twice: the first use stores the cursor in `anchor`, the second acts on the area between the two
// and clears it.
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
            // The stroke has already refreshed while the anchor was still set, so a second refresh
            // after the reset is needed to take the area off the screen.
            anchor.reset();
            return refresh();
        case Tool::SELECT:
            if (picked) {
                picked = {};
                return refresh();
            }
            // Once a first corner is set, an object under the cursor no longer gets picked, so an
            // area can end on top of one.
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

// Takes the first thing that applies: the picked object, the object under the cursor, the block
// there. The start is passed over under the cursor, so the block in its cell is erased instead.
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
        // The brush paints a line too: while dragging, it joins the last cell to the new one, so a
        // fast pointer leaves no gaps.
        case Tool::BRUSH: return report(document.paint(Brush::LINE, from, to, BLOCK_IDS[blockIndex]));
        case Tool::LINE: return report(document.paint(Brush::LINE, from, to, BLOCK_IDS[blockIndex]));
        case Tool::RECTANGLE: return report(document.paint(Brush::RECTANGLE, from, to, BLOCK_IDS[blockIndex]));
        case Tool::ERASER:
            // Both ends are the same only for a single click or key press. Just then does the
            // eraser take an object; dragged on, it paints empty blocks from cell to cell.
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
        // The start is moved, not placed, since a level has its start already. The move is
        // relative: from (3, 8) to (10, 5) it is 7 and -3.
        return report(document.move({Kind::SPAWN, 0}, at.x - level.spawnX, at.y - level.spawnY));
    }
    // Water is the only kind that takes an area; without one it fills the single cell `at`.
    engine::Result<EditorDocument::Object> placed = kind == SPIDER_KIND  ? document.placeSpider(at)
                                                    : kind == WATER_KIND ? document.placeWater(area.value_or(EditorDocument::Area{at, at}))
                                                                         : document.placeListener(kind, at);
    report(placed ? engine::Result<>() : engine::fail(placed.error()));
}

void EditorLayer::turn() { report(document.turn(target())); }

void EditorLayer::toggleSize() { report(document.toggleSize(target())); }

void EditorLayer::stretch(int wider, int taller) { report(document.stretch(target(), wider, taller)); }

// What an arrow means depends on the state: it resizes the level under GROW and SHRINK, moves a
// picked object, or else moves the cursor. Exactly one of dx and dy should be nonzero, as for a
// resize dx is looked at first.
void EditorLayer::step(int dx, int dy) {
    if (tool == Tool::GROW || tool == Tool::SHRINK) {
        const int cells = tool == Tool::GROW ? 1 : -1;
        using Edge = EditorDocument::Edge;
        const Edge edge = dx < 0 ? Edge::LEFT : dx > 0 ? Edge::RIGHT : dy < 0 ? Edge::TOP : Edge::BOTTOM;
        const engine::Result<> resized = document.resize(edge, cells);
        // What lies at the left and top moved with the edge: so does the cursor.
        if (resized) {
            // Growing at the left by one makes the cell at x = 4 the cell at x = 5. Cursor and
            // view centre shift by the same amount, so the picture stays still under the player.
            // At the right and bottom nothing is renumbered.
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
        // The cursor follows only if the document accepted the move, so that it stays with the
        // object.
        if (moved) moveCursor(dx, dy);
        return report(moved);
    }
    moveCursor(dx, dy);
    refresh();
}

// Keeps the cursor inside the level and in sight, but does not redraw; the caller has to refresh
// or report.
void EditorLayer::moveCursor(int dx, int dy) {
    const LevelDescription& level = document.getLevel();
    cursor.x = std::clamp(cursor.x + dx, 0, level.width - 1);
    cursor.y = std::clamp(cursor.y + dy, 0, level.height - 1);
    keepCursorInView();
}

void EditorLayer::keepCursorInView() {
    const float zoom = view->getZoom();
    const Vec2 centre = view->getCentre();
    // Half the view in cells, less a margin of one. With 540 units at zoom 54 that is 10 / 2 - 1 =
    // 4: if the centre is at 5 and the cursor enters cell 10, its middle 10.5 lies past 9, and the
    // centre moves to 6.5.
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
    // The pick is dropped even if its object is still there, as the document has changed
    // underneath it.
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
    // A picked object is deleted before any selected area, through the method that also clears the
    // pick.
    if (picked) return eraseAtCursor();
    if (!selected) return setStatus(EditorTexts::get("NoSelection"));
    report(document.clear(*selected));
}

// Must be called only while panelFocus is set, which run() makes sure of. Without a button in that
// direction the focus stays where it is.
void EditorLayer::moveFocus(Vec2 direction) {
    const int focused = chrome->nearestButton(*panelFocus);
    if (focused < 0) return;
    if (const int next = chrome->buttonToward(focused, direction); next >= 0) {
        const Rect rect = chrome->buttonRect(next);
        panelFocus = Vec2(rect.getMidX(), rect.getMidY());
    }
    refresh();
}

void EditorLayer::toggleGrid() {
    gridShown = !gridShown;
    refresh();
}

void EditorLayer::toggleHelp() {
    helpShown = !helpShown;
    refresh();
}

// The order is the priority: the offer hides the help, and both go before the panel, whose focus
// is kept underneath.
EditorInputMode EditorLayer::mode() const {
    if (offering) return EditorInputMode::OFFER;
    if (helpShown) return EditorInputMode::HELP;
    return panelFocus ? EditorInputMode::PANEL : EditorInputMode::EDITING;
}

void EditorLayer::onKeyPressed(KeyCode key, engine::Event* event) {
    if (!isVisible()) return;
    // Each key pressed while the editor shows is used up here, even one without a meaning, so that
    // listeners further on do not act on it.
    event->stopPropagation();
    if (mode() == EditorInputMode::EDITING || mode() == EditorInputMode::PANEL) {
        if (key == KeyCode::SPACE) spaceHeld = true;
        if (const int kind = EditorKeyboard::kindOf(key); kind >= 0) return chooseKind(kind);
    }
    const EditorCommand command = EditorKeyboard::commandOf(key, mode());
    // The keyboard's table goes first; only a key it does not know is tried as a controller
    // button, whose meaning also depends on whether an object is picked.
    run(command != EditorCommand::NONE ? command : EditorController::commandOf(key, mode(), static_cast<bool>(picked)));
}

void EditorLayer::onKeyReleased(KeyCode key, engine::Event* event) {
    // Comes before the checks below, so that a release during an overlay or a test-play does not
    // leave panning switched on.
    if (key == KeyCode::SPACE) spaceHeld = false;
    if (!isVisible() || offering || helpShown) return;
    EditorCommand command = EditorKeyboard::releaseCommandOf(key);
    if (command == EditorCommand::NONE) command = EditorController::releaseCommandOf(key);
    if (command == EditorCommand::NONE) return;
    event->stopPropagation();
    run(command);
}

// The one place where commands from keys, controller and panel buttons meet. The offer, the help
// and the panel focus get the command in that order, and what they do not use up reaches the
// level's own switch.
void EditorLayer::run(EditorCommand command) {
    if (offering) {
        if (command == EditorCommand::USE) restoreAutosave(true);
        // Backing out of the offer is a refusal, which deletes the autosave.
        if (command == EditorCommand::BACK) restoreAutosave(false);
        return;
    }
    if (helpShown) {
        switch (command) {
            case EditorCommand::HELP:
            case EditorCommand::BACK: return toggleHelp();
            // A controller has no more buttons to spare: from the help, it saves and leaves.
            case EditorCommand::SAVE:
                toggleHelp();
                save();
                return;
            case EditorCommand::CLOSE: return close();
            default: return;
        }
    }
    if (panelFocus) {
        switch (command) {
            case EditorCommand::LEFT: return moveFocus(Vec2(-1, 0));
            case EditorCommand::RIGHT: return moveFocus(Vec2(1, 0));
            // On the panel y grows upwards, while rows of the level grow downwards; hence UP is +1
            // here and step(0, -1) below.
            case EditorCommand::UP: return moveFocus(Vec2(0, 1));
            case EditorCommand::DOWN: return moveFocus(Vec2(0, -1));
            case EditorCommand::USE:
                if (const int focused = chrome->nearestButton(*panelFocus); focused >= 0) chrome->pressButton(focused);
                return;
            case EditorCommand::NONE: return;
            // Any other key goes back to the level and does what it does there.
            default: panelFocus.reset(); refresh(); break;
        }
        // The focus was just dropped by the default case. Without this return, the same command
        // would set it again below and the panel could not be left with it.
        if (command == EditorCommand::PANEL) return;
    }
    switch (command) {
        case EditorCommand::NONE: return;
        case EditorCommand::PANEL: {
            // The focus starts on the first tool.
            const Rect first = chrome->buttonRect(0);
            panelFocus = Vec2(first.getMidX(), first.getMidY());
            return refresh();
        }
        case EditorCommand::LEFT: return step(-1, 0);
        case EditorCommand::RIGHT: return step(1, 0);
        case EditorCommand::UP: return step(0, -1);
        case EditorCommand::DOWN: return step(0, 1);
        case EditorCommand::USE: return useAtCursor();
        case EditorCommand::ERASE: return eraseAtCursor();
        case EditorCommand::BRUSH: return setTool(Tool::BRUSH);
        case EditorCommand::LINE: return setTool(Tool::LINE);
        case EditorCommand::RECTANGLE: return setTool(Tool::RECTANGLE);
        case EditorCommand::ERASER: return setTool(Tool::ERASER);
        case EditorCommand::SELECT: return setTool(Tool::SELECT);
        case EditorCommand::OBJECTS: return setTool(Tool::OBJECTS);
        // The first use chooses GROW, and each further one switches between the two.
        case EditorCommand::GROW_OR_SHRINK: return setTool(tool == Tool::GROW ? Tool::SHRINK : Tool::GROW);
        case EditorCommand::HAND: return setTool(Tool::HAND);
        case EditorCommand::NEXT_TOOL: return setTool(EditorToolBar::after(tool));
        case EditorCommand::NEXT_KIND: return nextKind();
        case EditorCommand::TURN: return turn();
        case EditorCommand::SIZE: return toggleSize();
        case EditorCommand::WIDER: return stretch(1, 0);
        case EditorCommand::NARROWER: return stretch(-1, 0);
        case EditorCommand::TALLER: return stretch(0, 1);
        case EditorCommand::LOWER: return stretch(0, -1);
        case EditorCommand::UNDO: return undo();
        case EditorCommand::REDO: return redo();
        case EditorCommand::COPY: return copySelection();
        case EditorCommand::PASTE: return paste();
        case EditorCommand::DELETE: return deleteSelection();
        case EditorCommand::GRID: return toggleGrid();
        case EditorCommand::ZOOM_OUT: return zoomBy(1 / ZOOM_STEP);
        case EditorCommand::ZOOM_IN: return zoomBy(ZOOM_STEP);
        case EditorCommand::SAVE: save(); return;
        case EditorCommand::HELP: return toggleHelp();
        // Works in two stages: the first use lets go of a corner, selection or pick, and only with
        // none of them left does it close the editor.
        case EditorCommand::BACK:
            if (anchor || selected || picked) {
                anchor.reset();
                selected.reset();
                picked = {};
                return refresh();
            }
            return close();
        case EditorCommand::CLOSE: return close();
        case EditorCommand::PLAY: return testPlay(false);
        case EditorCommand::PLAY_HERE: return testPlay(true);
    }
}

bool EditorLayer::onTouchBegan(engine::Touch* touch) {
    if (!isVisible()) return false;
    const Vec2 point = touch->getLocation() - engine::Director::getInstance().getVisibleOrigin();
    // Tried before the overlay check, because the buttons of the offer and the help are pressed
    // through here as well.
    if (chrome->press(point)) {
        drag = Drag::NONE;
        return true;
    }
    // The touch is still claimed, though it does nothing, and `drag` stays NONE, so its later
    // moves are ignored.
    if (offering || helpShown || !viewFrame.containsPoint(point)) return true;
    const Cell cell = view->cellAt(touch->getLocation());
    dragStart = dragLast = cell;
    if (spaceHeld || tool == Tool::HAND) {
        drag = Drag::PAN;
        return true;
    }
    // A click beside the level gives a cell outside it. Only the cursor is clamped; the drag keeps
    // the true cell. In a level 20 wide, column 23 sets the cursor to 19.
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
            // Pressing on an object starts to move it; pressing elsewhere drops the old selection
            // and starts to mark a new area.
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
            // Positions are shares of the level, measured from its middle. At cell (3, 4) of a
            // level of 20 by 10 they are -0.35 and -0.1, so the horizontal one wins and the left
            // edge is resized.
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
        // The level has to follow the pointer, so the centre moves the other way. Only x is
        // negated, because screen and level count y in opposite directions. At zoom 54, a drag of
        // 108 units moves it by 2 cells.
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
    // Cleared before the work below, whose refresh would otherwise still draw the area of the
    // drag.
    drag = Drag::NONE;
    if (ended == Drag::STROKE && (tool == Tool::LINE || tool == Tool::RECTANGLE)) stroke(dragStart, dragLast);
    if (ended == Drag::SPAN) {
        // An area dragged with the objects tool is water, the one kind for which onTouchBegan()
        // starts a SPAN.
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

void EditorLayer::onMouseButton(engine::MouseButton button, bool pressed, Vec2 location) {
    // Handled before any other check, so that a button let go over the panel or an overlay does
    // not stay held. The release of another button changes nothing.
    if (!pressed) {
        if (mouseHeld == button) mouseHeld.reset();
        return;
    }
    const Vec2 point = location - engine::Director::getInstance().getVisibleOrigin();
    if (!isVisible() || offering || helpShown || !viewFrame.containsPoint(point)) return;
    mouseHeld = button;
    mouseLast = location;
    // Shared with the touch drags: it is where the next erased line, or the move of the pointer,
    // starts from.
    dragLast = view->cellAt(location);
    if (button != engine::MouseButton::RIGHT) return;
    cursor = {std::clamp(dragLast.x, 0, document.getLevel().width - 1),
              std::clamp(dragLast.y, 0, document.getLevel().height - 1)};
    if (EditorDocument::Object object = document.objectAt(dragLast); object && object.kind != Kind::SPAWN) {
        // Let go of the pick before its object is removed.
        if (object == picked) picked = {};
        return report(document.remove(object));
    }
    report(document.paint(EditorDocument::Brush::CELL, dragLast, dragLast, 0));
}

void EditorLayer::onMouseDrag(Vec2 location) {
    // Empty when the press fell outside the view or on an overlay, so such a drag leaves the level
    // alone.
    if (!mouseHeld) return;
    if (*mouseHeld == engine::MouseButton::MIDDLE) {
        const Vec2 delta = (location - mouseLast) / view->getZoom();
        mouseLast = location;
        view->lookAt(view->getCentre() + Vec2(-delta.x, delta.y), view->getZoom(), viewFrame);
        return;
    }
    const Cell cell = view->cellAt(location);
    if (cell == dragLast) return;
    // Joins the last cell to this one, as the eraser does. It goes straight to the blocks, without
    // the look for an object that the first press makes.
    const engine::Result<> erased = document.paint(EditorDocument::Brush::LINE, dragLast, cell, 0);
    dragLast = cell;
    cursor = {std::clamp(cell.x, 0, document.getLevel().width - 1), std::clamp(cell.y, 0, document.getLevel().height - 1)};
    report(erased);
}

}  // namespace Tavrino
