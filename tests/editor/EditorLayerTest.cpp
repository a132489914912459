/*
 * Drives a whole editor scene through the director the way a player would: keys, mouse buttons and
 * controller buttons go into the event dispatcher, frames are stepped by hand, and the results are
 * read from the editor's getters and from the files on disk. Each test opens the editor on a path
 * in a test folder. What that path holds beforehand, nothing, a broken file or a level with a
 * newer autosave, decides how the editor starts. Commands act on the cell under the cursor, so the
 * order of the key presses matters.
 */
#include "editor/EditorLayer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "editor/EditorChrome.h"
#include "editor/EditorFiles.h"
#include "editor/EditorScene.h"
#include "editor/EditorView.h"
#include "editor/TestPlay.h"
#include "engine/base/Director.h"
#include "engine/base/EventDispatcher.h"
#include "engine/base/EventListener.h"
#include "engine/base/KeyCode.h"
#include "engine/scene/Scene.h"
#include "tests/progress/support/TemporaryUserData.h"
#include "tests/support/RunningScene.h"
#include "tests/support/TestFolder.h"

namespace Tavrino {
namespace {

namespace fs = std::filesystem;
using engine::KeyCode;

class EditorLayerTest : public TemporaryUserData {
protected:
    /// The editor on `path`, running.
    EditorLayer& open(const fs::path& path) {
        // Closing only counts here and does not leave the scene, so a test can go on reading the
        // editor after Escape has closed it.
        engine::Scene* scene = EditorScene::create(path.string(), [this] { ++closes; });
        engine::Director::getInstance().replaceScene(scene);
        // The editor is looked up in the running scene, so the new scene gets its frames before
        // the lookup.
        stage.frame();
        stage.frame();
        auto* editor = dynamic_cast<EditorLayer*>(engine::Director::getInstance().getRunningScene()->getChildByName("editor"));
        EXPECT_NE(editor, nullptr);
        return *editor;
    }
    // Sends the key down and up again, because some commands come when a key is let go. No frame
    // passes in between or afterwards; a test that needs one steps it itself.
    static void press(KeyCode key) {
        engine::EventDispatcher& keys = engine::Director::getInstance().getEventDispatcher();
        keys.dispatchKey(key, true);
        keys.dispatchKey(key, false);
    }
    /// A wall painted at the spawn's right: one edit.
    static void paintAWall() {
        // B chooses the brush, the arrow moves the cursor one cell right and Enter paints there.
        // The cursor stays where it ends up, so a second call paints the next cell along and is a
        // new edit, not the same wall again.
        press(KeyCode::B);
        press(KeyCode::RIGHT_ARROW);
        press(KeyCode::ENTER);
    }

    testing::TestFolder folder;
    test::RunningScene stage;
    int closes = 0;
};

TEST_F(EditorLayerTest, AnUnsavableLevelSaysSoInOneLineAndKeepsTheEdits) {
    // The level's folder went away while the player edited.
    EditorLayer& editor = open(folder / "gone" / "mine.json");
    paintAWall();
    const LevelDescription edited = editor.getDocument().getLevel();
    // The cursor starts in column 1, so one step right puts the wall in column 2. This makes sure
    // that there is an edit to lose before the save fails.
    ASSERT_EQ(edited.blockAt(2, EditorDocument::NEW_HEIGHT - 2), 1);
    press(KeyCode::F);
    // Searching backwards from position 0 can match only at the very start, so a result of 0 means
    // that the status begins with this text. What follows it is the reason, which may vary.
    EXPECT_EQ(editor.getStatus().rfind("Not saved, your changes are kept: ", 0), 0u) << editor.getStatus();
    EXPECT_EQ(editor.getStatus().find('\n'), std::string::npos);
    EXPECT_TRUE(editor.hasUnsavedChanges());
    EXPECT_EQ(editor.getDocument().getLevel(), edited);
}

TEST_F(EditorLayerTest, SavingOverALevelItCouldNotReadKeepsThatFileAside) {
    const fs::path level = folder / "mine.json";
    // The stream is a temporary: it is flushed and closed at the end of this statement, before the
    // editor reads the file. The text breaks off after the key, so it is not valid JSON.
    std::ofstream(level) << "{\"size\": ";
    EditorLayer& editor = open(level);
    paintAWall();
    press(KeyCode::F);
    EXPECT_FALSE(editor.hasUnsavedChanges()) << editor.getStatus();
    std::ifstream kept(level.string() + ".unreadable");
    std::stringstream keptText;
    keptText << kept.rdbuf();
    EXPECT_EQ(keptText.str(), "{\"size\": ") << "the unreadable file is kept as it was";
    // Reading the file back shows that the new level went to the original path while the broken
    // text moved to the other name.
    engine::Result<LevelDescription> saved = EditorFiles::read(level.string());
    ASSERT_TRUE(saved) << saved.error();
    EXPECT_EQ(*saved, editor.getDocument().getLevel());
    // Saved once, the level is the editor's own: the next save goes over it.
    paintAWall();
    press(KeyCode::F);
    // A second file kept aside would carry this suffix. Without the rule that only a file the
    // editor could not read is kept, each save would leave another copy behind.
    EXPECT_FALSE(fs::exists(level.string() + ".unreadable-2"));
}

TEST_F(EditorLayerTest, SavingWritesTheLevelAndMarksWhatTheChecksFind) {
    const fs::path level = folder / "mine.json";
    EditorLayer& editor = open(level);
    paintAWall();
    press(KeyCode::F);
    EXPECT_FALSE(editor.hasUnsavedChanges());
    // If the read fails, valueOr gives an empty level, which differs from the painted one, so the
    // comparison fails with a message instead of reading a missing value.
    EXPECT_EQ(EditorFiles::read(level.string()).valueOr({}), editor.getDocument().getLevel());
    // A new level has neither a ring nor an exit yet.
    ASSERT_EQ(editor.getFaults().size(), 2u);
    EXPECT_EQ(editor.getFaults()[0].kind, LevelFault::Kind::NO_RING);
    EXPECT_EQ(editor.getFaults()[1].kind, LevelFault::Kind::EXIT_COUNT);
    EXPECT_EQ(editor.getStatus(), "Saved. The checks found 2 problems, marked in red.");
}

TEST_F(EditorLayerTest, OffersTheAutosaveOfAnEditorThatWasKilledAndRestoresItAsAnEdit) {
    const fs::path level = folder / "mine.json";
    const LevelDescription saved = EditorDocument::blank(10, 8).value().getLevel();
    ASSERT_TRUE(EditorFiles::write(level.string(), saved));
    LevelDescription autosaved = saved;
    // One block differs from the saved level, which is how the checks below tell the two apart.
    autosaved.setBlock(4, 4, 21);
    ASSERT_TRUE(EditorFiles::writeAutosave(level.string(), autosaved));
    // Both files were just written and could carry the same time. Moving the autosave five seconds
    // past the level makes it plainly the newer one on any file system.
    fs::last_write_time(EditorFiles::autosavePathOf(level.string()), fs::last_write_time(level) + std::chrono::seconds(5));

    EditorLayer& editor = open(level);
    ASSERT_TRUE(editor.isOfferingAutosave());
    press(KeyCode::ENTER);
    EXPECT_FALSE(editor.isOfferingAutosave());
    EXPECT_EQ(editor.getDocument().getLevel(), autosaved);
    EXPECT_TRUE(editor.hasUnsavedChanges());
    // A single undo must lead from the autosave back to the saved level: the restored level is one
    // step in the history, not a new start without one.
    press(KeyCode::Z);
    EXPECT_EQ(editor.getDocument().getLevel(), saved);
}

TEST_F(EditorLayerTest, DecliningTheAutosaveOpensTheSavedLevelAndDropsTheAutosave) {
    const fs::path level = folder / "mine.json";
    const LevelDescription saved = EditorDocument::blank(10, 8).value().getLevel();
    ASSERT_TRUE(EditorFiles::write(level.string(), saved));
    // The autosave is 12 cells wide and the saved level 10, so the comparison below shows which of
    // them was opened.
    ASSERT_TRUE(EditorFiles::writeAutosave(level.string(), EditorDocument::blank(12, 8).value().getLevel()));
    fs::last_write_time(EditorFiles::autosavePathOf(level.string()), fs::last_write_time(level) + std::chrono::seconds(5));

    EditorLayer& editor = open(level);
    press(KeyCode::ESCAPE);
    EXPECT_EQ(editor.getDocument().getLevel(), saved);
    EXPECT_FALSE(fs::exists(EditorFiles::autosavePathOf(level.string())));
    EXPECT_EQ(closes, 0) << "Escape answered the offer, it did not close the editor";
}

TEST_F(EditorLayerTest, AutosavesAfterThirtySecondsOfEditingAndOnClosing) {
    const fs::path level = folder / "mine.json";
    const std::string autosave = EditorFiles::autosavePathOf(level.string());
    EditorLayer& editor = open(level);
    // The interval is counted in frames. This runs past a whole interval without an edit, so a
    // timer that also counted idle time would be due the moment the wall is painted.
    stage.frames(EditorLayer::AUTOSAVE_INTERVAL + 1);
    EXPECT_FALSE(fs::exists(autosave)) << "nothing was edited yet";
    paintAWall();
    // Together with the three frames below this makes the interval plus one: two frames short
    // there must be no autosave yet, and one frame past it there must be.
    stage.frames(EditorLayer::AUTOSAVE_INTERVAL - 2);
    EXPECT_FALSE(fs::exists(autosave));
    stage.frames(3);
    ASSERT_TRUE(fs::exists(autosave));
    EXPECT_EQ(EditorFiles::read(autosave).valueOr({}), editor.getDocument().getLevel());

    // Another edit after the autosave makes that file out of date, so the match after closing
    // proves that Escape wrote it anew.
    press(KeyCode::RIGHT_ARROW);
    press(KeyCode::ENTER);
    press(KeyCode::ESCAPE);
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(EditorFiles::read(autosave).valueOr({}), editor.getDocument().getLevel());
    EXPECT_FALSE(fs::exists(level)) << "closing never saves over the level";
}

TEST_F(EditorLayerTest, ATestPlayComesBackToTheSameLevelViewAndTool) {
    EditorLayer& editor = open(folder / "mine.json");
    press(KeyCode::O);
    press(KeyCode::UP_ARROW);
    press(KeyCode::W);
    // Level and cursor are copied before the test play starts, so they can't follow a change made
    // to the editor while it is hidden.
    const LevelDescription level = editor.getDocument().getLevel();
    const EditorDocument::Cell cursor = editor.getCursor();
    // The test play sits in the same scene as the editor. Tab switches which of the two is shown,
    // and the editor is hidden, not rebuilt, so the reference to it stays good throughout.
    auto* play = dynamic_cast<TestPlay*>(engine::Director::getInstance().getRunningScene()->getChildByTag(MenuRoot::ROOT_TAG));
    ASSERT_NE(play, nullptr);
    press(KeyCode::TAB);
    stage.frame();
    EXPECT_TRUE(play->isPlaying());
    EXPECT_FALSE(editor.isVisible());
    press(KeyCode::TAB);
    stage.frame();
    EXPECT_FALSE(play->isPlaying());
    EXPECT_TRUE(editor.isVisible());
    EXPECT_EQ(editor.getDocument().getLevel(), level);
    EXPECT_EQ(editor.getCursor(), cursor);
    EXPECT_EQ(editor.getTool(), EditorLayer::Tool::OBJECTS);
}

// Counts the blocks of code 1, the wall. The mouse test compares these counts and so need not know
// which cell lies under a point of the window.
int wallsOf(const LevelDescription& level) { return static_cast<int>(std::count(level.blocks.begin(), level.blocks.end(), 1)); }

TEST_F(EditorLayerTest, TheLeftButtonPaintsTheRightOneErasesAndTheMiddleOnePans) {
    EditorLayer& editor = open(folder / "mine.json");
    const int walls = wallsOf(editor.getDocument().getLevel());
    // The middle of the level, which a new level leaves empty.
    const engine::Vec2 middle(700, 500);
    engine::EventDispatcher& events = engine::Director::getInstance().getEventDispatcher();
    // The left button reaches the editor as a touch, so a tap stands in for it; the other two
    // buttons go through the mouse events below.
    test::RunningScene::tapAt(middle);
    EXPECT_EQ(wallsOf(editor.getDocument().getLevel()), walls + 1);
    events.dispatchMouseButton(engine::MouseButton::MIDDLE, true, middle);
    // The right click further down lands 300 units from where the wall was painted. It can hit the
    // wall only if the view has carried it along with this drag.
    events.dispatchMouseDrag(middle + engine::Vec2(300, 0));
    events.dispatchMouseButton(engine::MouseButton::MIDDLE, false, middle + engine::Vec2(300, 0));
    EXPECT_EQ(wallsOf(editor.getDocument().getLevel()), walls + 1) << "panning changes nothing";
    // The painted wall moved with the view.
    events.dispatchMouseButton(engine::MouseButton::RIGHT, true, middle + engine::Vec2(300, 0));
    events.dispatchMouseButton(engine::MouseButton::RIGHT, false, middle + engine::Vec2(300, 0));
    EXPECT_EQ(wallsOf(editor.getDocument().getLevel()), walls);
}

TEST_F(EditorLayerTest, AControllerAlonePaintsPlacesSavesAndLeaves) {
    const fs::path level = folder / "mine.json";
    EditorLayer& editor = open(level);
    const EditorDocument::Cell start = editor.getCursor();
    press(KeyCode::PAD_RIGHT);
    press(KeyCode::PAD_UP);
    // Rows are counted from the top, so moving up lowers y by one.
    EXPECT_EQ(editor.getCursor(), (EditorDocument::Cell{start.x + 1, start.y - 1}));
    press(KeyCode::BUTTON_A);
    EXPECT_EQ(editor.getDocument().getLevel().blockAt(start.x + 1, start.y - 1), 1);
    press(KeyCode::BUTTON_LEFT_SHOULDER);
    EXPECT_EQ(editor.getDocument().getLevel().blockAt(start.x + 1, start.y - 1), 0);
    press(KeyCode::BUTTON_RIGHT_SHOULDER);
    // The next tools, as far as the objects, and the next kinds, to the bubble.
    for (int i = 0; i < 5; ++i) press(KeyCode::BUTTON_X);
    EXPECT_EQ(editor.getTool(), EditorLayer::Tool::OBJECTS);
    // Both step counts depend on the order of the lists: a tool added before the objects, or a
    // kind added before the bubble, changes the 5 or the 8.
    for (int i = 0; i < 8; ++i) press(KeyCode::BUTTON_Y);
    press(KeyCode::PAD_UP);
    press(KeyCode::BUTTON_A);
    ASSERT_EQ(editor.getDocument().getLevel().listeners.size(), 1u);
    EXPECT_EQ(editor.getDocument().getLevel().listeners[0].kind, "life");
    press(KeyCode::BUTTON_RIGHT_STICK);
    EXPECT_TRUE(editor.isHelpShown());
    // The buttons mean something else while the help is shown: Y, which stepped through the kinds
    // above, saves here.
    press(KeyCode::BUTTON_Y);
    EXPECT_FALSE(editor.hasUnsavedChanges());
    EXPECT_TRUE(fs::exists(level));
    // X leaves only from the help; in the level it goes on to the next tool, as above. So the help
    // is called up again first.
    press(KeyCode::BUTTON_RIGHT_STICK);
    press(KeyCode::BUTTON_X);
    EXPECT_EQ(closes, 1);
}

TEST_F(EditorLayerTest, AControllerOnThePanelPressesTheButtonItsFocusIsOn) {
    EditorLayer& editor = open(folder / "mine.json");
    const EditorDocument::Cell start = editor.getCursor();
    press(KeyCode::BUTTON_BACK);
    ASSERT_TRUE(editor.getPanelFocus());
    // From the first tool to the second: the line.
    press(KeyCode::PAD_RIGHT);
    press(KeyCode::BUTTON_A);
    EXPECT_EQ(editor.getTool(), EditorLayer::Tool::LINE);
    // While the panel has the focus, the pad moves from button to button and leaves the cursor in
    // the level alone. After B the same pad press moves the cursor again.
    EXPECT_EQ(editor.getCursor(), start);
    press(KeyCode::BUTTON_B);
    EXPECT_FALSE(editor.getPanelFocus());
    press(KeyCode::PAD_RIGHT);
    EXPECT_EQ(editor.getCursor(), (EditorDocument::Cell{start.x + 1, start.y}));
}

TEST_F(EditorLayerTest, AControllerCanReachEveryButtonAtEveryWindowShape) {
    // Surface sizes in pixels: wide, small, upright and smaller still, so that the buttons are
    // laid out in different ways.
    const engine::Size shapes[] = {{1920, 1080}, {960, 540}, {1080, 1920}, {640, 360}};
    EditorLayer& editor = open(folder / "mine.json");
    // The spawn picked: its property buttons are there too.
    press(KeyCode::S);
    press(KeyCode::ENTER);
    for (const engine::Size& shape : shapes) {
        SCOPED_TRACE(::testing::Message() << shape.width << " x " << shape.height);
        engine::Director::getInstance().setSurfaceSize(shape);
        stage.frame();
        const EditorChrome& chrome = editor.getChrome();
        // Searches outward from button 0, trying four directions from each button found. A button
        // is marked as it is put on the list, so it gets there once at most and the search ends
        // even where the steps run in circles.
        std::vector<bool> reached(static_cast<std::size_t>(chrome.buttonCount()));
        std::vector<int> next = {0};
        reached[0] = true;
        while (!next.empty()) {
            const int from = next.back();
            next.pop_back();
            for (const engine::Vec2 direction : {engine::Vec2(1, 0), engine::Vec2(-1, 0), engine::Vec2(0, 1), engine::Vec2(0, -1)}) {
                // A negative answer means that no button lies that way.
                const int to = chrome.buttonToward(from, direction);
                if (to >= 0 && !reached[static_cast<std::size_t>(to)]) {
                    reached[static_cast<std::size_t>(to)] = true;
                    next.push_back(to);
                }
            }
        }
        // A button that no chain of steps reaches stays unmarked and makes the count fall short.
        EXPECT_EQ(std::count(reached.begin(), reached.end(), true), chrome.buttonCount());
    }
}

}  // namespace
}  // namespace Tavrino
