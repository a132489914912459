/*
 * Builds level strips from small fixture packs and checks what they put on screen: positions,
 * textures, titles and the scroll offset of the inner container. Many cases go through
 * `showStrip`, which creates the strip, adds it to the running scene and settles it; they then
 * pick its children by z-order, as tiles, ropes and star marks lie on separate layers. The other
 * cases create the strip directly, to see it before it settles or to ask `isShowing` whether it
 * still matches a changed pack. Stored runs and maker's marks are written before the strip is
 * built, since it takes them up then.
 */
#include "shell/LevelStrip.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Director.h"
#include "engine/core/RefPtr.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/ui/Button.h"
#include "progress/BestRuns.h"
#include "progress/MakersMark.h"
#include "shell/GameResources.h"
#include "shell/ui/TTUSizing.h"
#include "tests/progress/support/TemporaryUserData.h"
#include "tests/shell/support/FixturePack.h"
#include "tests/support/RunningScene.h"

namespace Tavrino {
namespace {

using test::firstOpened;
using test::packOf;

/// The strip's children of one z-order, in the order they were added.
std::vector<engine::Node*> stripChildren(const LevelStrip& strip, int z) {
    // Insertion order matters because the tests find nodes by index: tile i belongs to level i +
    // 1, and the marks of one level come before those of the next.
    std::vector<engine::Node*> found;
    for (engine::Node* child : strip.getStrip()->getChildren()) {
        if (child->getLocalZOrder() == z) found.push_back(child);
    }
    return found;
}

// Fixture for the strip alone, without the menu around it. Resources are loaded before each test
// because the checks look up sprite frames and textures by name.
class LevelStripTest : public TemporaryUserData {
protected:
    void SetUp() override {
        TemporaryUserData::SetUp();
        GameResources::load();
    }

    /// A strip of the pack the size of the screen, in the running scene and settled at its
    /// last opened level.
    LevelStrip* showStrip(PackInfo* pack, LevelStrip::LevelChosen onChosen = [](engine::Widget*, int) {}) {
        // The fixture holds a reference, so the pack stays alive for the whole test while the
        // strip is in the scene.
        packs.emplace_back(pack);
        LevelStrip* strip = LevelStrip::create(*pack, view(), std::move(onChosen));
        stage.scene->addChild(strip);
        // A pack with no opened level has no last opened index, so the view then falls back to the
        // first place, index 0.
        strip->settle(strip->getLastOpenedIndex().value_or(0));
        return strip;
    }

    static engine::Size view() { return engine::Director::getInstance().getVisibleSize(); }

    test::RunningScene stage;
    std::vector<engine::RefPtr<PackInfo>> packs;
    // Factor from the strip's own units, in which its tiles are placed, to those of the scroll
    // view: one tile step is 275 units in the strip and 275 * 1.5 = 412.5 in a scroll offset.
    const float k = 1.5f;
};

TEST_F(LevelStripTest, LaysTilesRopesAndStarsOfAFixturePack) {
    // Each triple is opened, passed, stars. The third level is opened but not passed, so its tile
    // can be touched although no stars hang under it.
    LevelStrip* strip = showStrip(packOf({{true, true, 2}, {true, true, 3}, {true, false, 0}, {false, false, 0},
                                          {false, false, 0}, {false, false, 0}, {false, false, 0}}));
    const std::vector<engine::Node*> tiles = stripChildren(*strip, LevelStrip::TILE_Z);
    ASSERT_EQ(tiles.size(), 7u);
    engine::SpriteFrameCache& frames = engine::SpriteFrameCache::getInstance();
    for (std::size_t i = 0; i < tiles.size(); ++i) {
        SCOPED_TRACE(i);
        auto* tile = dynamic_cast<engine::Button*>(tiles[i]);
        ASSERT_NE(tile, nullptr);
        // Tiles start at 195 and follow every 275 units, so the seventh, index 6, stands at 195 +
        // 1650 = 1845.
        EXPECT_FLOAT_EQ(tile->getPositionX(), 195 + 275 * i);
        EXPECT_FLOAT_EQ(tile->getPositionY(), i % 2 ? 300 : 200) << "every second tile is raised";
        EXPECT_NEAR(TTU::getRealSpriteSize(tile).height, 150, 0.01);
        EXPECT_EQ(tile->getTitleText(), std::to_string(i + 1));
        const bool opened = i < 3;
        EXPECT_EQ(tile->isTouchEnabled(), opened) << "a locked tile lets a drag reach the strip";
        // The numbered frames repeat after six tiles: index 5 gives 6, and index 6 starts again at
        // 1. With opened tiles on "l" and locked ones on "lc", the seventh tile here asks for
        // "lc1.png".
        const std::string frame = (opened ? "l" : "lc") + std::to_string(i % 6 + 1) + ".png";
        EXPECT_EQ(tile->getTitleColor(), opened ? engine::Color3B(110, 62, 22) : engine::Color3B(74, 42, 23));
        ASSERT_NE(frames.getSpriteFrameByName(frame), nullptr) << frame;
    }
    const std::vector<engine::Node*> ropes = stripChildren(*strip, LevelStrip::ROPE_Z);
    ASSERT_EQ(ropes.size(), 6u) << "no rope after the last tile";
    for (std::size_t i = 0; i < ropes.size(); ++i) {
        SCOPED_TRACE(i);
        // A rope begins 140 units to the right of its left-hand tile's position, 335 - 195, and
        // its height of 250 is midway between the low tiles at 200 and the raised ones at 300.
        EXPECT_FLOAT_EQ(ropes[i]->getPositionX(), 335 + 275 * i);
        EXPECT_FLOAT_EQ(ropes[i]->getPositionY(), 250);
        EXPECT_NEAR(TTU::getRealSpriteSize(ropes[i]).height, 140, 0.01);
        // Counting ropes from one, the first is odd, so index 0 takes the odd picture and index 1
        // the even one.
        EXPECT_EQ(static_cast<engine::Sprite*>(ropes[i])->getSpriteFrame(),
                  frames.getSpriteFrameByName(i % 2 ? "rope-even.png" : "rope-odd.png"));
    }
    const std::vector<engine::Node*> stars = stripChildren(*strip, LevelStrip::STAR_Z);
    ASSERT_EQ(stars.size(), 6u) << "three under each passed level, none under the unpassed one";
    // The marks are listed level by level: 0 to 2 belong to the first level and 3 to 5 to the
    // second. The second level's first star is therefore one tile step further on, 220 + 275 =
    // 495.
    EXPECT_FLOAT_EQ(stars[0]->getPositionX(), 220);
    EXPECT_FLOAT_EQ(stars[2]->getPositionX(), 320);
    EXPECT_FLOAT_EQ(stars[3]->getPositionX(), 495);
    EXPECT_FLOAT_EQ(stars[3]->getPositionY(), 260);
    EXPECT_EQ(strip->getLastOpenedIndex(), 2);
    EXPECT_EQ(strip->getOpenedTiles(), (std::vector<engine::Button*>{static_cast<engine::Button*>(tiles[0]),
                                                                     static_cast<engine::Button*>(tiles[1]),
                                                                     static_cast<engine::Button*>(tiles[2])}));
}

TEST_F(LevelStripTest, APassedLevelShowsAsManyGoldStarsAsItWonAndGreyOnesForTheRest) {
    // Textures are compared by address below, which works because sprites made from the same
    // picture share one cached texture.
    engine::Texture* gold = engine::Sprite::create("graphics/common/star-m2-active.png")->getTexture();
    engine::Texture* grey = engine::Sprite::create("graphics/common/star-m2-inactive.png")->getTexture();
    ASSERT_NE(gold, nullptr);
    ASSERT_NE(grey, nullptr);
    for (int won = 0; won <= 3; ++won) {
        SCOPED_TRACE(std::to_string(won) + " stars");
        LevelStrip* strip = showStrip(packOf({{true, true, won}}));
        const std::vector<engine::Node*> stars = stripChildren(*strip, LevelStrip::STAR_Z);
        ASSERT_EQ(stars.size(), 3u);
        for (std::size_t s = 0; s < stars.size(); ++s) {
            // With two stars won, indices 0 and 1 are gold and index 2 is grey; with none won, all
            // three are grey but still present.
            EXPECT_EQ(static_cast<engine::Sprite*>(stars[s])->getTexture(), static_cast<int>(s) < won ? gold : grey)
                << "star " << s;
        }
        // Each round adds a strip to the same scene, so the old one is taken out before the next
        // is built.
        strip->removeFromParent();
    }
}

TEST_F(LevelStripTest, ALevelWonOnlyWithHelpHasALifeRingAfterItsStars) {
    // The third level has no stored run at all, which shows that a passed level without one gets
    // no ring either.
    PackInfo* pack = packOf({{true, true, 3}, {true, true, 3}, {true, true, 2}});
    BestRuns::Run run;
    run.steps = 300;
    run.replay = "level 0000000000000001\n";
    ASSERT_TRUE(BestRuns::keepIfFaster(*pack->getLevel(1), BestRuns::Kind::ASSISTED, run));
    // The second was won with help too, but also without: its stars need no mark.
    ASSERT_TRUE(BestRuns::keepIfFaster(*pack->getLevel(2), BestRuns::Kind::ASSISTED, run));
    // The same 300 steps are accepted again for the other kind, so a run is measured against
    // earlier runs of its own kind and not against the assisted one stored just above.
    ASSERT_TRUE(BestRuns::keepIfFaster(*pack->getLevel(2), BestRuns::Kind::UNASSISTED, run));
    LevelStrip* strip = showStrip(pack);
    const std::vector<engine::Node*> marks = stripChildren(*strip, LevelStrip::STAR_Z);
    ASSERT_EQ(marks.size(), 10u) << "three stars under each level, and one ring";
    engine::Texture* ring = engine::Sprite::create("graphics/common/help-mark.png")->getTexture();
    ASSERT_NE(ring, nullptr);
    // Indices 0 to 2 are the first level's stars, so its ring is 3 and the second level's stars
    // begin at 4.
    EXPECT_EQ(static_cast<engine::Sprite*>(marks[3])->getTexture(), ring) << "after the first level's stars";
    EXPECT_FLOAT_EQ(marks[3]->getPositionX(), marks[2]->getPositionX() + LevelStrip::STAR_STEP);
    EXPECT_FLOAT_EQ(marks[3]->getPositionY(), marks[2]->getPositionY());
}

TEST_F(LevelStripTest, AOneLevelPackHasNoRopeAndStaysAtTheStart) {
    LevelStrip* strip = showStrip(packOf(firstOpened(1, 1)));
    EXPECT_TRUE(stripChildren(*strip, LevelStrip::ROPE_Z).empty());
    EXPECT_FLOAT_EQ(strip->getInnerContainerPosition().x, 0);
}

TEST_F(LevelStripTest, StartsTheViewAtTheLastOpenedLevelUnlessTheEndComesFirst) {
    struct Case {
        int levels;
        int opened;
    };
    // These cover a view at the very start, one in the middle, one near the end of a long strip, a
    // short strip, and a pack with no levels, where the inner `max` keeps the index from becoming
    // -1.
    const Case cases[] = {{30, 1}, {30, 4}, {30, 30}, {3, 3}, {0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.levels) + " levels, " + std::to_string(c.opened) + " opened");
        LevelStrip* strip = showStrip(packOf(firstOpened(c.levels, c.opened)));
        const float width = std::trunc(view().width);
        const float inner = strip->getInnerContainerSize().width;
        // The wanted offset puts the last opened tile where the first one stands at rest: with
        // four opened it is 412.5 * 3 = 1237.5. It is capped at the point where the strip's end
        // meets the view's edge, and at zero when the strip is narrower than the view.
        const float expected = std::max(0.0f, std::min(inner - width, 275 * k * std::max(0, c.opened - 1)));
        EXPECT_FLOAT_EQ(strip->getInnerContainerPosition().x, -expected);
        strip->removeFromParent();
    }
}

TEST_F(LevelStripTest, StartsOneScreenOffAndSettlesIntoPlaceOnlyOnce) {
    // `showStrip` would settle the strip at once, so this test builds it by hand to see the state
    // before that.
    PackInfo* pack = packOf(firstOpened(10, 1));
    packs.emplace_back(pack);
    LevelStrip* strip = LevelStrip::create(*pack, view(), [](engine::Widget*, int) {});
    stage.scene->addChild(strip);
    const float width = std::trunc(view().width);
    // Ten levels take 195 + 275 * 10 = 2945 units. Until it settles, the container is one view
    // width longer, which makes room for the strip waiting that far to the right.
    EXPECT_FLOAT_EQ(strip->getInnerContainerSize().width, (width + 2945) * k);
    EXPECT_FLOAT_EQ(strip->getStrip()->getPositionX(), width);
    EXPECT_FALSE(strip->isSettled());

    strip->settle(0);
    // Scrolling away between the two calls shows that the second `settle` still moves the view to
    // its level, although the shift and the shrinking are not done again.
    strip->setInnerContainerPosition(engine::Vec2(-700, 0));
    strip->settle(4);
    EXPECT_TRUE(strip->isSettled());
    EXPECT_FLOAT_EQ(strip->getInnerContainerSize().width, 2945 * k) << "shrunk by the one screen only";
    EXPECT_FLOAT_EQ(strip->getStrip()->getPositionX(), 0);
    // Index 4 lies four steps along: 412.5 * 4 = 1650.
    EXPECT_FLOAT_EQ(strip->getInnerContainerPosition().x, -275 * k * 4);
    EXPECT_TRUE(strip->isTouchEnabled());
}

TEST_F(LevelStripTest, AnOpenedTileChoosesItsLevel) {
    std::vector<int> chosen;
    LevelStrip* strip = showStrip(packOf(firstOpened(5, 2)), [&chosen](engine::Widget* tile, int levelId) {
        EXPECT_NE(tile, nullptr);
        chosen.push_back(levelId);
    });
    stage.frame();
    const std::vector<engine::Node*> tiles = stripChildren(*strip, LevelStrip::TILE_Z);
    test::RunningScene::tap(tiles[1]);
    // Index 3 is the fourth level, beyond the two opened ones.
    test::RunningScene::tap(tiles[3]);
    EXPECT_EQ(chosen, std::vector<int>{2}) << "the locked tile chooses nothing";
}

/// The strip over a store of the test's own, for what is kept with a level's result.
class LevelStripWithProgressTest : public TemporaryUserData {
protected:
    void SetUp() override {
        TemporaryUserData::SetUp();
        GameResources::load();
    }

    test::RunningScene stage;
};

TEST_F(LevelStripWithProgressTest, OnlyALevelWhoseMakersTimeIsBeatenShowsTheMakersMarkBesideItsStars) {
    // The first level has as many stars as the third but no maker's mark, so stars alone do not
    // bring one.
    engine::RefPtr<PackInfo> pack = packOf({{true, true, 3}, {true, true, 1}, {true, true, 3}, {true, false, 0}});
    // The last two numbers are the run's steps and the maker's: 10 beats 20 and is marked, while
    // 30 does not and leaves the level unmarked.
    ASSERT_TRUE(MakersMark::markIfBeaten(*pack->getLevel(2), BestRuns::Kind::UNASSISTED, 10, 20));
    ASSERT_FALSE(MakersMark::markIfBeaten(*pack->getLevel(3), BestRuns::Kind::UNASSISTED, 30, 20));
    LevelStrip* strip = LevelStrip::create(*pack, engine::Director::getInstance().getVisibleSize(), [](engine::Widget*, int) {});
    stage.scene->addChild(strip);
    strip->settle(0);
    engine::Texture* mark = engine::Sprite::create("graphics/common/makers-mark.png")->getTexture();
    ASSERT_NE(mark, nullptr);
    std::vector<engine::Node*> marks;
    // Stars share this layer with the maker's mark, so it has to be told from them by its texture.
    for (engine::Node* child : stripChildren(*strip, LevelStrip::STAR_Z)) {
        if (static_cast<engine::Sprite*>(child)->getTexture() == mark) marks.push_back(child);
    }
    ASSERT_EQ(marks.size(), 1u) << "the second level's, beaten; not the third's, won slower";
    EXPECT_FLOAT_EQ(marks[0]->getPositionX(), 195 + 275 + LevelStrip::MAKERS_MARK_X);
    EXPECT_FLOAT_EQ(marks[0]->getPositionY(), 260) << "on the line of the raised tile's stars";
    const engine::Size view = engine::Director::getInstance().getVisibleSize();
    EXPECT_TRUE(strip->isShowing(*pack, view));
    // The mark changes stored progress and not the pack, so `isShowing` must compare that too.
    ASSERT_TRUE(MakersMark::markIfBeaten(*pack->getLevel(1), BestRuns::Kind::UNASSISTED, 1, 2));
    EXPECT_FALSE(strip->isShowing(*pack, view)) << "a mark more is a strip to build again";
}

// Each case builds a strip, changes the pack or the asked view afterwards, and expects `isShowing`
// to turn false just for changes that a tile displays. A score is not displayed, so the strip
// still counts as current.
TEST_F(LevelStripTest, ShowsThePackUntilWhatATileShowsOrTheViewChanges) {
    struct Case {
        const char* change;
        std::function<void(PackInfo&)> apply;
        float extraWidth;
        bool showing;
    };
    const Case cases[] = {
        {"nothing", [](PackInfo&) {}, 0, true},
        {"a level opened", [](PackInfo& pack) { pack.getLevel(3)->setOpened(true); }, 0, false},
        {"a level passed", [](PackInfo& pack) { pack.getLevel(2)->setPassed(true); }, 0, false},
        {"stars", [](PackInfo& pack) { pack.getLevel(1)->setStars(1); }, 0, false},
        {"a name", [](PackInfo& pack) { pack.getLevel(4)->setLevelName("Dunes"); }, 0, false},
        {"a score", [](PackInfo& pack) { pack.getLevel(1)->setScore(900); }, 0, true},
        {"a level more",
         [](PackInfo& pack) {
             LevelInfo level;
             level.setId(6);
             pack.addLevel(level);
         },
         0,
         false},
        {"the view", [](PackInfo&) {}, 100, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        engine::RefPtr<PackInfo> pack = packOf(firstOpened(5, 2));
        // The strip is not added to a scene here, so this reference is what keeps it alive.
        engine::RefPtr<LevelStrip> strip = LevelStrip::create(*pack, view(), [](engine::Widget*, int) {});
        c.apply(*pack);
        EXPECT_EQ(strip->isShowing(*pack, engine::Size(view().width + c.extraWidth, view().height)), c.showing);
    }
}

TEST_F(LevelStripTest, TitlesShareTheSizeOfTheLongestUnlessItIsFarLongerThanTheRest) {
    struct Case {
        const char* names[4];
        /// Which titles come out as large as one another, and which smaller.
        bool shared[4];
    };
    const Case cases[] = {
        {{"Ring Road", "Springboard", "Safe Ground", "Bubble Hunt"}, {true, true, true, true}},
        // A compound word no tile holds at the others' size shrinks alone.
        {{"Ring Road", "Sandsturmwüstenwanderungsweg", "Safe Ground", "Bubble Hunt"}, {true, false, true, true}},
    };
    for (const LevelStrip::Arrangement arrangement : {LevelStrip::Arrangement::ROW, LevelStrip::Arrangement::ROWS}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(arrangement == LevelStrip::Arrangement::ROW ? "row: " : "rows: ") + c.names[1]);
            engine::RefPtr<PackInfo> pack = packOf(firstOpened(4, 4));
            // Level ids start at 1 and the names at index 0.
            for (int id = 1; id <= 4; ++id) pack->getLevel(id)->setLevelName(c.names[id - 1]);
            engine::RefPtr<LevelStrip> strip = LevelStrip::create(*pack, view(), [](engine::Widget*, int) {}, arrangement);
            std::vector<float> scales;
            for (engine::Node* node : stripChildren(*strip, LevelStrip::TILE_Z)) {
                auto* tile = dynamic_cast<engine::Button*>(node);
                ASSERT_NE(tile, nullptr);
                engine::Label* title = tile->getTitleLabel();
                ASSERT_NE(title, nullptr);
                scales.push_back(title->getScale());
                // Whether shared or shrunk alone, a title must still fit its tile's width after
                // scaling.
                EXPECT_LE(title->getContentSize().width * title->getScale(), tile->getContentSize().width)
                    << tile->getTitleText();
            }
            ASSERT_EQ(scales.size(), 4u);
            for (int i = 0; i < 4; ++i) {
                if (c.shared[i]) {
                    EXPECT_FLOAT_EQ(scales[i], scales[0]) << c.names[i];
                } else {
                    EXPECT_LT(scales[i], scales[0]) << c.names[i];
                }
            }
        }
    }
}

}  // namespace
}  // namespace Tavrino
