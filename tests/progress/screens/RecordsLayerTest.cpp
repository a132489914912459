/*
 * Opens the records screen over a store of real best runs and checks its rows, its buttons, the
 * file it exports and its drawn picture. keepBestRun() plays a level's replay to learn its step
 * count and stores the two together; tests that want records do this before open(). The actions
 * handed to the screen only write down the level and run they were called with, so a test can tell
 * which button led where, and when.
 */
#include "progress/screens/RecordsLayer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <fmt/format.h>

#include "engine/base/Director.h"
#include "engine/core/RefPtr.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/Text.h"
#include "presentation/BackgroundLayer.h"
#include "progress/GameProcessManager.h"
#include "progress/PackInfo.h"
#include "progress/RunExport.h"
#include "progress/screens/RecordRow.h"
#include "shell/ui/AbstractListWindow.h"
#include "shell/ui/CommonButton.h"
#include "shell/ui/InformationWindow.h"
#include "simulation/HeadlessRun.h"
#include "simulation/LevelData.h"
#include "tests/progress/screens/support/ScreenTestSupport.h"
#include "tests/support/FixtureText.h"
#include "tests/support/OffscreenWindow.h"
#include "tests/support/ReferenceImage.h"

namespace Tavrino {
namespace {

/// 2027-01-03 at noon UTC: the same day in every time zone a test machine has.
constexpr std::int64_t WON_AT = 1798977600;

/// The records screen of the base pack over a store holding the first two levels' best runs,
/// won with their committed replays.
class RecordsScreenTest : public test::ProgressScreenTest {
protected:
    void SetUp() override {
        ProgressScreenTest::SetUp();
        pack = GameProcessManager::getInstance().loadPackSpec("data/levels/brastelin.standard");
        // A fatal failure in SetUp keeps the test body from running, so the tests can use the pack
        // without checking it again.
        ASSERT_NE(pack, nullptr);
        pack->getLevel(2)->setOpened(true);
    }

    /// Keeps the level's committed replay as its best run, in the time it takes.
    void keepBestRun(int id, const std::string& replayName) {
        engine::Result<Replay> replay = Replay::fromText(::test::fixtureText("../replays/brastelin.standard/" + replayName));
        // An assertion in a helper ends only the helper, not the test that called it; the test
        // then goes on without this record.
        ASSERT_TRUE(replay) << replay.error();
        engine::RefPtr<LevelData> level(pack->getLevelDataForId(id));
        ASSERT_TRUE(level);
        BestRuns::Run run;
        // The step count comes from playing the replay rather than from a written number, so the
        // stored time belongs to the stored run.
        run.steps = HeadlessRun::play(*level, &*replay, {}).steps;
        run.replay = replay->toText();
        run.madeAt = WON_AT;
        ASSERT_TRUE(BestRuns::keepIfFaster(*pack->getLevel(id), BestRuns::Kind::UNASSISTED, run));
    }
    void keepBothRuns() {
        keepBestRun(1, "first-roll.replay");
        keepBestRun(2, "ring-road.replay");
    }

    RecordsLayer* open() {
        RecordsLayer::Actions actions;
        actions.race = [this](int id) { raced = id; };
        actions.watch = [this](int id, const Replay& run) {
            watched = id;
            // The run arrives by reference, so its text is copied out for a comparison that
            // happens after the call has ended.
            watchedRun = run.toText();
        };
        screen = RecordsLayer::create(*pack, std::move(actions));
        stage.scene->addChild(screen.get());
        stage.frames(0.4f);
        return screen.get();
    }

    engine::RefPtr<PackInfo> pack;
    engine::RefPtr<RecordsLayer> screen;
    // 0 stands for an action that has not been called; the levels used here have the ids 1 and 2.
    int raced = 0;
    int watched = 0;
    std::string watchedRun;
};

TEST_F(RecordsScreenTest, ShowsARowForEachRecordWithItsTimeDateAndKind) {
    keepBothRuns();
    open();
    ASSERT_EQ(screen->getRows().size(), 2u);
    EXPECT_EQ(screen->getEmptyNote(), nullptr);
    const RecordRow& first = *screen->getRows()[0];
    EXPECT_EQ(first.getTitle()->getString(), "Level 1: First Roll");
    EXPECT_EQ(first.getKind()->getString(), "Without help");
    EXPECT_EQ(first.getDetails()->getString(), "Best time 23.25 · set on 2027-01-03");
    ASSERT_NE(first.getMakersTime(), nullptr) << "the base pack's levels have a maker's time";
    EXPECT_EQ(screen->getListWindow()->getHeader()->getString(), "Records");
}

TEST_F(RecordsScreenTest, SaysSoWhenThereIsNoRecord) {
    open();
    EXPECT_TRUE(screen->getRows().empty());
    ASSERT_NE(screen->getEmptyNote(), nullptr);
    EXPECT_EQ(screen->getEmptyNote()->getString(), "No records yet. Win a level to set your first best time.");
}

TEST_F(RecordsScreenTest, DatesARunKeptBeforeDatesWereNoted) {
    BestRuns::Run run;
    // 754 steps at 60 a second are 12.566 s; the text cuts this to 12.56 where rounding would give
    // 12.57. madeAt is left unset, and the date part is then missing.
    run.steps = 754;
    EXPECT_EQ(RecordRow::detailsOf(run), "Best time 12.56");
}

TEST_F(RecordsScreenTest, RacesOrWatchesTheRowsRunOnceTheScreenHasGone) {
    keepBothRuns();
    struct Case {
        RecordRow::Action action;
        int raced, watched;
    };
    // Each case gives the ids expected in raced and watched: the second row is level 2, and the
    // action that was not chosen must stay at 0.
    for (const Case& c : {Case{RecordRow::RACE, 2, 0}, Case{RecordRow::WATCH, 0, 2}}) {
        SCOPED_TRACE(c.action);
        // Both fields carry over from the turn before, so they are cleared or the sum checked
        // below would not start at 0.
        raced = watched = 0;
        open();
        test::RunningScene::tap(screen->getRows()[1]->getButton(c.action));
        EXPECT_EQ(raced + watched, 0) << "not before the screen has slid out";
        stage.frames(1.0f);
        EXPECT_EQ(screen->getParent(), nullptr);
        EXPECT_EQ(raced, c.raced);
        EXPECT_EQ(watched, c.watched);
    }
    // The screen is now the one from the last turn, the watch case, still held by the fixture
    // after it has left the scene.
    EXPECT_EQ(watchedRun, screen->getRecords()[1].replay.toText()) << "the row's own run";
}

TEST_F(RecordsScreenTest, ExportsTheRowsRunAndNamesTheFileOnScreen) {
    keepBothRuns();
    open();
    test::RunningScene::tap(screen->getRows()[0]->getButton(RecordRow::EXPORT));
    stage.frames(0.4f);
    // The note is found by its type among the screen's children; nullptr after the loop means that
    // none was opened.
    InformationWindow* note = nullptr;
    for (engine::Node* child : screen->getChildren()) {
        if (auto* found = dynamic_cast<InformationWindow*>(child)) note = found;
    }
    ASSERT_NE(note, nullptr);
    // The file name is made up of the pack, the level id and the kind of run, here level 1 without
    // help.
    const std::string path = (std::filesystem::path(*RunExport::exportsFolder()) / "brastelin.standard-1-unassisted.run").string();
    EXPECT_EQ(note->getTextLabel()->getString(), "Run saved as " + path);
    std::ifstream file(path);
    std::ostringstream text;
    text << file.rdbuf();
    // The same record is turned into text again, so the saved file has to match it to the last
    // character.
    EXPECT_EQ(text.str(), RunListing::runFileOf(*pack, screen->getRecords()[0]).toText());
}

TEST_F(RecordsScreenTest, TheKeysWalkEachRowsButtonsInReadingOrder) {
    keepBothRuns();
    open();
    const auto& order = screen->getFocus()->getWidgets();
    ASSERT_EQ(order.size(), 6u);
    // Two rows of three buttons make 6 places: i / 3 gives the row and i % 3 the action, so place
    // 4 is row 1, action 1. This needs the Action values to run from 0 in the order in which the
    // buttons are read.
    for (std::size_t i = 0; i < order.size(); ++i) {
        EXPECT_EQ(order[i].get(), screen->getRows()[i / 3]->getButton(static_cast<RecordRow::Action>(i % 3))) << i;
    }
}

/// The screen drawn over the menu's backdrop and compared with its reference picture.
class RecordsPictureTest : public RecordsScreenTest, public ::testing::WithParamInterface<engine::Size> {};

TEST_P(RecordsPictureTest, MatchesItsReferencePicture) {
    const engine::Size size = GetParam();
    testing::OffscreenWindow window(static_cast<int>(size.width), static_cast<int>(size.height));
    ASSERT_TRUE(window.isOpen());
    engine::Director::getInstance().setSurfaceSize(size);
    // Order -1 puts the backdrop behind the records screen, which is added later at the default
    // order.
    stage.scene->addChild(BackgroundLayer::create(), -1);
    keepBothRuns();
    open();
    stage.frame();
    // The size is part of the name, so each window size has a reference picture of its own.
    const std::string name = fmt::format("records-{}x{}.png", size.width, size.height);
    const std::string path = testing::temporaryImagePath(name);
    ASSERT_TRUE(window.save(path));
    testing::expectMatchesReference(path, name);
}

INSTANTIATE_TEST_SUITE_P(Windows, RecordsPictureTest, ::testing::Values(engine::Size(960, 540), engine::Size(1080, 1920)),
                         [](const ::testing::TestParamInfo<engine::Size>& info) {
                             // gtest allows only letters, digits and underscores in these names,
                             // hence the x between the sides; a fractional size would bring in a
                             // point.
                             return fmt::format("{}x{}", info.param.width, info.param.height);
                         });

}  // namespace
}  // namespace Tavrino
