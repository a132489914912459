/*
 * Drives the synchronisation screen against a platform that writes down requests instead of
 * carrying them out. SetUp opens the screen in a running scene and waits until it has slid in. A
 * tap on save or restore then puts a confirmation window among the screen's children, and only a
 * "yes" there lets the request through to the platform. The tests follow this path by looking at
 * the children and at the recorded list.
 */
#include "shell/ui/SynchronizationLayer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/EventDispatcher.h"
#include "engine/core/RefPtr.h"
#include "engine/ui/Text.h"
#include "services/PlatformDelegate.h"
#include "shell/ui/AbstractWindow.h"
#include "shell/ui/CommonButton.h"
#include "shell/ui/ConfirmationWindow.h"
#include "tests/shell/ui/support/WindowTestSupport.h"

namespace Tavrino {
namespace {

using engine::Vec2;

/// A platform that only notes the synchronisation requests it gets.
class RecordingPlatform : public PlatformDelegate {
public:
    void init() override {}
    void showInterstitialAds() override {}
    bool isRewardedVideoSupported() override { return false; }
    void setRewardedVideoListener(RewardedVideoListener*) override {}
    RewardedVideoListener* getRewardedVideoListener() const override { return nullptr; }
    void showRewardedVideo() override {}
    void hasRewardedVideo() override {}
    bool isSynchronizationSupported() override { return true; }
    bool hasPlatformSynchronizationUI() override { return false; }
    void synchronizationPerformSave() override { requests.push_back("save"); }
    void synchronizationPerformRestore() override { requests.push_back("restore"); }
    void setSynchronizationListener(SynchronizationListener*) override {}
    void beginSynchronizationProcess() override {}
    bool hasPlatformAchievementUI() override { return false; }
    void showPlatformAchievementUI() override {}
    void unlockAchievement(Achievement*) override {}
    void executeDefaultEscapeKeyAction() override {}

    // Kept in the order of the calls, so comparing the whole list also catches a doubled or a
    // wrong request.
    std::vector<std::string> requests;
};

class SynchronizationLayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The texts are loaded before the screen is made, so that its labels can find them.
        test::loadGameTexts();
        screen = SynchronizationLayer::createFor(platform);
        stage.scene->addChild(screen.get());
        // The slide-in takes 0.2 seconds; after 0.3 the window rests at its place and its buttons
        // can be tapped.
        stage.frames(0.3f);
    }
    // Finds the open confirmation window by its type among the screen's direct children. Null
    // means that no question is open, which is also how the tests see that an answered one has
    // gone.
    ConfirmationWindow* question() const {
        for (engine::Node* child : screen->getChildren()) {
            if (auto* found = dynamic_cast<ConfirmationWindow*>(child)) return found;
        }
        return nullptr;
    }
    // Expected texts come from the loaded bundle, so a new wording in the data does not break the
    // tests.
    static std::string common(const char* key) { return Loc::I18N::getInstance()[Loc::I18N::COMMON].get(key); }

    // The screen is made for this platform, so the platform is declared first and outlives it:
    // members are destroyed in reverse order, the screen, then the stage, then the platform.
    RecordingPlatform platform;
    test::RunningScene stage;
    engine::RefPtr<SynchronizationLayer> screen;
};

TEST_F(SynchronizationLayerTest, ShowsRestoreBelowSave) {
    EXPECT_EQ(screen->getWindow()->getContentSize(), engine::Size(510, 400));
    EXPECT_EQ(screen->getWindow()->getHeader()->getString(), common("Synchronization"));
    // Both buttons are centred in the window, 255 being half of 510. The y axis points up, so
    // restore at 100 lies below save at 210.
    EXPECT_EQ(screen->getRestoreButton()->getPosition(), Vec2(255, 100));
    EXPECT_EQ(screen->getRestoreButton()->getRealContentSize(), engine::Size(360, 92));
    EXPECT_EQ(screen->getSaveButton()->getPosition(), Vec2(255, 210));
    EXPECT_EQ(screen->getSaveButton()->getRealContentSize(), engine::Size(360, 84));
}

TEST_F(SynchronizationLayerTest, EachRequestGoesOutOnlyAfterItsConfirmation) {
    struct Case {
        bool save;
        const char* answer;  ///< "yes", "no" or "beside"
        std::vector<std::string> requests;
    };
    // Each button is confirmed once. The two ways to decline are split between them: "no" after
    // save and a tap beside the window after restore, both leaving the list empty.
    const Case cases[] = {
        {true, "yes", {"save"}},      {false, "yes", {"restore"}}, {true, "no", {}},
        {false, "beside", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.save ? "save " : "restore ") + c.answer);
        // One platform and one screen serve all the cases, so the requests of the case before have
        // to go.
        platform.requests.clear();
        stage.tap(c.save ? screen->getSaveButton() : screen->getRestoreButton());
        ConfirmationWindow* asked = question();
        ASSERT_NE(asked, nullptr);
        EXPECT_EQ(asked->getTextLabel()->getString(), common(c.save ? "SaveConfirmation" : "RestoreConfirmation"));
        // As a std::string the answer is compared by its text; two char pointers would be compared
        // by address.
        const std::string answer = c.answer;
        if (answer == "yes") stage.tap(asked->getYesButton());
        if (answer == "no") stage.tap(asked->getNoButton());
        if (answer == "beside") stage.tapAt(test::besideTheWindow());
        // The question needs 0.3 seconds to slide out and remove itself; before that question()
        // would still find it.
        stage.frames(0.35f);
        EXPECT_EQ(platform.requests, c.requests);
        EXPECT_EQ(question(), nullptr);
        EXPECT_EQ(screen->getParent(), stage.scene) << "the screen stays open";
    }
}

TEST_F(SynchronizationLayerTest, BackKeyClosesTheQuestionFirstAndThenTheScreen) {
    engine::EventDispatcher& keys = engine::Director::getInstance().getEventDispatcher();
    // Press and release follow each other without a frame between them, as one short key stroke.
    auto back = [&keys] {
        keys.dispatchKey(engine::KeyCode::ESCAPE, true);
        keys.dispatchKey(engine::KeyCode::ESCAPE, false);
    };
    stage.tap(screen->getSaveButton());
    ConfirmationWindow* asked = question();
    ASSERT_NE(asked, nullptr);
    back();
    // Checked before a frame runs: the question takes the key at once, and the same key must not
    // reach the screen under it.
    EXPECT_TRUE(asked->isAnswered());
    EXPECT_FALSE(screen->isHiding());
    // Once the question has left, the next back key is the screen's own.
    stage.frames(0.35f);
    EXPECT_EQ(question(), nullptr);
    EXPECT_TRUE(platform.requests.empty());
    back();
    EXPECT_TRUE(screen->isHiding());
}

}  // namespace
}  // namespace Tavrino
