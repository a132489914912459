#include "presentation/WatchVideoLayer.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/RefPtr.h"
#include "engine/scene/RadialProgress.h"
#include "engine/ui/Button.h"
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
        director.setSurfaceSize(size);
        engine::RefPtr<WatchVideoLayer> offer = WatchVideoLayer::create();
        stage.scene->addChild(offer.get());
        stage.frames(1);
        if (resizedTo) director.setSurfaceSize(*resizedTo);
        stage.frames(0.5f);
        const float left = offer->getRing()->getPercentage();
        std::vector<testing::PlacedNode> nodes = testing::layoutOf(offer.get());
        stage.scene->removeAllChildren();
        return std::make_pair(nodes, left);
    };
    for (const testing::Resize& resize : testing::RESIZES) {
        SCOPED_TRACE(resize.name);
        const auto [resized, resizedLeft] = offerAt(resize.from, &resize.to);
        const auto [fresh, freshLeft] = offerAt(resize.to, nullptr);
        testing::expectSameLayout(resized, fresh);
        EXPECT_FLOAT_EQ(resizedLeft, freshLeft) << "the ring empties on";
        EXPECT_LT(resizedLeft, 60);
    }
}

}  // namespace
}  // namespace Tavrino
