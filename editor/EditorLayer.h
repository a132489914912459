#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "editor/EditorCommand.h"
#include "editor/EditorDocument.h"
#include "editor/EditorInputMode.h"
#include "editor/EditorTool.h"
#include "engine/core/Geometry.h"
#include "engine/scene/Layer.h"
#include "simulation/LevelChecks.h"

namespace engine {
class Event;
class Label;
class Touch;
enum class KeyCode;
enum class MouseButton;
}  // namespace engine

namespace Tavrino {

class EditorChrome;
class EditorView;
class TestPlay;

/// The level editor's screen: the level drawn as the game draws it under a tool bar, a panel of
/// kinds, properties and actions, a status line and a help overlay listing every key. The mouse
/// paints with the tool (the wheel zooms, Space-drag or the hand pans), every tool and action has
/// a key, and a controller moves the cursor on the stick, works the tools on its buttons and, after
/// Back, steps through every button of the screen. It saves whole files, autosaves while the
/// player edits and test-plays the level from memory.
class EditorLayer : public engine::Layer {
public:
    using Tool = EditorTool;

    /// Seconds of editing between two autosaves.
    static constexpr float AUTOSAVE_INTERVAL = 30;
    /// The block ids the brushes paint, in the order of the digit keys.
    static constexpr int BLOCK_IDS[] = {1, 21, 4, 5, 2, 3, 24, 25, 22, 23};
    /// The object kinds, in the order of the digit keys; the spider, water and the spawn last.
    static constexpr const char* SPIDER_KIND = "spider";
    static constexpr const char* WATER_KIND = "water";
    static constexpr const char* SPAWN_KIND = "spawn";

    /// The editor of the level file at `levelPath` (a new level when there is none); `onClose`
    /// hears the player leave it, after the autosave. `play` is where its test-plays run.
    static EditorLayer* create(const std::string& levelPath, std::function<void()> onClose, TestPlay* play);
    using engine::Layer::init;
    bool init(const std::string& levelPath, std::function<void()> onClose, TestPlay* play);

    void onVisibleSizeChanged(const engine::Size& visibleSize) override;
    void update(float dt) override;
    void onExit() override;

    const EditorDocument& getDocument() const { return document; }
    Tool getTool() const { return tool; }
    EditorDocument::Cell getCursor() const { return cursor; }
    /// The status line's text.
    const std::string& getStatus() const { return status; }
    const std::vector<LevelFault>& getFaults() const { return faults; }
    bool hasUnsavedChanges() const { return document.getRevision() != savedRevision; }
    bool isOfferingAutosave() const { return offering; }
    bool isHelpShown() const { return helpShown; }
    /// The buttons as drawn, with the controller's focus among them.
    const EditorChrome& getChrome() const { return *chrome; }
    /// The middle of the button a controller has the focus on; none while it works the level.
    std::optional<engine::Vec2> getPanelFocus() const { return panelFocus; }

    /// Writes the level; on failure the status says why in one line and the edits stay.
    bool save();
    /// Runs the level's checks and marks their cells.
    void check();
    /// The game screen on the level, from the spawn or from the cursor.
    void testPlay(bool fromCursor);
    /// Back from a test-play: the editor as it was left.
    void returnFromTestPlay();
    /// Leaves the editor, autosaving unsaved edits first.
    void close();

private:
    void layout();
    void refresh();
    EditorInputMode mode() const;
    /// Does what a key, a pad button or a button of the panel asks, as the editor stands.
    void run(EditorCommand command);

    void onKeyPressed(engine::KeyCode key, engine::Event* event);
    void onKeyReleased(engine::KeyCode key, engine::Event* event);
    bool onTouchBegan(engine::Touch* touch);
    void onTouchMoved(engine::Touch* touch);
    void onTouchEnded(engine::Touch* touch);
    void onScroll(engine::Vec2 location, engine::Vec2 amount);
    /// The right button erases and the middle one pans, as long as they are held.
    void onMouseButton(engine::MouseButton button, bool pressed, engine::Vec2 location);
    void onMouseDrag(engine::Vec2 location);

    void setTool(Tool chosen);
    void chooseKind(int index);
    void nextKind();
    int kindCount() const;
    std::string kindName(int index) const;
    void toggleGrid();
    /// Moves the controller's focus to the next button in `direction` (design units, y up).
    void moveFocus(engine::Vec2 direction);
    /// The tool at the cursor, as Enter or the controller's A uses it.
    void useAtCursor();
    void eraseAtCursor();
    void step(int dx, int dy);
    void moveCursor(int dx, int dy);
    /// The tool's stroke from `from` to `to` (a click is a stroke of one cell).
    void stroke(EditorDocument::Cell from, EditorDocument::Cell to);
    void placeAt(EditorDocument::Cell at, std::optional<EditorDocument::Area> area);
    /// The object the property keys change: the picked one, else the one under the cursor.
    EditorDocument::Object target() const;
    void turn();
    void toggleSize();
    void stretch(int wider, int taller);
    void zoomBy(float factor);
    void undo();
    void redo();
    void copySelection();
    void paste();
    void deleteSelection();
    void toggleHelp();
    void restoreAutosave(bool restore);
    void autosave();
    /// Shows what an action did: the refusal's text, or nothing.
    void report(const engine::Result<>& done);
    void setStatus(const std::string& text);
    void keepCursorInView();

    std::string levelPath;
    std::function<void()> onClose;
    TestPlay* play = nullptr;
    EditorDocument document{LevelDescription::empty(EditorDocument::MIN_SIDE, EditorDocument::MIN_SIDE)};
    Tool tool = Tool::BRUSH;
    int blockIndex = 0;
    int objectIndex = 0;
    EditorDocument::Cell cursor;
    /// The first corner of a line, rectangle, selection or water placed from the keys.
    std::optional<EditorDocument::Cell> anchor;
    EditorDocument::Object picked;
    std::optional<EditorDocument::Area> selected;
    EditorDocument::Clipboard clipboard;
    std::vector<LevelFault> faults;
    std::string status;
    std::uint64_t savedRevision = 0;
    /// The level file was there but could not be read: the first save moves it aside first.
    bool unreadableOriginal = false;
    std::uint64_t autosavedRevision = 0;
    std::uint64_t shownRevision = UINT64_MAX;
    float editingTime = 0;
    bool gridShown = true;
    bool helpShown = false;
    std::optional<engine::Vec2> panelFocus;
    bool offering = false;
    bool spaceHeld = false;
    bool closed = false;

    /// The touch in progress over the level.
    enum class Drag { NONE, STROKE, PAN, MOVE, SPAN } drag = Drag::NONE;
    EditorDocument::Cell dragStart;
    EditorDocument::Cell dragLast;
    /// The right or middle button held over the level, and where the pointer was last.
    std::optional<engine::MouseButton> mouseHeld;
    engine::Vec2 mouseLast;

    EditorView* view = nullptr;
    EditorChrome* chrome = nullptr;
    engine::Rect viewFrame;
};

}  // namespace Tavrino
