/*
 * Drives the "My levels" screen through its whole life: listing, playing, exporting, deleting,
 * importing and editing the player's own levels. The tests write level and proof files into the
 * data folder first, then open the screen, which reads them, and act through taps, keys or direct
 * calls. Frames run after each action so that windows can come and go before the result is read
 * from the rows, the messages or the disk. Rows are addressed by index, so the tests lean on the
 * order in which the screen lists the levels.
 */
#include "shell/MyLevelsLayer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "editor/EditorLayer.h"
#include "engine/base/Director.h"
#include "engine/base/EventDispatcher.h"
#include "engine/base/EventListener.h"
#include "engine/core/RefPtr.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/Text.h"
#include "game_screen/GameGraphLayer.h"
#include "shell/ImportLevelLayer.h"
#include "shell/QuitQuestion.h"
#include "shell/ui/CommonButton.h"
#include "shell/ui/ConfirmationWindow.h"
#include "shell/ui/InformationWindow.h"
#include "simulation/ShareFile.h"
#include "tests/progress/screens/support/ScreenTestSupport.h"
#include "tests/support/FixtureText.h"
#include "tests/support/TestFolder.h"

namespace Tavrino {
namespace {

namespace fs = std::filesystem;

using Action = MyLevelsRow::Action;

// Searches depth first, the node itself before its children, and returns the first match or null.
// With two screens of one type in the tree, the later one is not seen. The node must not be null.
template <typename Screen>
Screen* findIn(engine::Node* node) {
    if (auto* screen = dynamic_cast<Screen*>(node)) return screen;
    for (engine::Node* child : node->getChildren()) {
        if (Screen* found = findIn<Screen>(child)) return found;
    }
    return nullptr;
}

class MyLevelsLayerTest : public test::ProgressScreenTest {
protected:
    static std::string dataFolder() { return engine::KeyValueStore::getInstance().getDataFolder(); }
    static fs::path packFolder() { return fs::path(dataFolder()) / PlayerPack::FOLDER; }
    /// The fixture level in the pack as `name`, with its winning proof when `beaten`.
    static void putLevel(const std::string& name, bool beaten) {
        // Harmless when the folder exists, so a test may put several levels.
        fs::create_directories(packFolder());
        // The unnamed stream closes at the end of the statement, so the file is complete before a
        // screen reads it.
        std::ofstream(packFolder() / (name + ".json")) << ::test::fixtureText("mylevels/ring-road.json");
        if (beaten) std::ofstream(packFolder() / (name + ".proof")) << ::test::fixtureText("mylevels/ring-road.proof");
    }
    // The local reference keeps the screen alive until the scene holds it. The pointer returned is
    // good only while the screen stays in the scene; a test that may see it leave takes a
    // reference of its own.
    MyLevelsLayer* open() {
        engine::RefPtr<MyLevelsLayer> screen = MyLevelsLayer::createFor(dataFolder());
        stage.scene->addChild(screen.get());
        stage.frames(0.5f);
        return screen.get();
    }
    /// The text of the message the screen shows now, or "" without one.
    static std::string message(MyLevelsLayer& screen) {
        InformationWindow* information = findIn<InformationWindow>(&screen);
        // A window without a text label gives "" too.
        return information && information->getTextLabel() ? information->getTextLabel()->getString() : "";
    }
    static std::string text(const char* key) { return Loc::I18N::getInstance()[Loc::I18N::COMMON].get(key); }
};

TEST_F(MyLevelsLayerTest, ShowsEachLevelAsBeatenOnlyWhenItsProofWinsIt) {
    putLevel("a-beaten-one", true);
    putLevel("an-unbeaten-one", false);
    MyLevelsLayer* screen = open();
    ASSERT_EQ(screen->getRows().size(), 2u);
    const MyLevelsRow& beaten = *screen->getRows()[0];
    const MyLevelsRow& unbeaten = *screen->getRows()[1];
    // The name comes from the file's name: "a-beaten-one" turns into "A beaten one".
    EXPECT_EQ(beaten.getNameLabel()->getString(), "A beaten one");
    EXPECT_EQ(beaten.getStatusLabel(), nullptr) << "no result is stored before the level is played";
    EXPECT_EQ(unbeaten.getStatusLabel()->getString(), text("NotYetBeaten"));
    EXPECT_EQ(screen->getEmptyNote(), nullptr);
}

TEST_F(MyLevelsLayerTest, SaysWhatToDoWhenThereIsNoLevelAndStartsTheKeysOnNew) {
    MyLevelsLayer* screen = open();
    EXPECT_TRUE(screen->getRows().empty());
    ASSERT_NE(screen->getEmptyNote(), nullptr);
    EXPECT_EQ(screen->getEmptyNote()->getString(), text("MyLevelsEmpty"));
    // With no row to play, the focus has to begin on a button that is always of use.
    EXPECT_EQ(screen->getFocus()->getFocused(), screen->getNewButton());
}

TEST_F(MyLevelsLayerTest, KeysAloneReachEveryButtonAndPlayALevel) {
    putLevel("ring-road", true);
    MyLevelsLayer* screen = open();
    // Press and release go out together, and the frame after them lets the screen react before the
    // focus is read.
    auto press = [this](engine::KeyCode key) {
        engine::EventDispatcher& keys = engine::Director::getInstance().getEventDispatcher();
        keys.dispatchKey(key, true);
        keys.dispatchKey(key, false);
        stage.frame();
    };
    const MyLevelsRow& row = *screen->getRows()[0];
    // The first key shows where the focus is.
    press(engine::KeyCode::RIGHT_ARROW);
    // The first arrow moves nothing, so it takes a second one to get from New to Import.
    EXPECT_EQ(screen->getFocus()->getFocused(), screen->getNewButton());
    press(engine::KeyCode::RIGHT_ARROW);
    EXPECT_EQ(screen->getFocus()->getFocused(), screen->getImportButton());
    press(engine::KeyCode::DOWN_ARROW);
    // Down from Import lands on the row's last button, and the loop then walks left through the
    // others to Play.
    EXPECT_EQ(screen->getFocus()->getFocused(), row.getButton(Action::DELETE));
    for (Action toTheLeft : {Action::EXPORT, Action::EDIT, Action::PLAY}) {
        press(engine::KeyCode::LEFT_ARROW);
        EXPECT_EQ(screen->getFocus()->getFocused(), row.getButton(toTheLeft));
    }
    press(engine::KeyCode::ENTER);
    // The search starts at the scene, as the game need not be a child of this screen.
    EXPECT_NE(findIn<GameGraphLayer>(stage.scene), nullptr);
}

TEST_F(MyLevelsLayerTest, ExportsOnlyABeatenLevel) {
    putLevel("beaten", true);
    putLevel("unbeaten", false);
    MyLevelsLayer* screen = open();
    const fs::path shared = fs::path(dataFolder()) / PlayerPack::SHARED_FOLDER;

    // Row 1 is "unbeaten", as "beaten" is listed before it.
    screen->act(screen->getRowIds()[1], Action::EXPORT);
    stage.frames(0.3f);
    EXPECT_EQ(message(*screen), text("ExportNotBeaten"));
    EXPECT_FALSE(fs::exists(shared / ("unbeaten" + std::string(ShareFile::EXTENSION))));
    // The first message must be gone before the next export: message() reads the first window it
    // finds and would return the old text.
    test::RunningScene::tap(findIn<InformationWindow>(screen)->getOkButton());
    stage.frames(0.5f);

    screen->act(screen->getRowIds()[0], Action::EXPORT);
    stage.frames(0.3f);
    const fs::path file = shared / ("beaten" + std::string(ShareFile::EXTENSION));
    EXPECT_TRUE(fs::exists(file));
    // The message has to hold the full path, so that the player can find the file.
    EXPECT_NE(message(*screen).find(file.string()), std::string::npos) << message(*screen);
}

TEST_F(MyLevelsLayerTest, DeletesALevelOnlyAfterYes) {
    putLevel("doomed", false);
    MyLevelsLayer* screen = open();
    // No has to come first: it leaves the level in place for the second round, where Yes takes
    // away both the row and the file.
    for (const bool yes : {false, true}) {
        SCOPED_TRACE(yes ? "yes" : "no");
        screen->act(screen->getRowIds()[0], Action::DELETE);
        stage.frames(0.3f);
        ConfirmationWindow* question = findIn<ConfirmationWindow>(screen);
        ASSERT_NE(question, nullptr);
        test::RunningScene::tap(yes ? question->getYesButton() : question->getNoButton());
        stage.frames(0.5f);
        EXPECT_EQ(screen->getRows().size(), yes ? 0u : 1u);
        EXPECT_EQ(fs::exists(packFolder() / "doomed.json"), !yes);
    }
}

TEST_F(MyLevelsLayerTest, ImportsAChosenFileAndRefusesOneThatIsNotABeatenLevel) {
    const fs::path shared = fs::path(dataFolder()) / PlayerPack::SHARED_FOLDER;
    fs::create_directories(shared);
    const std::string ext = ShareFile::EXTENSION;
    std::ofstream(shared / ("good" + ext))
        << ShareFile{"Good one", ::test::fixtureText("mylevels/ring-road.json"), ::test::fixtureText("mylevels/ring-road.proof")}
               .toText();
    // This file holds the same level as the good one and differs in its name and its proof, so the
    // refusal further down rests on the proof.
    std::ofstream(shared / ("idle" + ext))
        << ShareFile{"Idle", ::test::fixtureText("mylevels/ring-road.json"), "level 6b013e7d1c848522\n"}.toText();
    MyLevelsLayer* screen = open();
    test::RunningScene::tap(screen->getImportButton());
    stage.frames(0.5f);
    ImportLevelLayer* chooser = findIn<ImportLevelLayer>(screen);
    ASSERT_NE(chooser, nullptr);
    // Both files are offered; the proof is judged only once a file is chosen.
    ASSERT_EQ(chooser->getFileButtons().size(), 2u);

    // Index 1 is "idle", listed after "good".
    test::RunningScene::tap(chooser->getFileButtons()[1]);
    stage.frames(0.5f);
    EXPECT_EQ(message(*screen), text("ImportRefused"));
    EXPECT_TRUE(screen->getRows().empty());
    test::RunningScene::tap(findIn<InformationWindow>(screen)->getOkButton());
    stage.frames(0.5f);

    // The good file is imported by a direct call with its path, not through the chooser.
    screen->importFile((shared / ("good" + ext)).string());
    stage.frames(0.3f);
    ASSERT_EQ(screen->getRows().size(), 1u);
    EXPECT_EQ(screen->getRows()[0]->getNameLabel()->getString(), "Good one");
    EXPECT_EQ(screen->getRows()[0]->getStatusLabel(), nullptr) << "beaten: its proof came along";
}

TEST_F(MyLevelsLayerTest, NamesTheSharedFolderWhenThereIsNothingToImport) {
    MyLevelsLayer* screen = open();
    test::RunningScene::tap(screen->getImportButton());
    stage.frames(0.5f);
    ImportLevelLayer* chooser = findIn<ImportLevelLayer>(screen);
    ASSERT_NE(chooser, nullptr);
    ASSERT_NE(chooser->getNote(), nullptr);
    // The note must spell out the folder's whole path, where the player has to put the files.
    EXPECT_NE(chooser->getNote()->getString().find((fs::path(dataFolder()) / PlayerPack::SHARED_FOLDER).string()),
              std::string::npos);
}

TEST_F(MyLevelsLayerTest, NewAndEditOpenTheEditorOverTheMenuAndANewLevelJoinsOnlyOnceSaved) {
    putLevel("ring-road", true);
    MyLevelsLayer* screen = open();
    struct Case {
        const char* name;
        std::function<void()> open;
        bool save;
        std::size_t rows;
    };
    // The cases share one pack and build on each other, so their order matters. One level is there
    // at the start; the unsaved one leaves 1 row, the saved one makes 2, and editing the first
    // level keeps 2.
    const Case cases[] = {
        {"a new level left unsaved", [screen] { test::RunningScene::tap(screen->getNewButton()); }, false, 1},
        {"a new level saved", [screen] { test::RunningScene::tap(screen->getNewButton()); }, true, 2},
        {"a level edited", [screen] { screen->act(screen->getRowIds()[0], Action::EDIT); }, true, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.open();
        stage.frame();
        EditorLayer* editor = findIn<EditorLayer>(stage.scene);
        ASSERT_NE(editor, nullptr);
        if (c.save) {
            // The editor's own status line explains a failed save.
            ASSERT_TRUE(editor->save()) << editor->getStatus();
        }
        editor->close();
        stage.frames(0.2f);
        EXPECT_EQ(findIn<EditorLayer>(stage.scene), nullptr);
        EXPECT_EQ(screen->getRows().size(), c.rows);
    }
    // The level left unsaved used up no number: the one saved after it is the second level and is
    // named with 2.
    EXPECT_EQ(screen->getRows()[1]->getNameLabel()->getString(),
              Loc::I18N::getInstance()[Loc::I18N::COMMON].format("NewLevelName", 2));
}

TEST_F(MyLevelsLayerTest, TheBackKeyThatClosesTheEditorIsTheEditorsToItsRelease) {
    // The back key that no screen takes asks whether to quit, as the game's scene does.
    auto* lastResort = engine::EventListenerKeyboard::create();
    // It acts on the release, so a release that slips past the screens shows up as a quit
    // question.
    lastResort->onKeyReleased = [this](engine::KeyCode key, engine::Event*) {
        if (key == engine::KeyCode::ESCAPE) QuitQuestion::ask(stage.scene);
    };
    engine::EventDispatcher& keys = engine::Director::getInstance().getEventDispatcher();
    keys.addEventListenerWithSceneGraphPriority(lastResort, stage.scene);
    // Held, as the screen may take itself away at the end.
    engine::RefPtr<MyLevelsLayer> screen(open());
    test::RunningScene::tap(screen->getNewButton());
    stage.frame();
    ASSERT_NE(findIn<EditorLayer>(stage.scene), nullptr);

    // Press and release are sent apart, with frames between them. By the time the release arrives
    // the editor is gone, and neither "My levels" nor the listener above may take it for a back
    // key of its own.
    keys.dispatchKey(engine::KeyCode::ESCAPE, true);
    stage.frames(0.2f);
    ASSERT_EQ(findIn<EditorLayer>(stage.scene), nullptr) << "the key closes the editor as it goes down";
    keys.dispatchKey(engine::KeyCode::ESCAPE, false);
    stage.frames(0.5f);
    EXPECT_EQ(stage.scene->getChildByName(QuitQuestion::NODE_NAME), nullptr);
    EXPECT_NE(screen->getParent(), nullptr);
    EXPECT_FALSE(screen->isHiding()) << "My levels stays";

    // The next back key is the screen's own again: it closes it.
    keys.dispatchKey(engine::KeyCode::ESCAPE, true);
    keys.dispatchKey(engine::KeyCode::ESCAPE, false);
    // Checked without running a frame: the screen starts to hide during the key's dispatch.
    EXPECT_TRUE(screen->isHiding());
}

/// A level made on one computer, shared, and won on another from "My levels".
TEST_F(MyLevelsLayerTest, ALevelExportedOnOneDataFolderIsImportedOnAnotherAndWonThere) {
    putLevel("ring-road", true);
    std::string exported;
    {
        // The block ends the first player's pack before the data folder is switched.
        PlayerPack first = PlayerPack::open(dataFolder());
        engine::Result<std::string> written = first.exportLevel(first.getPack().getLevels().begin()->first,
                                                                (fs::path(dataFolder()) / PlayerPack::SHARED_FOLDER).string());
        ASSERT_TRUE(written) << written.error();
        exported = *written;
    }
    testing::TestFolder other("tavrino-other-player");
    // From here on dataFolder() names the second player's folder, so open() shows that player's
    // levels and not the first one's.
    ASSERT_TRUE(engine::KeyValueStore::setDataDirectory(other.path().string()).ok());
    fs::create_directories(other / PlayerPack::SHARED_FOLDER);
    fs::copy_file(exported, other / PlayerPack::SHARED_FOLDER / fs::path(exported).filename());

    MyLevelsLayer* screen = open();
    test::RunningScene::tap(screen->getImportButton());
    stage.frames(0.5f);
    ImportLevelLayer* chooser = findIn<ImportLevelLayer>(screen);
    ASSERT_NE(chooser, nullptr);
    ASSERT_EQ(chooser->getFileButtons().size(), 1u);
    test::RunningScene::tap(chooser->getFileButtons()[0]);
    stage.frames(0.5f);
    ASSERT_EQ(screen->getRows().size(), 1u);
    // A successful import reports in a window as well, which has to be closed before the row can
    // be tapped.
    test::RunningScene::tap(findIn<InformationWindow>(screen)->getOkButton());
    stage.frames(0.5f);

    test::RunningScene::tap(screen->getRows()[0]->getButton(Action::PLAY));
    GameGraphLayer* game = findIn<GameGraphLayer>(stage.scene);
    ASSERT_NE(game, nullptr);
    engine::EventDispatcher& keys = engine::Director::getInstance().getEventDispatcher();
    keys.dispatchKey(engine::KeyCode::RIGHT_ARROW, true);
    // The key stays down for the whole run. The limit of 600 frames makes a level that never ends
    // fail the check below instead of hanging the test.
    for (int frame = 0; frame < 600 && game->getPhase() != GameGraphLayer::Phase::ENDED; ++frame) stage.frame();
    keys.dispatchKey(engine::KeyCode::RIGHT_ARROW, false);
    ASSERT_EQ(game->getPhase(), GameGraphLayer::Phase::ENDED);

    // A newly opened screen has to read the result from what was stored, not from what the first
    // screen remembers.
    MyLevelsLayer* again = open();
    ASSERT_EQ(again->getRows().size(), 1u);
    EXPECT_EQ(again->getRows()[0]->getShownStars(), 3);
    ASSERT_NE(again->getRows()[0]->getStatusLabel(), nullptr);
    EXPECT_EQ(again->getRows()[0]->getStatusLabel()->getString(),
              Loc::I18N::getInstance()[Loc::I18N::COMMON].format("HighScoreFormat", 2500));
    // The other player's store goes before their folder does.
    engine::KeyValueStore::getInstance().close();
}

}  // namespace
}  // namespace Tavrino
