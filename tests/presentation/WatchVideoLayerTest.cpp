/*
 * Checks how an offer to watch a film behaves on a running scene: across a resize, after a film
 * that fails, and after being declined. Each test loads the English texts before it creates the
 * offer, adds the offer to the scene and then lets time pass through the stage's frames. The
 * endings are read from a listener that counts calls, the rest from the offer's own ring, text and
 * buttons.
 */
#include "presentation/WatchVideoLayer.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/RefPtr.h"
#include "engine/scene/RadialProgress.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "services/I18N.h"
#include "services/TextBundles.h"
#include "tests/support/LayoutSnapshot.h"
#include "tests/support/RunningScene.h"

namespace Tavrino {
namespace {

TEST(WatchVideoLayer, LooksAfterAResizeAsIfOfferedAtTheNewSizeWithItsTimeGoingOn) {
    loadTextBundles(Loc::I18N::getInstance(), "en");
    test::RunningScene stage;
    engine::Director& director = engine::Director::getInstance();
    // An offer made at `size` and left a second, perhaps resized then.
    auto offerAt = [&](engine::Size size, const engine::Size* resizedTo) {
        // The size is set before the offer is created, so the offer's first layout is already made
        // for it.
        director.setSurfaceSize(size);
        engine::RefPtr<WatchVideoLayer> offer = WatchVideoLayer::create();
        stage.scene->addChild(offer.get());
        stage.frames(1);
        if (resizedTo) director.setSurfaceSize(*resizedTo);
        // Both kinds of offer live through the same 1 + 0.5 seconds, which makes their rings
        // comparable.
        stage.frames(0.5f);
        const float left = offer->getRing()->getPercentage();
        std::vector<testing::PlacedNode> nodes = testing::layoutOf(offer.get());
        // The offer leaves the scene so that the next call starts with an empty one; its layout
        // was copied out above.
        stage.scene->removeAllChildren();
        return std::make_pair(nodes, left);
    };
    for (const testing::Resize& resize : testing::RESIZES) {
        SCOPED_TRACE(resize.name);
        const auto [resized, resizedLeft] = offerAt(resize.from, &resize.to);
        const auto [fresh, freshLeft] = offerAt(resize.to, nullptr);
        testing::expectSameLayout(resized, fresh);
        EXPECT_FLOAT_EQ(resizedLeft, freshLeft) << "the ring empties on";
        // Two rings that both stood still would be equal too, so this proves that time was
        // running.
        EXPECT_LT(resizedLeft, 60);
    }
}

/// Counts how the offer ended.
struct Outcomes : WatchVideoLayer::RewardObtainListener {
    void rewardObtained(int) override { ++watched; }
    void rewardFailedToObtain() override { ++failed; }
    int watched = 0;
    int failed = 0;
};

TEST(WatchVideoLayer, AFilmThatFailsIsSaidOnTheCardBeforeTheOfferEnds) {
    loadTextBundles(Loc::I18N::getInstance(), "en");
    test::RunningScene stage;
    engine::RefPtr<WatchVideoLayer> offer = WatchVideoLayer::create();
    Outcomes outcomes;
    offer->setListener(&outcomes);
    stage.scene->addChild(offer.get());
    stage.frame();
    test::RunningScene::tap(offer->getFilmButton());
    // The error is reported by a direct call, after the tap that asks for the film.
    offer->rewardedVideoError();
    stage.frame();
    EXPECT_EQ(offer->getExplanation()->getString(),
              "The video could not be played, so there is no second chance this time.");
    EXPECT_FALSE(offer->getFilmButton()->isVisible());
    EXPECT_FALSE(offer->getRing()->isVisible());
    EXPECT_EQ(outcomes.failed, 0) << "time to read it first";
    stage.frames(WatchVideoLayer::FAILURE_SECONDS + 0.1f);
    EXPECT_EQ(outcomes.failed, 1);
    EXPECT_EQ(outcomes.watched, 0);
    // A whole decision time more passes, so a countdown still running behind the failure message
    // would report a second ending here.
    stage.frames(WatchVideoLayer::DECISION_SECONDS);
    EXPECT_EQ(outcomes.failed, 1) << "told once";
}

TEST(WatchVideoLayer, ADeclinedOfferEndsOnTheNextFrameWithoutAWord) {
    loadTextBundles(Loc::I18N::getInstance(), "en");
    test::RunningScene stage;
    engine::RefPtr<WatchVideoLayer> offer = WatchVideoLayer::create();
    Outcomes outcomes;
    offer->setListener(&outcomes);
    stage.scene->addChild(offer.get());
    stage.frame();
    // Kept before the tap, to show afterwards that declining leaves the text as it was.
    const std::string explanation = offer->getExplanation()->getString();
    test::RunningScene::tap(offer->getDeclineButton());
    stage.frame();
    EXPECT_EQ(outcomes.failed, 1);
    EXPECT_EQ(offer->getExplanation()->getString(), explanation);
}

}  // namespace
}  // namespace Tavrino
