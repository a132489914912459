/*
 * Checks the dialogs that ask for an answer, ConfirmationWindow with Yes and No and
 * InformationWindow with a single OK. An answer comes from a button, a key or a tap on the dimmer
 * beside the window. The first one marks the dialog as answered, then runs the success handler if
 * it was a Yes or OK, and after that the window slides away and the dialog removes itself. Further
 * answers during the slide have to be ignored. Tests that look at a dialog after it has closed
 * hold a RefPtr to it, as its parent lets go of it.
 */
#include "shell/ui/ModalDialog.h"

#include <gtest/gtest.h>

#include "engine/base/EventDispatcher.h"
#include "engine/core/RefPtr.h"
#include "engine/scene/Layer.h"
#include "engine/ui/Text.h"
#include "shell/ui/AbstractWindow.h"
#include "shell/ui/CommonBackground.h"
#include "shell/ui/CommonButton.h"
#include "shell/ui/ConfirmationWindow.h"
#include "shell/ui/InformationWindow.h"
#include "shell/ui/TTUSizing.h"
#include "tests/shell/ui/support/WindowTestSupport.h"

namespace Tavrino {
namespace {

using engine::RefPtr;
using engine::Vec2;

class ModalDialogTest : public ::testing::Test {
protected:
    void SetUp() override { test::loadGameTexts(); }

    /// A confirmation on a screen of its own, with a handler that counts its calls and notes
    /// whether the dialog had already begun to close.
    ConfirmationWindow* confirm() {
        // The handler captures the dialog as a plain pointer: a RefPtr kept in the dialog's own
        // handler would hold the dialog alive for good.
        auto* dialog = ConfirmationWindow::create();
        dialog->setText("Buy this skin for 250?");
        dialog->setSuccessHandler([this, dialog] {
            ++successes;
            closedBeforeHandler = dialog->isAnswered();
        });
        owner->addChild(dialog);
        return dialog;
    }

    test::RunningScene stage;
    // Declared after the stage because its initializer adds the layer to the stage's scene.
    // Members are destroyed in reverse order, so this reference is also dropped before the stage
    // goes.
    RefPtr<engine::Layer> owner = [this] {
        engine::Layer* layer = engine::Layer::create();
        stage.scene->addChild(layer);
        return layer;
    }();
    int successes = 0;
    bool closedBeforeHandler = false;
};

TEST_F(ModalDialogTest, ShowsItsTextInAWindowInTheMiddleAtOnce) {
    ConfirmationWindow* dialog = confirm();
    const engine::Size size = dialog->getContentSize();
    // Checked before any frame has passed, so the window must stand in its place from the
    // beginning. The button positions below are in the window's units: the middle of 600 is 300,
    // with the two buttons 90 to either side.
    EXPECT_EQ(dialog->getWindow()->getPosition(), Vec2(size.width / 2, size.height / 2));
    EXPECT_EQ(dialog->getWindow()->getContentSize(), engine::Size(600, 250));
    EXPECT_FLOAT_EQ(dialog->getWindow()->getScale(), TTU::getInterfaceScale());
    EXPECT_EQ(dialog->getTextLabel()->getString(), "Buy this skin for 250?");
    EXPECT_EQ(dialog->getYesButton()->getPosition(), Vec2(300 - 90, 60));
    EXPECT_EQ(dialog->getNoButton()->getPosition(), Vec2(300 + 90, 60));
    stage.frames(0.25f);
    // The dimmer, unlike the window, fades in, so it is looked at after a quarter of a second.
    EXPECT_EQ(dialog->getBackground()->getOpacity(), 128);
}

TEST_F(ModalDialogTest, EachAnswerClosesTheDialogAndOnlyYesRunsTheHandlerOnce) {
    struct Case {
        const char* answer;
        int successes;
    };
    // The count is the number of handler calls after all taps of the row. In "yes after no" the
    // first answer wins, so the later Yes adds nothing.
    const Case cases[] = {{"yes", 1}, {"yes twice", 1}, {"no", 0}, {"dimmer", 0}, {"yes after no", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        successes = 0;
        ConfirmationWindow* dialog = confirm();
        RefPtr<ConfirmationWindow> keep(dialog);
        // Made a std::string so that the comparisons below go by content and not by pointer.
        const std::string answer = c.answer;
        if (answer == "yes" || answer == "yes twice") stage.tap(dialog->getYesButton());
        if (answer == "yes twice") stage.tap(dialog->getYesButton());
        if (answer == "no" || answer == "yes after no") stage.tap(dialog->getNoButton());
        if (answer == "yes after no") stage.tap(dialog->getYesButton());
        if (answer == "dimmer") stage.tapAt(test::besideTheWindow());
        EXPECT_TRUE(dialog->isAnswered());
        stage.frames(0.15f);
        // A click on the button as it slides away changes nothing either.
        stage.tap(dialog->getYesButton());
        EXPECT_EQ(successes, c.successes);
        stage.frames(0.2f);
        EXPECT_EQ(dialog->getParent(), nullptr) << "removed itself";
    }
}

TEST_F(ModalDialogTest, YesClosesTheDialogBeforeTheHandlerRuns) {
    ConfirmationWindow* dialog = confirm();
    stage.tap(dialog->getYesButton());
    // Without this check the next one could mislead, since the flag is written only inside the
    // handler.
    EXPECT_EQ(successes, 1);
    EXPECT_TRUE(closedBeforeHandler);
}

TEST_F(ModalDialogTest, YesWithoutHandlerOnlyCloses) {
    auto* dialog = ConfirmationWindow::create();
    RefPtr<ConfirmationWindow> keep(dialog);
    owner->addChild(dialog);
    stage.tap(dialog->getYesButton());
    stage.frames(0.35f);
    EXPECT_EQ(dialog->getParent(), nullptr);
}

TEST_F(ModalDialogTest, HandlerMayRemoveTheScreenThatHoldsTheDialog) {
    // Only the scene holds the screen and the screen the dialog: removing the screen from
    // within "Yes" frees both while the click is still being handled.
    ConfirmationWindow* dialog = ConfirmationWindow::create();
    // The handler belongs to the dialog that it frees, and it still uses its captured this after
    // the removal. The dialog therefore has to keep the handler, and itself, alive until the call
    // returns. Dropping the owner reference is needed too, otherwise the fixture would hold the
    // screen and nothing would be freed.
    dialog->setSuccessHandler([this] {
        owner->removeFromParent();
        owner.reset();
        // The handler itself still runs on.
        ++successes;
    });
    owner->addChild(dialog);
    // Nothing waits in the autorelease pool any more.
    stage.frame();
    stage.tap(dialog->getYesButton());
    EXPECT_EQ(successes, 1);
    stage.frames(0.5f);
    // Only the scene is looked at now, because the dialog pointer may no longer be valid.
    EXPECT_EQ(stage.scene->getChildrenCount(), 0u);
}

TEST_F(ModalDialogTest, InformationHasOneOkThatRunsTheHandlerAndTheDimmerDoesNot) {
    // The second tap on OK has to be ignored, so the count stays at 1. The dimmer closes the
    // dialog as well but leaves the count at 0.
    for (bool viaOk : {true, false}) {
        SCOPED_TRACE(viaOk ? "ok" : "dimmer");
        int calls = 0;
        auto* dialog = InformationWindow::create();
        RefPtr<InformationWindow> keep(dialog);
        dialog->setSuccessHandler([&calls] { ++calls; });
        owner->addChild(dialog);
        EXPECT_EQ(dialog->getOkButton()->getPosition(), Vec2(300, 60));
        if (viaOk) {
            stage.tap(dialog->getOkButton());
            stage.tap(dialog->getOkButton());
        } else {
            stage.tapAt(test::besideTheWindow());
        }
        stage.frames(0.35f);
        EXPECT_EQ(calls, viaOk ? 1 : 0);
        EXPECT_EQ(dialog->getParent(), nullptr);
    }
}

TEST_F(ModalDialogTest, KeysAnswerTooAndStillOnlyOnce) {
    engine::EventDispatcher& keys = engine::Director::getInstance().getEventDispatcher();
    // Sends a key as down and up, so that each press is complete before the next begins.
    auto press = [&keys](engine::KeyCode key) {
        keys.dispatchKey(key, true);
        keys.dispatchKey(key, false);
    };
    struct Case {
        std::vector<engine::KeyCode> keys;
        int successes;
    };
    // In pointer mode the first ENTER or TAB only shows the focus, which starts on Yes, and the
    // next key acts. The right arrow moves on to No. ESCAPE answers at once without running the
    // handler, and the ENTER after it comes too late.
    const Case cases[] = {
        {{engine::KeyCode::ENTER, engine::KeyCode::ENTER, engine::KeyCode::ENTER}, 1},  // reveal, Yes, ignored
        {{engine::KeyCode::ENTER, engine::KeyCode::RIGHT_ARROW, engine::KeyCode::ENTER}, 0},  // No
        {{engine::KeyCode::ESCAPE, engine::KeyCode::ENTER}, 0},
        {{engine::KeyCode::TAB, engine::KeyCode::BUTTON_A}, 1},
    };
    for (const Case& c : cases) {
        successes = 0;
        // Repeated for every row, because the keys of the row before leave the focus showing, and
        // then the first ENTER would answer at once. It comes before the dialog is made, so the
        // tap can't count as an answer on its dimmer.
        stage.tapAt(Vec2(-10, -10));  // the player used the mouse before
        ConfirmationWindow* dialog = confirm();
        RefPtr<ConfirmationWindow> keep(dialog);
        for (engine::KeyCode key : c.keys) press(key);
        EXPECT_EQ(successes, c.successes);
        EXPECT_TRUE(dialog->isAnswered());
        stage.frames(0.35f);
        EXPECT_EQ(dialog->getParent(), nullptr);
    }
}

TEST_F(ModalDialogTest, StaysInTheMiddleOfAResizedScreen) {
    ConfirmationWindow* dialog = confirm();
    // Lets the opening fade finish, so the resize meets a dialog at rest. Window and dimmer must
    // then follow the new visible size without being created again.
    stage.frames(0.25f);
    engine::Director::getInstance().setSurfaceSize(engine::Size(1080, 1920));
    const engine::Size upright = engine::Director::getInstance().getVisibleSize();
    EXPECT_EQ(dialog->getWindow()->getPosition(), Vec2(upright.width / 2, upright.height / 2));
    EXPECT_EQ(dialog->getBackground()->getContentSize(), upright);
}

}  // namespace
}  // namespace Tavrino
