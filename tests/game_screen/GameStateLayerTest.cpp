/*
 * Drives the in-game display through simulated frames and checks what the player would see: lives,
 * rings, score, the effect badge, and the pause and perk buttons. Two plain tests exercise the
 * counting label alone, while the others share a fixture that builds the display in a running
 * scene with a recording double behind its buttons. An expectation placed straight after a setter
 * sees the state before any time has passed; stage.frame() and stage.frames() then move animations
 * on by the seconds given. Many of the durations are therefore chosen to land inside an animation
 * or just past its end.
 */
#include "game_screen/GameStateLayer.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/base/EventDispatcher.h"
#include "engine/scene/RadialProgress.h"
#include "engine/ui/Button.h"
#include "progress/Perk.h"
#include "progress/PerkHolder.h"
#include "simulation/Effect.h"
#include "tests/game_screen/support/GameScreenDoubles.h"
#include "tests/progress/support/TemporaryUserData.h"
#include "tests/support/LayoutSnapshot.h"

namespace Tavrino {
namespace {

using engine::Color3B;

/// A perk with a set number of uses that counts its activations.
class CountedPerk : public Perk {
public:
    const std::string& getName() const override { return name; }
    const std::string& getIcon() const override { return icon; }
    // Succeeds whatever the amount is and uses none up, so a test's amount changes only through
    // setAmount() or the field itself.
    bool activate(RendererListener*) override { return true; }
    int getAmount() const override { return amount; }
    int getDefaultAmount() const override { return 0; }
    void setAmount(int value) override { amount = value; }
    int getPrice() const override { return 0; }
    void setPrice(int) override {}
    void init() override { ++inits; }

    std::string name = "magnifier";
    std::string icon = "graphics/common/magnifier.png";
    int amount = 0;
    // Counts init() calls only; activate() leaves no mark here, so button and key tests read the
    // recorded calls of the pause switch instead.
    int inits = 0;
};

// Each test gets its own perk holder, scene and recorder, and builds the display itself through
// show(), so it can first set the screen size or the perk's amount.
class GameStateLayerTest : public TemporaryUserData {
protected:
    /// The display in a running scene; the perk is made current first when given.
    GameStateLayer* show(CountedPerk* current = nullptr) {
        if (current) {
            perks.addPerk(current);
            perks.setCurrentPerk(current);
        }
        hud = GameStateLayer::create();
        hud->setPauseSwitch(&screen);
        stage.scene->addChild(hud);
        return hud;
    }
    // Looked up afresh on each call because badges come and go; nullptr means that no badge is
    // showing.
    engine::Node* badge() const { return hud->getEffectHolder()->getChildByTag(GameStateLayer::EFFECT_BADGE_TAG); }
    // Reads the first radial ring among the badge's direct children. The badge must not be null;
    // -1 stands for a badge without a ring, a value outside the 0 to 100 range.
    static float ringPercentage(engine::Node* badge) {
        for (engine::Node* child : badge->getChildren()) {
            if (auto* ring = dynamic_cast<engine::RadialProgress*>(child)) return ring->getPercentage();
        }
        return -1;
    }

    PerkHolder perks;
    // Declared after perks because it is built from it; members are destroyed in reverse order, so
    // the override also ends before the holder does.
    PerkHolder::Override perksOverride{perks};
    test::RunningScene stage;
    test::RecordingPauseSwitch screen;
    // Not deleted by the fixture. It points at the display built last and must not be used once
    // the scene's children are removed, until show() sets it again.
    GameStateLayer* hud = nullptr;
};

TEST(LabelCounter, CountsUpOverItsDurationAndThenAtTheSameRate) {
    test::RunningScene stage;
    auto* counter = LabelCounter<engine::Text>::create();
    auto* label = engine::Text::create("", "fonts/Neris-Black.otf", 40);
    counter->setLabel(label);
    // Only the counter joins the scene, since it needs the frames; the label is just written to
    // and read back.
    stage.scene->addChild(counter);

    counter->setDuration(0.7f);
    counter->setValue(7000);
    // Half of 0.7 s at 10000 a second gives about 3500; the bounds leave 1000 either way for the
    // frame steps.
    stage.frames(0.35f);
    const int halfway = std::stoi(label->getString());
    EXPECT_GT(halfway, 2500);
    EXPECT_LT(halfway, 4500);
    // Brings the total to 0.75 s, just past the duration, so the target must have been reached
    // exactly.
    stage.frames(0.4f);
    EXPECT_EQ(label->getString(), "7000");

    counter->setDuration(0.7f);
    counter->setValue(7500);
    EXPECT_FLOAT_EQ(counter->getRate(), 7500 / 0.7f) << "the speed that takes 0 to 7500 in 0.7 s";
    // The rate comes from the whole target and not from the 500 still to go: about 10714 a second,
    // so 0.02 s adds 214 and the label reads 7214.
    stage.frame(0.02f);
    EXPECT_EQ(label->getString(), std::to_string(7000 + static_cast<int>(7500 / 0.7f * 0.02f)));
}

TEST(LabelCounter, NeverShowsMoreThanItsTargetAndShowsALowerValueAtOnce) {
    test::RunningScene stage;
    auto* counter = LabelCounter<engine::Text>::create();
    auto* label = engine::Text::create("", "fonts/Neris-Black.otf", 40);
    counter->setLabel(label);
    stage.scene->addChild(counter);

    counter->setDuration(0.7f);
    counter->setValue(1000);
    // At about 1429 a second each 0.1 s frame adds some 143, so an eighth step without a cap would
    // show over 1100. The 60 frames run far beyond that point.
    for (int frame = 0; frame < 60; ++frame) {
        stage.frame(0.1f);
        EXPECT_LE(std::stoi(label->getString()), 1000);
    }
    EXPECT_EQ(label->getString(), "1000");

    // A lower target is not counted down to: a single frame is enough to show it, although the 0.7
    // s duration is still set.
    counter->setValue(300);
    stage.frame();
    EXPECT_EQ(label->getString(), "300");

    // No duration: nothing to count over, the value appears at once.
    auto* instant = LabelCounter<engine::Text>::create();
    auto* instantLabel = engine::Text::create("", "fonts/Neris-Black.otf", 40);
    instant->setLabel(instantLabel);
    stage.scene->addChild(instant);
    instant->setValue(42);
    stage.frame();
    EXPECT_EQ(instantLabel->getString(), "42");
}

TEST_F(GameStateLayerTest, StartsWithItsPlaceholdersAndCountsTheScoreFromZero) {
    show();
    EXPECT_EQ(hud->getLivesLabel()->getString(), "x6");
    EXPECT_EQ(hud->getRingsLabel()->getString(), "0/5");
    EXPECT_EQ(hud->getScoreCounter()->getLabel()->getString(), "0") << "no other number before the first frame";
    stage.frame();
    EXPECT_EQ(hud->getScoreCounter()->getLabel()->getString(), "0");
    EXPECT_FLOAT_EQ(hud->getHudRoot()->getScaleX(), 1.5f) << "1080 visible units over 720";

    hud->setScore(7000);
    stage.frames(0.8f);
    EXPECT_EQ(hud->getScoreCounter()->getLabel()->getString(), "7000");
}

TEST_F(GameStateLayerTest, KeepsItsElementsApartOnAnUprightScreen) {
    engine::Director& director = engine::Director::getInstance();
    // Set before show() so that the display is built for the upright screen from the start.
    director.setSurfaceSize(engine::Size(1080, 1920));
    show();
    // Wide texts such as "x10", "10/12" and a five-digit score make the row as crowded as this
    // test needs.
    hud->setLifeAmount(10, false);
    hud->setRingAmount(12);
    hud->setRingPassedAmount(10);
    hud->setScore(99999);
    stage.frames(1);
    // Left to right along the top row, each on screen and clear of the next.
    const engine::Node* row[] = {hud->getLivesLabel(), hud->getRingIcon(), hud->getRingsLabel(),
                                 hud->getScoreCounter()->getLabel(), hud->getPauseButton()};
    // Starting at 0 makes the first element's check mean that it begins inside the left edge of
    // the screen.
    float previousRight = 0;
    for (const engine::Node* element : row) {
        const engine::Size size = element->getContentSize();
        // Content sizes are in each element's own units, so both edges are converted to world
        // space, which takes in the scaling of the parents.
        const float left = element->convertToWorldSpace(engine::Vec2(0, 0)).x;
        const float right = element->convertToWorldSpace(engine::Vec2(size.width, 0)).x;
        EXPECT_GT(left, previousRight);
        previousRight = right;
    }
    EXPECT_LE(previousRight, director.getVisibleSize().width);
    const float pauseTop = hud->getPauseButton()->convertToWorldSpace(
        engine::Vec2(0, hud->getPauseButton()->getContentSize().height)).y;
    EXPECT_GT(pauseTop, director.getVisibleSize().height * 0.9f) << "along the top of the screen";
    EXPECT_FLOAT_EQ(hud->getHudRoot()->getScaleX(), GameStateLayer::getLayoutScale());
    EXPECT_LT(GameStateLayer::getLayoutScale(), 1.5f);
}

TEST_F(GameStateLayerTest, FlashesLivesGreenOnAGainAndRedOnALossButNeverOnTheFirstCall) {
    struct Case {
        const char* what;
        int before;  ///< -1: no call before
        int lives;
        bool animate;
        Color3B colour;
    };
    const Case cases[] = {
        {"first call", -1, 1, true, GameStateLayer::TEXT_COLOR},
        {"gain", 1, 2, true, GameStateLayer::GAIN_COLOR},
        {"loss", 2, 1, true, GameStateLayer::LOSS_COLOR},
        {"gain without animation", 1, 2, false, GameStateLayer::TEXT_COLOR},
        {"same lives", 2, 2, true, GameStateLayer::TEXT_COLOR},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Cleared before the scene drops the old display, so no stale pointer is left. A new
        // display per case is what makes "first call" a true first call.
        hud = nullptr;
        stage.scene->removeAllChildren();
        show();
        // Not animated, so the label is still at its resting colour when the call under test
        // arrives.
        if (c.before != -1) hud->setLifeAmount(c.before, false);
        hud->setLifeAmount(c.lives, c.animate);
        EXPECT_EQ(hud->getLivesLabel()->getString(), "x" + std::to_string(c.lives));
        EXPECT_EQ(hud->getLivesLabel()->getColor(), c.colour);
        stage.frames(0.6f);
        EXPECT_EQ(hud->getLivesLabel()->getColor(), GameStateLayer::TEXT_COLOR) << "back to rest";
    }
}

TEST_F(GameStateLayerTest, QuickLossesFlashBackToTheRestingColour) {
    show();
    hud->setLifeAmount(3, false);
    hud->setLifeAmount(2, true);
    stage.frames(0.2f);
    // Arrives 0.2 s into the first flash, with the label still off its resting colour. A flash
    // that returned to whatever colour it found at its start would end on the wrong one.
    hud->setLifeAmount(1, true);
    stage.frames(0.6f);
    EXPECT_EQ(hud->getLivesLabel()->getColor(), GameStateLayer::TEXT_COLOR);
}

TEST_F(GameStateLayerTest, FlashesPerRingAndTurnsGreenWithATickOnceAllArePassed) {
    show();
    hud->setRingAmount(5);
    EXPECT_EQ(hud->getRingsLabel()->getString(), "0/5");
    EXPECT_EQ(hud->getRingsLabel()->getColor(), GameStateLayer::TEXT_COLOR) << "no flash for none passed";

    hud->setRingPassedAmount(3);
    EXPECT_EQ(hud->getRingsLabel()->getString(), "3/5");
    EXPECT_EQ(hud->getRingsLabel()->getColor(), GameStateLayer::GAIN_COLOR);
    stage.frames(0.6f);
    EXPECT_EQ(hud->getRingsLabel()->getColor(), GameStateLayer::TEXT_COLOR);
    EXPECT_EQ(hud->getAllRingsTick(), nullptr);

    hud->setRingPassedAmount(5);
    EXPECT_EQ(hud->getRingsLabel()->getString(), "5/5");
    // The same wait brought the label back to its resting colour at 3/5; with all rings passed the
    // green has to outlast it.
    stage.frames(0.6f);
    EXPECT_EQ(hud->getRingsLabel()->getColor(), GameStateLayer::ALL_RINGS_COLOR) << "green for good";
    ASSERT_NE(hud->getAllRingsTick(), nullptr);
    EXPECT_EQ(hud->getAllRingsTick()->getOpacity(), 255);
}

TEST_F(GameStateLayerTest, ShowsTheTickAtOnceInALevelWithoutRings) {
    show();
    hud->setRingAmount(0);
    EXPECT_EQ(hud->getRingsLabel()->getString(), "0/0");
    EXPECT_NE(hud->getAllRingsTick(), nullptr);
}

TEST_F(GameStateLayerTest, ShowsOneBadgeThatEmptiesWithTheEffectAndSlidesAway) {
    show();
    hud->effectEnabled(Effect(5, 10, nullptr));
    stage.frame();
    hud->effectEnabled(Effect(6, 2, nullptr));
    // Checked with no frame in between, so the first badge must go at once and not slide out
    // beside the new one.
    ASSERT_EQ(hud->getEffectHolder()->getChildrenCount(), 1u) << "speed replaces levitation";
    engine::Node* speed = badge();
    ASSERT_NE(speed, nullptr);
    EXPECT_FLOAT_EQ(speed->getPositionY(), GameStateLayer::BADGE_SLIDE) << "slides in from above";

    stage.frames(1.0f);
    EXPECT_NEAR(speed->getPositionY(), 0, 1e-3f);
    // One second of the two-second effect has gone, hence half a ring; the tolerance of 3 points
    // equals 0.06 s.
    EXPECT_NEAR(ringPercentage(speed), 50, 3);
    // Brings the total to 2.3 s: the 2 s of the effect and 0.3 s for the badge to slide out.
    stage.frames(1.3f);
    EXPECT_EQ(badge(), nullptr) << "gone after the effect and the slide";
}

TEST_F(GameStateLayerTest, DropsTheBadgeWhenTheEffectIsCancelled) {
    show();
    hud->effectEnabled(Effect(7, 10, nullptr));
    // No frame follows, so a cancelled effect's badge has to leave immediately, without the slide.
    hud->disableEffect();
    EXPECT_EQ(hud->getEffectHolder()->getChildrenCount(), 0u);
}

TEST_F(GameStateLayerTest, StopsTheBadgeCountdownWhilePaused) {
    show();
    hud->effectEnabled(Effect(5, 2, nullptr));
    stage.frames(0.5f);
    const float before = ringPercentage(badge());
    hud->pause();
    // Longer than the 1.5 s the effect has left, so a countdown that kept running would have
    // removed the badge.
    stage.frames(3);
    ASSERT_NE(badge(), nullptr) << "still there while paused";
    EXPECT_FLOAT_EQ(ringPercentage(badge()), before);
    hud->resume();
    stage.frames(0.5f);
    EXPECT_LT(ringPercentage(badge()), before);
}

TEST_F(GameStateLayerTest, PausesTheGameFromThePauseButton) {
    show();
    stage.frame();
    test::RunningScene::tap(hud->getPauseButton());
    EXPECT_EQ(screen.calls, std::vector<std::string>{"enablePause"});
}

TEST_F(GameStateLayerTest, HasNoPerkButtonWithoutUsesAndQDoesNothing) {
    CountedPerk perk;
    perk.amount = 0;
    show(&perk);
    EXPECT_EQ(hud->getPerkButton(), nullptr);
    engine::Director::getInstance().getEventDispatcher().dispatchKey(engine::KeyCode::Q, true);
    // Both the press and the release are sent, because the release is what sets off the perk when
    // there is a button.
    engine::Director::getInstance().getEventDispatcher().dispatchKey(engine::KeyCode::Q, false);
    EXPECT_TRUE(screen.calls.empty());
}

TEST_F(GameStateLayerTest, UsesThePerkFromItsButtonOrTheQKeyAndDropsAnUnusableOne) {
    CountedPerk perk;
    perk.amount = 2;
    show(&perk);
    ASSERT_NE(hud->getPerkButton(), nullptr);
    EXPECT_EQ(perk.inits, 1);
    stage.frame();

    test::RunningScene::tap(hud->getPerkButton());
    EXPECT_EQ(screen.calls, std::vector<std::string>{"activatePerk"});
    ASSERT_NE(hud->getPerkButton(), nullptr);

    // The switch now answers that the perk can't be used. The attempt is still recorded, making
    // two calls, and the display then removes its button; the next Q release adds no third call.
    screen.perkUsable = false;
    engine::Director::getInstance().getEventDispatcher().dispatchKey(engine::KeyCode::Q, false);
    EXPECT_EQ(screen.calls.size(), 2u);
    EXPECT_EQ(hud->getPerkButton(), nullptr);
    engine::Director::getInstance().getEventDispatcher().dispatchKey(engine::KeyCode::Q, false);
    EXPECT_EQ(screen.calls.size(), 2u) << "no button, no perk";
}

TEST_F(GameStateLayerTest, HidesAScoreStillCountingForGoodUntilReset) {
    show();
    hud->setScore(7000);
    stage.frames(0.3f);
    hud->hideScore();
    // Held as a copy, so the later comparison is with the text at the moment of hiding even if the
    // label changes.
    const std::string shown = hud->getScoreCounter()->getLabel()->getString();
    stage.frames(0.8f);
    EXPECT_FALSE(hud->getScoreCounter()->isVisible());
    EXPECT_EQ(hud->getScoreCounter()->getLabel()->getString(), shown) << "it stopped counting";
    hud->reset();
    EXPECT_TRUE(hud->getScoreCounter()->isVisible());
    EXPECT_EQ(hud->getScoreCounter()->getLabel()->getString(), "0");
}

TEST_F(GameStateLayerTest, RebuildsOnResetKeepingTheRingTotal) {
    show();
    hud->setRingAmount(4);
    hud->effectEnabled(Effect(5, 10, nullptr));
    hud->reset();
    EXPECT_EQ(hud->getEffectHolder()->getChildrenCount(), 0u);
    EXPECT_EQ(hud->getRingsLabel()->getString(), "0/5") << "the placeholder until set up again";
    // The total is not set again after the reset, so the 4 in "1/4" shows that it was kept, even
    // though the label went back to its placeholder.
    hud->setRingPassedAmount(1);
    EXPECT_EQ(hud->getRingsLabel()->getString(), "1/4");
}

TEST_F(GameStateLayerTest, LooksAfterAResizeAsIfBuiltAtTheNewSizeWithEverythingInFlightGoingOn) {
    CountedPerk perk;
    perk.amount = 2;
    // Lives, every ring with its tick, a score counting up and a badge sliding in.
    auto play = [&](GameStateLayer* display) {
        display->setLifeAmount(3, false);
        display->setRingAmount(2);
        display->setRingPassedAmount(2);
        display->setScore(4000);
        display->effectEnabled(Effect(6, 10, nullptr));
        stage.frames(0.1f);
    };
    engine::Director& director = engine::Director::getInstance();
    for (const testing::Resize& resize : testing::RESIZES) {
        SCOPED_TRACE(resize.name);
        director.setSurfaceSize(resize.from);
        play(show(&perk));
        // The resize comes 0.1 s into the animations, so the badge and the score are still moving
        // when the layout changes.
        director.setSurfaceSize(resize.to);
        stage.frames(0.2f);
        // Layout and score are stored before the display is removed, as nothing can be read from
        // it afterwards.
        const std::vector<testing::PlacedNode> resized = testing::layoutOf(hud);
        const std::string score = hud->getScoreCounter()->getLabel()->getString();
        stage.scene->removeAllChildren();

        // The reference display is built with the surface already at the new size. It also runs
        // for 0.1 s and then 0.2 s, so moving parts match only if the resize neither restarted nor
        // skipped any of them.
        play(show(&perk));
        stage.frames(0.2f);
        testing::expectSameLayout(resized, testing::layoutOf(hud));
        EXPECT_EQ(score, hud->getScoreCounter()->getLabel()->getString()) << "the count went on";
        stage.scene->removeAllChildren();
    }
}

}  // namespace
}  // namespace Tavrino
