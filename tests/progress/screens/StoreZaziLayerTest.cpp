/*
 * Drives the store screen with taps and key presses and compares what it shows with the balance,
 * the owned goods and the worn skin. A test typically sets the balance, calls open(), and then
 * works through the cells, perk rows and confirmation dialog of the shared `store`, so open() has
 * to come before the helpers that read it. Frames are run between steps to let the list, the
 * dialogs and the failure note move on. restartGame() reopens the store file and restores the
 * goods from it, which separates what was saved from what was merely in memory.
 */
#include "progress/screens/StoreZaziLayer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/base/Director.h"
#include "engine/base/EventDispatcher.h"
#include "engine/core/RefPtr.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/Text.h"
#include "progress/ZaziSkinImpl.h"
#include "progress/Magnifier.h"
#include "progress/PerkHolder.h"
#include "progress/UserDataHandler.h"
#include "progress/ZaziSkinHolder.h"
#include "progress/screens/StoreCellUIElementContainer.h"
#include "progress/screens/StoreWideUIElementContainer.h"
#include "shell/ui/AbstractListWindow.h"
#include "shell/ui/CommonButton.h"
#include "shell/ui/ConfirmationWindow.h"
#include "tests/progress/screens/support/ScreenTestSupport.h"

namespace Tavrino {
namespace {

using engine::RefPtr;
using engine::Size;
using engine::Vec2;

UserDataHandler& data() { return UserDataHandler::getInstance(); }

/// The store with the game's goods on a portrait screen, where the whole grid is in sight, on a
/// real store file.
class StoreTest : public test::ProgressScreenTest {
protected:
    // Replaces the 16:9 surface of the base class before open() creates a store, so the list is
    // laid out for the tall screen from the start.
    void SetUp() override {
        ProgressScreenTest::SetUp();
        engine::Director::getInstance().setSurfaceSize(Size(1080, 1920));
    }

    // Fills `store`, on which cellOf(), question() and buy() depend. The 0.3 s let the list arrive
    // at its rest position, which the first test checks.
    StoreZaziLayer* open() {
        store = StoreZaziLayer::create();
        stage.scene->addChild(store.get());
        stage.frames(0.3f);
        return store.get();
    }
    /// The cell of the skin named so.
    StoreCellUIElementContainer* cellOf(const std::string& name) {
        // Cells have no name to search by here, so the skin's index in the holder serves as the
        // index of its cell. That holds only while no skin is added after open(). The local
        // `skins` hides the base class's holder of the same name.
        const std::vector<ZaziSkin*> skins = ZaziSkinHolder::getInstance().getSkins();
        for (std::size_t i = 0; i < skins.size(); ++i) {
            if (skins[i]->getName() == name) return store->getSkinCells()[i];
        }
        return nullptr;
    }
    // Needs no open store. An unknown name gives null, which the callers here dereference without
    // a check, so they must pass a name from the catalogue.
    static ZaziSkin* skinNamed(const std::string& name) {
        for (ZaziSkin* skin : ZaziSkinHolder::getInstance().getSkins()) {
            if (skin->getName() == name) return skin;
        }
        return nullptr;
    }
    /// The confirmation the store shows, or null.
    ConfirmationWindow* question() const {
        // Returns the first dialog among the direct children. Tests run frames after answering one
        // before they expect null here.
        for (engine::Node* child : store->getChildren()) {
            if (auto* dialog = dynamic_cast<ConfirmationWindow*>(child)) return dialog;
        }
        return nullptr;
    }
    /// Taps the entry's button and answers the confirmation with "Yes" when one opens.
    void buy(engine::Node* button) {
        test::RunningScene::tap(button);
        // An entry the balance cannot pay opens no dialog, which counts as a failure here, so use
        // buy() only with enough money. The assertion leaves only this helper, and the calling
        // test continues.
        ConfirmationWindow* dialog = question();
        ASSERT_NE(dialog, nullptr) << "no confirmation";
        stage.frame();
        test::RunningScene::tap(dialog->getYesButton());
        // Gives the answered dialog time to go, so that a second buy() finds its own dialog and
        // not this one.
        stage.frames(0.4f);
    }
    /// The skin and perk records as the next start of the game restores them.
    void restartGame() {
        restart();
        // The skin objects live on through restart(), so a flag left over in memory could pass for
        // one read from the file. Closing the priced skins first means that an opened one
        // afterwards was really restored. Free skins keep their state.
        for (ZaziSkin* skin : ZaziSkinHolder::getInstance().getSkins()) {
            if (skin->getPrice() > 0) skin->setOpened(false);
        }
        ZaziSkinHolder::getInstance().restore();
        PerkHolder::getInstance().restore();
    }

    RefPtr<StoreZaziLayer> store;
};

// The shipped catalogue's "SandstoneZazi" costs 7500 and is not owned on a fresh install.
constexpr const char* SKIN = "SandstoneZazi";
constexpr int SKIN_PRICE = 7500;
constexpr int MAGNIFIER_PRICE = 5000;
// The first 5000 coins spent unlock "SmallSpendAchievement", which pays 1000.
constexpr int FIRST_SPENDING_REWARD = 1000;

TEST_F(StoreTest, ListsThePerksAboveAGridOfEverySkinThreeToARowWithTheWornOneTicked) {
    open();
    const std::vector<ZaziSkin*> skins = ZaziSkinHolder::getInstance().getSkins();
    ASSERT_EQ(store->getSkinCells().size(), skins.size());
    ASSERT_EQ(store->getPerkRows().size(), 1u);
    const float inner = store->getListWindow()->getInnerSize().height;
    // Rounds up to whole rows: 6 skins give 8 / 3 = 2 rows and 7 give 9 / 3 = 3. With 7 skins the
    // expected height is 150 + 90 + 3 * 250 = 990.
    const int rows = (static_cast<int>(skins.size()) + 2) / 3;
    EXPECT_FLOAT_EQ(inner, 150 + 90 + rows * 250);
    for (std::size_t i = 0; i < skins.size(); ++i) {
        SCOPED_TRACE(skins[i]->getName());
        StoreCellUIElementContainer* cell = store->getSkinCells()[i];
        // The remainder picks the column and the whole-number quotient the row. For i = 4 that is
        // column 1 of row 1: x = 55 + 200 = 255 and y = inner - 310 - 250, which is 430 when inner
        // is 990.
        EXPECT_EQ(cell->getPosition(), Vec2(55 + (i % 3) * 200.0f, inner - 80 - 150 - 80 - (i / 3) * 250.0f));
        EXPECT_EQ(cell->isOkIconEnabled(), skins[i] == ZaziSkinHolder::getInstance().getCurrentSkin());
        const bool worn = skins[i] == ZaziSkinHolder::getInstance().getCurrentSkin();
        // Worn is asked before opened, since a worn skin that is also opened must read "In use"
        // and not "Choose".
        EXPECT_EQ(cell->getButton()->getLabel()->getString(),
                  worn ? "In use" : skins[i]->getOpened() ? "Choose" : std::to_string(skins[i]->getPrice()));
    }
    // A fresh store file has no saved choice, and "BallZazi" is the skin expected to be worn then.
    EXPECT_EQ(store->getSelectedCell(), cellOf("BallZazi"));
    EXPECT_EQ(store->getPerkRows()[0]->getPosition(), Vec2(55, inner - 80));
    EXPECT_EQ(store->getPerkRows()[0]->getHeader()->getString(), "Magnifier (you have 3)");
    EXPECT_EQ(store->getListWindow()->getPosition(), store->getRestPosition());
}

TEST_F(StoreTest, BuyingASkinTakesItsPriceAndChoosingItIsTickedAndBothSurviveARestart) {
    data().setMoneyAmount(SKIN_PRICE);
    open();
    StoreCellUIElementContainer* cell = cellOf(SKIN);
    ASSERT_NE(cell, nullptr);
    buy(cell->getButton());
    // The price takes 7500 - 7500 = 0, and the reward for the first spending then adds 1000.
    EXPECT_EQ(data().getMoneyAmount(), FIRST_SPENDING_REWARD) << "the exact balance is enough";
    EXPECT_TRUE(skinNamed(SKIN)->getOpened());
    EXPECT_EQ(cell->getButton()->getLabel()->getString(), "Choose");
    EXPECT_FALSE(cell->isOkIconEnabled()) << "buying does not choose";
    EXPECT_EQ(ZaziSkinHolder::getInstance().getCurrentSkin()->getName(), "BallZazi");

    // Taken after the purchase, because the check below is about the button staying the same
    // across a choice, not across the purchase.
    CommonButton* button = cell->getButton();
    test::RunningScene::tap(button);
    EXPECT_EQ(question(), nullptr) << "choosing an owned skin asks nothing";
    EXPECT_TRUE(cell->isOkIconEnabled());
    EXPECT_EQ(cell->getButton(), button) << "the same button, so the focus stays on it";
    EXPECT_EQ(button->getLabel()->getString(), "In use");
    EXPECT_FALSE(cellOf("BallZazi")->isOkIconEnabled());
    EXPECT_EQ(cellOf("BallZazi")->getButton()->getLabel()->getString(), "Choose");
    EXPECT_EQ(data().getMoneyAmount(), FIRST_SPENDING_REWARD);

    // What a kill right now keeps is what the next start finds.
    EXPECT_EQ(flushedView().getStringForKey(ZaziSkinHolder::CURRENT_ZAZI_KEY, ""), SKIN);
    restartGame();
    EXPECT_EQ(data().getMoneyAmount(), FIRST_SPENDING_REWARD);
    EXPECT_TRUE(skinNamed(SKIN)->getOpened());
    EXPECT_EQ(ZaziSkinHolder::getInstance().getCurrentSkin()->getName(), SKIN);
}

TEST_F(StoreTest, ASkinTooDearChangesNothingAndShowsAPhraseAboutMissingMoneyThatFades) {
    // Short of the skin and of the magnifier.
    const int money = MAGNIFIER_PRICE - 1;
    // One coin short of the magnifier, 4999, is also short of the dearer skin, so both taps in
    // this test must fail.
    data().setMoneyAmount(money);
    open();
    StoreCellUIElementContainer* cell = cellOf(SKIN);
    test::RunningScene::tap(cell->getButton());
    EXPECT_EQ(question(), nullptr) << "no confirmation for what the money cannot pay";
    EXPECT_EQ(data().getMoneyAmount(), money);
    EXPECT_FALSE(skinNamed(SKIN)->getOpened());
    engine::Text* phrase = store->getFailureText();
    ASSERT_NE(phrase, nullptr);
    engine::Node* plate = store->getFailurePlate();
    const std::vector<std::string> phrases = {"Not enough coins yet!", "Your purse is a little light.",
                                              "A few more levels and it's yours!"};
    const std::string note = phrase->getString();
    const std::string shortBy = "\nCoins still needed: " + std::to_string(SKIN_PRICE - money);
    // Guards the subtractions below: with a shorter note the unsigned difference would wrap round
    // and substr() would throw instead of reporting a failed check.
    ASSERT_GT(note.size(), shortBy.size());
    // The skin lacks 7500 - 4999 = 2501 coins. This fixed ending is cut off first, because the
    // phrase before it may be any of the three.
    EXPECT_EQ(note.substr(note.size() - shortBy.size()), shortBy) << "the coins the skin still needs";
    const std::string said = note.substr(0, note.size() - shortBy.size());
    EXPECT_NE(std::find(phrases.begin(), phrases.end(), said), phrases.end()) << said;
    EXPECT_EQ(plate->getOpacity(), 255);

    // Time to read it, then it fades.
    stage.frames(CommonStoreLayer::FAILURE_WAIT_SECONDS - 0.1f);
    EXPECT_EQ(plate->getOpacity(), 255);
    // The earlier wait stopped 0.1 s short, so this one ends about 0.2 s into the fade, when the
    // plate must be dimmer.
    stage.frames(0.3f);
    EXPECT_LT(plate->getOpacity(), 255);
    // A second try while it fades starts it over on the same text, with the perk's shortfall.
    test::RunningScene::tap(store->getPerkRows()[0]->getButton());
    EXPECT_EQ(store->getFailureText(), phrase);
    EXPECT_EQ(plate->getOpacity(), 255);
    EXPECT_NE(phrase->getString().find("Coins still needed: 1"), std::string::npos) << phrase->getString();
    // The whole wait and fade are run again from the second tap, which shows that the restarted
    // note also goes away completely.
    stage.frames(CommonStoreLayer::FAILURE_WAIT_SECONDS + CommonStoreLayer::FAILURE_FADE_SECONDS + 0.1f);
    EXPECT_EQ(plate->getOpacity(), 0);

    restartGame();
    EXPECT_EQ(data().getMoneyAmount(), money);
    EXPECT_FALSE(skinNamed(SKIN)->getOpened());
}

TEST_F(StoreTest, TheMagnifierIsBoughtAgainAndAgainEachUseShownAndStored) {
    data().setMoneyAmount(12000);
    open();
    StoreWideUIElementContainer* row = store->getPerkRows()[0];
    buy(row->getButton());
    buy(row->getButton());
    // 12000 - 5000 + 1000 leaves 8000 after the first purchase, enough for the second, which
    // leaves 3000. The reward is counted once although 10000 coins are spent.
    const int left = 12000 - 2 * MAGNIFIER_PRICE + FIRST_SPENDING_REWARD;
    EXPECT_EQ(data().getMoneyAmount(), left);
    // The three magnifiers of a fresh start plus the two bought here.
    EXPECT_EQ(row->getHeader()->getString(), "Magnifier (you have 5)");
    restartGame();
    EXPECT_EQ(PerkHolder::getInstance().getPerks()[0]->getAmount(), 5);
    EXPECT_EQ(data().getMoneyAmount(), left);
}

TEST_F(StoreTest, EachPurchaseQuestionNamesItsKindOfGoodAndItsPrice) {
    data().setMoneyAmount(20000);
    open();
    struct Case {
        const char* name;
        engine::Node* button;
        std::string question;
    };
    // The buttons are collected before the loop, which works because every question is answered
    // "No" and the entries therefore stay as they are. The balance covers either price, so both
    // taps open a question.
    const Case cases[] = {
        {"a skin", cellOf(SKIN)->getButton(), "Buy this zazi for 7500 coins?"},
        {"a perk use", store->getPerkRows()[0]->getButton(), "Buy one for 5000 coins?"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::RunningScene::tap(c.button);
        ConfirmationWindow* dialog = question();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->getTextLabel()->getString(), c.question);
        stage.frame();
        test::RunningScene::tap(dialog->getNoButton());
        stage.frames(0.4f);
        // Stops the test if the dialog is still there, since the next round's question() would
        // otherwise find the old one.
        ASSERT_EQ(question(), nullptr);
    }
    EXPECT_EQ(data().getMoneyAmount(), 20000) << "nothing bought";
}

TEST_F(StoreTest, ADoubleClickOnYesPaysOnce) {
    data().setMoneyAmount(20000);
    open();
    test::RunningScene::tap(cellOf(SKIN)->getButton());
    ConfirmationWindow* dialog = question();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->getTextLabel()->getString(), "Buy this zazi for 7500 coins?");
    stage.frame();
    test::RunningScene::tap(dialog->getYesButton());
    // No frame runs between the two taps, so the second reaches the dialog before it has had time
    // to close.
    test::RunningScene::tap(dialog->getYesButton());
    stage.frames(0.4f);
    // One payment leaves 20000 - 7500 + 1000 = 13500, while a second would take another 7500.
    EXPECT_EQ(data().getMoneyAmount(), 20000 - SKIN_PRICE + FIRST_SPENDING_REWARD);
    EXPECT_EQ(question(), nullptr);
}

TEST_F(StoreTest, MoneyGoneBetweenTheQuestionAndYesBuysNothingAndShowsThePhrase) {
    data().setMoneyAmount(SKIN_PRICE);
    open();
    test::RunningScene::tap(cellOf(SKIN)->getButton());
    ConfirmationWindow* dialog = question();
    ASSERT_NE(dialog, nullptr);
    // The question opened on an exact balance, and one coin is taken away behind it. "Yes" must
    // therefore look at the balance again instead of relying on the check made when the dialog
    // opened.
    data().setMoneyAmount(SKIN_PRICE - 1);
    stage.frame();
    test::RunningScene::tap(dialog->getYesButton());
    EXPECT_EQ(data().getMoneyAmount(), SKIN_PRICE - 1);
    EXPECT_FALSE(skinNamed(SKIN)->getOpened());
    EXPECT_NE(cellOf(SKIN)->getButton()->getLabel()->getString(), "Choose");
    ASSERT_NE(store->getFailureText(), nullptr);
    EXPECT_FALSE(store->getFailureText()->getString().empty());
}

TEST_F(StoreTest, TappingTheWornSkinDoesNothingAndNoChoiceMovesMoney) {
    // Less than the skin or the magnifier costs, and with nothing spent no reward can come in, so
    // the balance must stay at exactly 900.
    data().setMoneyAmount(900);
    open();
    StoreCellUIElementContainer* worn = cellOf("BallZazi");
    test::RunningScene::tap(worn->getButton());
    EXPECT_TRUE(worn->isOkIconEnabled());
    EXPECT_EQ(store->getSelectedCell(), worn);
    // Must be a skin the player already owns, since only then does a tap choose it without a
    // question.
    StoreCellUIElementContainer* other = cellOf("DefaultZaziSkin");
    test::RunningScene::tap(other->getButton());
    EXPECT_TRUE(other->isOkIconEnabled());
    EXPECT_FALSE(worn->isOkIconEnabled());
    EXPECT_EQ(ZaziSkinHolder::getInstance().getCurrentSkin()->getName(), "DefaultZaziSkin");
    EXPECT_EQ(data().getMoneyAmount(), 900);
}

TEST_F(StoreTest, ASkinWithoutItsPictureStillGetsItsCellInItsPlace) {
    ZaziSkinImpl unpainted;
    unpainted.setName("UnpaintedZazi");
    unpainted.setPrice(100);
    unpainted.addLayer({engine::Rect(-0.5f, -0.5f, 1, 1), "graphics/yobas/not-drawn", "graphics/yobas/not-drawn", false});
    // The holder is given plain addresses, so both local skins must stay alive while the store is
    // being checked. They are added before open() so that the grid is built with them in it.
    ZaziSkinHolder::getInstance().addSkin(&unpainted);
    // Built-in ones follow it, so a shifted grid would show in their places.
    ZaziSkinImpl after;
    after.setName("AfterZazi");
    ZaziSkinHolder::getInstance().addSkin(&after);
    open();
    const std::size_t count = ZaziSkinHolder::getInstance().getSkins().size();
    ASSERT_EQ(store->getSkinCells().size(), count);
    const float inner = store->getListWindow()->getInnerSize().height;
    // The last two indices belong to the two skins added above. With 11 skins in all these would
    // be 9 and 10, the first two columns of row 3.
    for (std::size_t i = count - 2; i < count; ++i) {
        EXPECT_EQ(store->getSkinCells()[i]->getPosition(),
                  Vec2(55 + (i % 3) * 200.0f, inner - 80 - 150 - 80 - (i / 3) * 250.0f));
    }
    StoreCellUIElementContainer* cell = cellOf("UnpaintedZazi");
    ASSERT_NE(cell->getIcon(), nullptr);
    // The expected size is that of the 1 × 1 rectangle given to the skin's only layer, so it does
    // not depend on a picture being found.
    EXPECT_EQ(cell->getIcon()->getContentSize(), Size(1, 1)) << "the ball's place is kept";
    EXPECT_EQ(cell->getButton()->getLabel()->getString(), "100");
}

TEST_F(StoreTest, DismissingTheStoreCallsItsCloseCallbackOnceAndRemovesIt) {
    open();
    int closed = 0;
    store->setCloseCallback([&closed] { ++closed; });
    // A tap near the corner, away from the list, dismisses the store. The direct hideScreen() that
    // follows is a second dismissal while the first is still under way, and it must not call the
    // callback again.
    test::RunningScene::tapAt(Vec2(5, 5));
    store->hideScreen();
    // Checked before any frame runs, so the callback has to come when the dismissal starts and not
    // when the store is removed.
    EXPECT_EQ(closed, 1);
    stage.frames(0.4f);
    // The fixture's own reference keeps the store alive after it has left the scene, so it can
    // still be asked for its parent.
    EXPECT_EQ(store->getParent(), nullptr);
    EXPECT_EQ(closed, 1);
}

/// A key pressed and released, as the player does.
void press(engine::KeyCode key) {
    // Both halves of the press are dispatched at once, with no frame between them, so two calls in
    // a row act as two quick presses.
    engine::EventDispatcher& keys = engine::Director::getInstance().getEventDispatcher();
    keys.dispatchKey(key, true);
    keys.dispatchKey(key, false);
}

TEST_F(StoreTest, AKeyboardPlayerReachesEveryEntryAndBuysOnceWithEnter) {
    using engine::KeyCode;
    data().setMoneyAmount(20000);
    open();
    engine::FocusNavigator* focus = store->getFocus();
    // One button for the single perk row, which comes first, and one for each skin cell.
    ASSERT_EQ(focus->getWidgets().size(), 1 + store->getSkinCells().size()) << "every entry's button";
    EXPECT_EQ(focus->getWidgets()[0].get(), store->getPerkRows()[0]->getButton());
    focus->focus(cellOf(SKIN)->getButton());
    press(KeyCode::DOWN_ARROW);  // the first key only shows the focus
    // Set again so that Enter acts on this skin whatever the arrow key did to the focus.
    focus->focus(cellOf(SKIN)->getButton());

    press(KeyCode::ENTER);
    ConfirmationWindow* dialog = question();
    ASSERT_NE(dialog, nullptr);
    stage.frame();
    // The dialog hears the keys before the store: Enter answers "Yes", once.
    press(KeyCode::ENTER);
    // Comes before any frame has run since the answer, and must not pay a second time: the balance
    // expected below is 13500.
    press(KeyCode::ENTER);
    stage.frames(0.4f);
    EXPECT_EQ(data().getMoneyAmount(), 20000 - SKIN_PRICE + FIRST_SPENDING_REWARD);
    EXPECT_TRUE(skinNamed(SKIN)->getOpened());
    // The new "Choose" button keeps the focus; Enter wears the skin.
    EXPECT_EQ(focus->getFocused(), cellOf(SKIN)->getButton());
    press(KeyCode::ENTER);
    EXPECT_EQ(ZaziSkinHolder::getInstance().getCurrentSkin()->getName(), SKIN);
    press(KeyCode::ESCAPE);
    // No frame has run since Escape, so the store is only on its way out and is asked whether it
    // is hiding, not whether it has been removed.
    EXPECT_TRUE(store->isHiding());
}

}  // namespace
}  // namespace Tavrino
