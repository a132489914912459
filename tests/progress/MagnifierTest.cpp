#include "progress/Magnifier.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/RefPtr.h"
#include "progress/PerkHolder.h"
#include "progress/RendererListenerScaleTo.h"
#include "progress/UserDataHandler.h"
#include "tests/presentation/support/RendererNode.h"
#include "tests/progress/support/TemporaryUserData.h"

namespace Tavrino {
namespace {

class MagnifierTest : public TemporaryUserData {
protected:
    void SetUp() override {
        // The base sets up the temporary user data, which has to be there before a test touches
        // stored amounts.
        TemporaryUserData::SetUp();
        renderer = RendererNode::create();
    }

    /// The target scales of the zoom actions the renderer was given.
    std::vector<float> zoomTargets() const {
        std::vector<float> targets;
        for (const auto& action : renderer->actions) {
            auto* zoom = dynamic_cast<RendererListenerScaleTo*>(action.get());
            // An action of another type fails the test here but is skipped, so the null pointer is
            // not followed and the remaining actions are still collected.
            EXPECT_NE(zoom, nullptr);
            if (zoom) {
                targets.push_back(zoom->getEndScale());
                EXPECT_FLOAT_EQ(zoom->getDuration(), 0.4f);
            }
        }
        return targets;
    }

    // Amounts are stored in a shifted form, so the raw integer has to go through `convertFrom`
    // with the same shift before it can be compared.
    int storedUses() {
        return UserDataHandler::convertFrom(flushedView().getIntegerForKey("perk_Magnifier_amount", 0),
                                            UserDataHandler::SHIFT);
    }

    PerkHolder holder;
    // Refers to `holder`, so it must be declared after it: members are built in this order and
    // destroyed in reverse, which ends the override while the holder still exists.
    PerkHolder::Override override_{holder};
    Magnifier magnifier;
    engine::RefPtr<RendererNode> renderer;
};

TEST_F(MagnifierTest, StartsWithThreeUsesAtItsPrice) {
    EXPECT_EQ(magnifier.getName(), "Magnifier");
    EXPECT_EQ(magnifier.getIcon(), "graphics/common/magnifier.png");
    EXPECT_EQ(magnifier.getDefaultAmount(), 3);
    EXPECT_EQ(magnifier.getPrice(), 5000);
}

TEST_F(MagnifierTest, FourPressesInALevelSpendOneUseAndCycleTheZoom) {
    magnifier.setAmount(3);
    magnifier.init();
    for (int press = 0; press < 4; ++press) EXPECT_TRUE(magnifier.activate(renderer.get()));
    EXPECT_EQ(magnifier.getAmount(), 2);
    EXPECT_EQ(storedUses(), 2);
    // The scales go 2/3, 1/3, 1 and round again, so the fourth press repeats the first. Only the
    // first press took a use, from 3 to 2.
    EXPECT_EQ(zoomTargets(), (std::vector<float>{0.666666f, 0.333333f, 1.0f, 0.666666f}));
}

// The second `init` comes in mid-cycle, after 1/3. The next press gives 2/3 again instead of 1,
// and the amount goes 3, 2, 1 over the two levels.
TEST_F(MagnifierTest, ANewLevelStartsTheCycleAgainAndSpendsAnotherUse) {
    magnifier.setAmount(3);
    magnifier.init();
    magnifier.activate(renderer.get());
    magnifier.activate(renderer.get());
    magnifier.init();
    magnifier.activate(renderer.get());
    EXPECT_EQ(magnifier.getAmount(), 1);
    EXPECT_EQ(zoomTargets(), (std::vector<float>{0.666666f, 0.333333f, 0.666666f}));
}

TEST_F(MagnifierTest, WithNoUseLeftItGivesNoZoomAndNeverGoesBelowZero) {
    magnifier.setAmount(0);
    magnifier.init();
    EXPECT_FALSE(magnifier.activate(renderer.get()));
    EXPECT_EQ(magnifier.getAmount(), 0);
    EXPECT_TRUE(renderer->actions.empty());

    // The last use, once spent, keeps zooming for the rest of the level.
    magnifier.setAmount(1);
    // No `init` comes between the refused press and this one, so a refusal does not count as the
    // level's paid use: this press still takes the amount from 1 to 0, and the next one is free.
    EXPECT_TRUE(magnifier.activate(renderer.get()));
    EXPECT_TRUE(magnifier.activate(renderer.get()));
    EXPECT_EQ(magnifier.getAmount(), 0);
    EXPECT_EQ(renderer->actions.size(), 2u);
}

}  // namespace
}  // namespace Tavrino
