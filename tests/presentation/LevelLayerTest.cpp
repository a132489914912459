/*
 * Checks the level layer as a tree of nodes: the order and scale of sky, scenery, clouds and
 * chunks, the camera, the rules' signals, pausing and resizing. The early tests build a bare layer
 * over an empty level; the later ones play a walled room made from text, with the rules, a ball
 * and often a heads-up display. A typical test sends a signal or a key, steps time with
 * LevelStage::runFrames, then reads the nodes. The stage comes first in each test, because it sets
 * the surface size from which the view and its scale follow. Positions in the level are in blocks,
 * eight of them across the shorter side of the view.
 */
#include "presentation/LevelLayer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/action/MoveActions.h"
#include "engine/base/Director.h"
#include "engine/scene/ParallaxNode.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "game_screen/GameStateLayer.h"
#include "presentation/PatternNode.h"
#include "progress/RendererListenerScaleTo.h"
#include "services/AudioManager.h"
#include "shell/ui/TTUSizing.h"
#include "simulation/Effect.h"
#include "simulation/LevelInfo.h"
#include "simulation/PauseSwitch.h"
#include "tests/presentation/support/DrawnLevel.h"
#include "tests/presentation/support/LevelText.h"
#include "tests/support/LayoutSnapshot.h"

namespace Tavrino {
namespace {

using engine::Node;
using engine::RefPtr;
using engine::Size;
using engine::Vec2;
using testing::DrawnLevel;
using testing::LevelStage;
using testing::levelText;

/// A wide window: the view is 1080 units high whatever the surface, so 1920 × 1080 units.
constexpr float SURFACE_WIDTH = 960;
constexpr float SURFACE_HEIGHT = 540;
// The 960 × 540 surface is scaled to a view 1080 units high, so a pixel is 1080 / 540 = 2 units
// and the width is 960 × 2 = 1920.
constexpr float WIDE_WIDTH = 1920;
constexpr float WIDE_HEIGHT = 1080;

/// A walled room `width` × `height` with a floor, the ball on the floor at its left.
std::string roomText(int width, int height, const std::string& listeners = "") {
    // Both ends of a row are wall, so the width must be at least 2: width - 2 is a string length,
    // and a negative one would turn into a huge count. A width of 24 leaves 22 open cells in an
    // inner row.
    std::vector<std::string> rows(height, "#" + std::string(width - 2, '.') + "#");
    rows.front() = rows.back() = std::string(width, '#');
    // Rows count from the top, so the floor is row height - 1 and the ball starts in the row above
    // it: at (2, 8) in a room ten rows high.
    return levelText(rows, Vec2(2, static_cast<float>(height - 2)), listeners);
}

// A map size is enough for the tests of the view, because the number of chunks and the width of
// the scenery bands follow from it.
RefPtr<LevelData> emptyLevel(float width, float height) {
    RefPtr<LevelData> level = LevelData::create();
    level->setMapSize(Size(width, height));
    return level;
}

// Looks at direct children only and keeps their order. The pointers are borrowed from the parent,
// so they hold only while those nodes live.
std::vector<Node*> childrenOfKind(const Node* parent, const std::function<bool(const Node*)>& is) {
    std::vector<Node*> found;
    for (Node* child : parent->getChildren()) {
        if (is(child)) found.push_back(child);
    }
    return found;
}

TEST(LevelLayer, BuildsTheViewFromSkyToLevelInDrawingOrder) {
    LevelStage stage(SURFACE_WIDTH, SURFACE_HEIGHT);
    RefPtr<LevelLayer> layer = LevelLayer::create();
    RefPtr<LevelData> level = emptyLevel(30, 10);
    // The layer is in no scene and no frame has run, so this call alone has to build the view.
    layer->setLevelData(level.get());
    const std::vector<Node*>& children = layer->getChildren();
    ASSERT_EQ(children.size(), 5u);
    // The shorter side of the view, here its height, shows 8 blocks, so a block is 1080 / 8 = 135
    // units. With this scale on the level, the scenery and the clouds, positions inside them can
    // be given in blocks.
    const float pointsPerBlock = WIDE_HEIGHT / 8;
    // Sky, then the scenery bands and the clouds, then the haze over them, then the level.
    EXPECT_EQ(children[0]->getLocalZOrder(), -4);
    EXPECT_EQ(children[1], layer->getParallaxNode());
    EXPECT_EQ(children[2], layer->getCloudLayer());
    EXPECT_EQ(children[3]->getLocalZOrder(), -1);
    EXPECT_EQ(children[4]->getLocalZOrder(), 0);
    EXPECT_EQ(layer->getScaledLayer()->getParent(), children[4]);
    EXPECT_EQ(layer->getContentLayer()->getParent(), layer->getScaledLayer());
    EXPECT_FLOAT_EQ(layer->getScaledLayer()->getScale(), pointsPerBlock);
    EXPECT_FLOAT_EQ(layer->getParallaxNode()->getScale(), pointsPerBlock);
    EXPECT_FLOAT_EQ(layer->getCloudLayer()->getScale(), pointsPerBlock);
    EXPECT_EQ(children[3]->getOpacity(), 102);

    // Five bands as wide as the level, far hills at the back, and two rows of clouds.
    const std::vector<Node*>& bands = layer->getParallaxNode()->getChildren();
    ASSERT_EQ(bands.size(), 5u);
    const int bandZ[] = {-3, -2, -1, 0, 1};
    for (std::size_t i = 0; i < bands.size(); ++i) {
        EXPECT_EQ(bands[i]->getLocalZOrder(), bandZ[i]);
        EXPECT_EQ(bands[i]->getContentSize(), Size(30, 10));
        // Guards the static_cast below: a band of another type ends the test here instead of being
        // read as a PatternNode.
        ASSERT_NE(dynamic_cast<PatternNode*>(bands[i]), nullptr);
        EXPECT_FLOAT_EQ(static_cast<PatternNode*>(bands[i])->getElementSize().width, 10.666667f);
    }
    const auto* far = static_cast<PatternNode*>(bands[0])->getInnerRow()->getChildren().front();
    EXPECT_EQ(static_cast<const engine::Sprite*>(far)->getSpriteFrame(),
              engine::SpriteFrameCache::getInstance().getSpriteFrameByName("far-hills.png"));
    // The picture is as wide as the pattern's element checked above, so one picture fills one
    // element across.
    EXPECT_NEAR(TTU::getRealSpriteSize(far).width, 10.666667f, 1e-4f);
    const std::vector<Node*>& clouds = layer->getCloudLayer()->getChildren();
    ASSERT_EQ(clouds.size(), 2u);
    EXPECT_EQ(clouds[0]->getPosition(), Vec2(0, 5));
    EXPECT_EQ(clouds[1]->getPosition(), Vec2(0, 6));
    // A row of clouds spans the view and not the level: 1920 / 1080 × 8 = 14.2 blocks, against the
    // 30 of the map.
    EXPECT_NEAR(clouds[0]->getContentSize().width, WIDE_WIDTH / WIDE_HEIGHT * 8, 1e-4f);

    // Another level replaces the first one's chunks and scenery.
    RefPtr<LevelData> next = emptyLevel(40, 30);
    // With chunks of 16 × 12 blocks, a 40 × 30 level needs 3 columns and 3 rows, which makes the
    // nine nodes expected below. Anything left from the first level would raise these counts.
    layer->setLevelData(next.get());
    EXPECT_EQ(layer->getChildren().size(), 5u);
    EXPECT_EQ(layer->getParallaxNode()->getChildrenCount(), 5u);
    EXPECT_EQ(layer->getContentLayer()->getChildrenCount(), 9u);
}

TEST(LevelLayer, HangsTheCloudsAsFarUnderTheTopOfATallViewAsOfAWideOne) {
    struct Case {
        const char* shape;
        Size created;
        Size shown;
    };
    // The last two cases change shape after the rows are placed. A row left at height 5 from the
    // wide view would hang 9.2 blocks under the top of the tall one instead of 3.
    const Case cases[] = {
        {"wide", Size(960, 540), Size(960, 540)},
        {"tall", Size(540, 960), Size(540, 960)},
        {"wide, then tall", Size(960, 540), Size(540, 960)},
        {"tall, then wide", Size(540, 960), Size(960, 540)},
    };
    // The small clouds 3 blocks under the top, the large ones 2.
    const float belowTop[] = {3, 2};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shape);
        LevelStage stage(c.created.width, c.created.height);
        RefPtr<LevelLayer> layer = LevelLayer::create();
        RefPtr<LevelData> level = emptyLevel(30, 20);
        layer->setLevelData(level.get());
        if (c.shown != c.created) {
            engine::Director::getInstance().setSurfaceSize(c.shown);
            // The layer is in no scene here, so the test tells it about the new size itself. The
            // director must have the new surface first, since the visible size is read from it.
            layer->onVisibleSizeChanged(engine::Director::getInstance().getVisibleSize());
        }
        const engine::Size visible = engine::Director::getInstance().getVisibleSize();
        // Dividing by the units in a block turns the height into blocks. A 540 × 960 surface gives
        // a view of 607.5 × 1080 units, a block is 607.5 / 8 = 75.9 units, and the height is 14.2
        // blocks, so the rows have to be at 11.2 and 12.2.
        const float viewHeight = visible.height / (std::min(visible.width, visible.height) / LevelLayer::BLOCKS_NUM);
        const std::vector<Node*>& clouds = layer->getCloudLayer()->getChildren();
        ASSERT_EQ(clouds.size(), 2u);
        for (std::size_t i = 0; i < clouds.size(); ++i) {
            EXPECT_NEAR(viewHeight - clouds[i]->getPositionY(), belowTop[i], 1e-3f) << "row " << i;
        }
    }
}

TEST(LevelLayer, FollowsTheCameraWithTheLevelTheSceneryAndTheShownChunks) {
    LevelStage stage(SURFACE_WIDTH, SURFACE_HEIGHT);
    RefPtr<LevelLayer> layer = LevelLayer::create();
    RefPtr<LevelData> level = emptyLevel(64, 36);
    layer->setLevelData(level.get());
    // The view is 14.2 × 8 blocks; the level has 4 × 3 chunks, and the ball is in the middle
    // of chunk (2, 1).
    layer->updateBallPosition(Vec2(40, 18));
    // A step of zero seconds applies the new ball position without moving time on.
    layer->update(0);
    // A chunk is 64 / 4 = 16 blocks wide and 36 / 3 = 12 high, so chunk (2, 1) covers x from 32 to
    // 48 and y from 12 to 24. The view centred on the ball spans 32.9 to 47.1 and 14 to 22, which
    // lies wholly inside it, so the other chunks must be hidden.
    const ChunkGrid& chunks = layer->getChunkGrid();
    for (int i = 0; i < chunks.getChunkColumns(); ++i)
        for (int j = 0; j < chunks.getChunkRows(); ++j)
            EXPECT_EQ(chunks.getChunk(i, j)->isVisible(), i == 2 && j == 1) << i << ", " << j;
    EXPECT_EQ(layer->getContentLayer()->getPosition(), layer->getCamera().getPosition());
    EXPECT_EQ(layer->getParallaxNode()->getPosition(), layer->getCamera().getPosition());
}

TEST(LevelLayer, ZoomingOutWidensTheCameraFrameButNotTheScenery) {
    LevelStage stage(SURFACE_WIDTH, SURFACE_HEIGHT);
    RefPtr<LevelLayer> layer = LevelLayer::create();
    RefPtr<LevelData> level = emptyLevel(64, 36);
    layer->setLevelData(level.get());
    // Held by value, because the zoom below changes the camera's frame.
    const Size before = layer->getCamera().getFrame().size;
    layer->setLevelScale(0.5f);
    EXPECT_FLOAT_EQ(layer->getLevelScale(), 0.5f);
    EXPECT_FLOAT_EQ(layer->getCamera().getFrame().size.width, 2 * before.width);
    // At half scale a block is 67.5 units instead of 135, so the 1080 units of height hold 16
    // blocks. The scenery and the clouds stay at 135, because the level scale is applied to the
    // scaled layer alone.
    EXPECT_FLOAT_EQ(layer->getCamera().getFrame().size.height, 16);
    EXPECT_FLOAT_EQ(layer->getScaledLayer()->getScale(), WIDE_HEIGHT / 8 * 0.5f);
    EXPECT_FLOAT_EQ(layer->getParallaxNode()->getScale(), WIDE_HEIGHT / 8);
    EXPECT_FLOAT_EQ(layer->getCloudLayer()->getScale(), WIDE_HEIGHT / 8);
}

TEST(LevelLayer, RunsAZoomOnItselfThroughItsLevelScale) {
    LevelStage stage(SURFACE_WIDTH, SURFACE_HEIGHT);
    RefPtr<LevelLayer> layer = LevelLayer::create();
    // The layer joins the scene because the zoom is an action, which the frames have to step.
    stage.getScene()->addChild(layer.get());
    RefPtr<LevelData> level = emptyLevel(64, 36);
    layer->setLevelData(level.get());
    layer->runActionOnRenderer(RendererListenerScaleTo::create(0.4f, 0.5f));
    // At sixty frames a second the zoom of 0.4 seconds takes 24 frames, so 30 leave a margin and
    // the scale must have reached its target.
    LevelStage::runFrames(30);
    EXPECT_FLOAT_EQ(layer->getLevelScale(), 0.5f);
    EXPECT_FLOAT_EQ(layer->getCamera().getFrame().size.height, 16);
}

TEST(LevelLayer, PlaysTheTrackOfTheLevelsGroupOfThree) {
    LevelStage stage(SURFACE_WIDTH, SURFACE_HEIGHT);
    struct Case {
        int id;
        const char* track;
    };
    // The ids sit at the edges of the groups. In whole numbers (id - 1) / 3 is 0 for 1 and 3, 1
    // for 4 and 6, 2 for 7 and 3 for 10; the even groups play the first track and the odd ones the
    // second.
    const Case cases[] = {{1, "audio/pharaoh.mp3"}, {3, "audio/pharaoh.mp3"}, {4, "audio/spread.mp3"},
                          {6, "audio/spread.mp3"},  {7, "audio/pharaoh.mp3"}, {10, "audio/spread.mp3"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // Declared before the level that is given its address, so it is destroyed after the level
        // and the layer.
        LevelInfo info;
        info.setId(c.id);
        RefPtr<LevelData> level = emptyLevel(10, 5);
        level->setLevelInfo(&info);
        RefPtr<LevelLayer> layer = LevelLayer::create();
        layer->setLevelData(level.get());
        EXPECT_EQ(AudioManager::getInstance().getMusicFile(), c.track);
    }
}

/// An object whose node holds two pieces, placed as a drawable places them.
class TwoPieceObject : public BallListenerCastableToNode {
public:
    // The parent node carries the object's place in the level, while the pieces carry offsets from
    // it and their own z orders. The layer has to bring the two together when it takes the pieces.
    TwoPieceObject() {
        node = Node::create();
        node->setPosition(3, 2);
        front = Node::create();
        front->setPosition(0.5f, -0.25f);
        back = Node::create();
        node->addChild(front.get(), 3);
        node->addChild(back.get(), -1);
    }
    void notify(BallHandler&) override {}
    void setListener(StateReceiver*) override {}
    void setPhysicsWrapper(PhysicsWrapper*) override {}
    int getId() const override { return 99; }
    Node* toNode() override { return node.get(); }
    void reset() override {}
    // Builds a new object with nodes of its own, so a copy shares no pieces with this one.
    std::unique_ptr<BallListenerCastableToNode> copy() const override { return std::make_unique<TwoPieceObject>(); }

    // These references keep the pieces alive and readable after the layer has moved them out of
    // the parent node.
    RefPtr<Node> node, front, back;
};

TEST(LevelLayer, AdoptsAnObjectsPiecesAtTheirPlacesInTheLevel) {
    LevelStage stage(SURFACE_WIDTH, SURFACE_HEIGHT);
    RefPtr<LevelLayer> layer = LevelLayer::create();
    stage.getScene()->addChild(layer.get());
    RefPtr<LevelData> level = emptyLevel(20, 10);
    layer->setLevelData(level.get());
    TwoPieceObject object;
    // The object animates its piece before and after the layer takes it.
    object.front->runAction(engine::MoveBy::create(1, Vec2(0, 1)));
    layer->addBallListenerDrawable(&object);

    EXPECT_EQ(object.node->getChildrenCount(), 0u);
    EXPECT_EQ(object.front->getParent(), layer->getContentLayer());
    EXPECT_EQ(object.back->getParent(), layer->getContentLayer());
    // The level's y points down and the nodes' y points up, so the object's y of 2 becomes 10 - 2
    // = 8 in a level ten blocks high. The piece's offset is added as it stands: (3 + 0.5, 8 -
    // 0.25) = (3.5, 7.75).
    EXPECT_EQ(object.front->getPosition(), Vec2(3.5f, 7.75f));
    EXPECT_EQ(object.back->getPosition(), Vec2(3, 8));
    EXPECT_EQ(object.front->getLocalZOrder(), 3);
    EXPECT_EQ(object.back->getLocalZOrder(), -1);

    LevelStage::runFrames(70);
    // The move of one block began before the layer took the piece and has to finish afterwards:
    // 7.75 + 1 = 8.75. If changing the parent stopped the action, the piece would stay at 7.75.
    EXPECT_NEAR(object.front->getPositionY(), 8.75f, 1e-4f);
}

/// The game screen as far as the level layer calls it.
class RecordingPauseSwitch : public PauseSwitch {
public:
    void enablePause() override {}
    void disablePause() override {}
    void restartGame() override {}
    void forceWinGame(int) override {}
    void quitGame() override {}
    // Stores a copy of the state, so a test can check it whatever becomes of the caller's object.
    void finishGame(const GameProcessor::State& state) override { finished.push_back(state); }
    bool activatePerk(Perk*) override { return false; }
    void updateLevelData(LevelData*) override {}
    void requestChangeNext() override {}

    std::vector<GameProcessor::State> finished;
};

/// A running room with the heads-up display and a game screen stand-in.
class PlayedRoom : public ::testing::Test {
protected:
    PlayedRoom() : stage(SURFACE_WIDTH, SURFACE_HEIGHT), drawn(stage, roomText(24, 10)) {
        hud = GameStateLayer::create();
        stage.getScene()->addChild(hud.get());
        // The total is set once here, so a later ring signal carries only the number passed: 2
        // shows as "2/5".
        hud->setRingAmount(5);
        hud->setLifeAmount(1, false);
        drawn.layer->setGameStateLayer(hud.get());
        drawn.layer->setPauseSwitch(&pauseSwitch);
        // The ball settles on the floor.
        LevelStage::runFrames(30);
    }

    // Members are built in the order of their declaration, so the stage must stand above the drawn
    // level, which is made from it.
    LevelStage stage;
    DrawnLevel drawn;
    RefPtr<GameStateLayer> hud;
    RecordingPauseSwitch pauseSwitch;
};

// The type behind the pointer depends on the signal: an int for rings and lives, an unsigned for
// the score, an Effect for a started effect, and null where there is nothing to tell. A sender has
// to keep to the same pairs.
TEST_F(PlayedRoom, ShowsTheRulesSignalsOnTheHeadsUpDisplay) {
    LevelLayer& layer = *drawn.layer;
    int rings = 2;
    layer.notify(RendererListener::RING_PASSED, &rings);
    EXPECT_EQ(hud->getRingsLabel()->getString(), "2/5");
    unsigned score = 700;
    layer.notify(RendererListener::SCORE_CHANGED, &score);
    // The target is read, so the check does not depend on how many frames have run since the
    // signal.
    EXPECT_EQ(hud->getScoreCounter()->getTarget(), 700);
    int lives = 4;
    layer.notify(RendererListener::LIFE_GAINED, &lives);
    EXPECT_EQ(hud->getLivesLabel()->getString(), "x4");
    Effect helium(7, 10, nullptr);
    layer.notify(RendererListener::EFFECT_STARTED, &helium);
    EXPECT_GT(hud->getEffectHolder()->getChildrenCount(), 0u);
    layer.notify(RendererListener::EFFECT_CANCELLED, nullptr);
    EXPECT_EQ(hud->getEffectHolder()->getChildrenCount(), 0u);
    // Signals outside the list change nothing.
    for (int other : {5, 6, 7, 8, 11, -3, 1000}) layer.notify(other, &lives);
    EXPECT_EQ(hud->getLivesLabel()->getString(), "x4");
    EXPECT_EQ(hud->getRingsLabel()->getString(), "2/5");
}

TEST_F(PlayedRoom, PlaysTheLostLifeThenHandsPlayBackToTheRules) {
    LevelLayer& layer = *drawn.layer;
    GameInstance& game = *drawn.game;
    // The extra life comes first so that one is left after the spike and play can go on.
    game.getProcessor()->stateChanged(9, 0, 1, nullptr);  // a bubble: two lives
    Node* before = layer.getBallView().getBallNode();
    // Kept by value before the flight moves the node, to measure both the rise and the return
    // against it.
    const Vec2 start = before->getPosition();
    game.getProcessor()->stateChanged(1, 0, 1, nullptr);  // a spike

    ASSERT_EQ(game.getGameState(), GameProcessor::WAITING);
    Node* flying = layer.getBallView().getBallNode();
    // The flight uses the node the ball already had; a new one is built only when play is handed
    // back.
    ASSERT_EQ(flying, before);
    EXPECT_EQ(hud->getLivesLabel()->getString(), "x1");

    LevelStage::runFrames(60);
    EXPECT_GT(flying->getPositionY(), start.y + 10) << "the ball flies up";
    EXPECT_EQ(game.getGameState(), GameProcessor::WAITING) << "the rules wait for the end of the flight";

    LevelStage::runFrames(70);
    EXPECT_EQ(game.getGameState(), GameProcessor::RUNNING);
    // Fetched again because the ball view now has another node. The old one may be gone by this
    // time, so further down its address is only compared and never followed.
    Node* rebuilt = layer.getBallView().getBallNode();
    ASSERT_NE(rebuilt, nullptr);
    EXPECT_EQ(rebuilt->getParent(), layer.getContentLayer());
    EXPECT_EQ(rebuilt->getLocalZOrder(), 0);
    // The new ball must not carry over any particle system from the lost life.
    EXPECT_TRUE(childrenOfKind(rebuilt, [](const Node* n) { return dynamic_cast<const engine::ParticleSystem*>(n); })
                    .empty());
    EXPECT_NEAR(rebuilt->getPositionY(), start.y, 1.0f) << "back at the start";
    EXPECT_EQ(std::count(layer.getContentLayer()->getChildren().begin(), layer.getContentLayer()->getChildren().end(),
                         flying),
              0);
}

TEST_F(PlayedRoom, ResizesTheBallOnTheRulesSignals) {
    LevelLayer& layer = *drawn.layer;
    layer.notify(RendererListener::BALL_GREW, nullptr);
    // The size changes over several frames, so the exact comparison below holds only once the
    // change has finished.
    LevelStage::runFrames(25);
    EXPECT_FLOAT_EQ(layer.getBallView().getBallNode()->getScaleX(), BuiltInIds::BallSizes::BIG);
    layer.notify(RendererListener::BALL_SHRANK, nullptr);
    LevelStage::runFrames(10);
    EXPECT_FLOAT_EQ(layer.getBallView().getBallNode()->getScaleX(), BuiltInIds::BallSizes::SMALL);
}

TEST_F(PlayedRoom, HandsTheResultToTheGameScreenOnTheNextFrame) {
    GameProcessor::State result;
    result.passed = true;
    result.score = 4321;
    drawn.layer->notify(RendererListener::LEVEL_WON, &result);
    // The signal itself must not call the game screen: the result waits in the layer until a frame
    // runs.
    EXPECT_TRUE(pauseSwitch.finished.empty());
    LevelStage::runFrames(1);
    ASSERT_EQ(pauseSwitch.finished.size(), 1u);
    EXPECT_TRUE(pauseSwitch.finished[0].passed);
    EXPECT_EQ(pauseSwitch.finished[0].score, 4321);
    // Two more frames show that the result is handed over once and not again on later frames.
    LevelStage::runFrames(2);
    EXPECT_EQ(pauseSwitch.finished.size(), 1u);
}

TEST_F(PlayedRoom, ForgetsTheResultWhenTheLevelIsGoneBeforeTheNextFrame) {
    GameProcessor::State result;
    drawn.layer->notify(RendererListener::GAME_OVER, &result);
    // The fixture still holds the layer, so it is leaving the scene, and not being destroyed, that
    // drops the waiting result.
    drawn.layer->removeFromParent();
    LevelStage::runFrames(1);
    EXPECT_TRUE(pauseSwitch.finished.empty());
}

TEST_F(PlayedRoom, RollsTheBallClockwiseToTheRightAndForwardsTheControls) {
    LevelLayer& layer = *drawn.layer;
    const float startX = layer.getBallView().getBallNode()->getPositionX();
    // One press lasts through the following frames until the release, so the ball keeps rolling
    // for all 40.
    layer.keyPressed(BallHandler::RIGHT);
    LevelStage::runFrames(40);
    layer.keyReleased(BallHandler::RIGHT);
    EXPECT_GT(layer.getBallView().getBallNode()->getPositionX(), startX + 0.5f);
    // The ball node carries the position and the skin node carries the turn, so rolling is read
    // from two nodes. A positive angle is clockwise.
    EXPECT_GT(layer.getBallView().getSkinNode()->getRotation(), 30.0f);
}

TEST_F(PlayedRoom, RestartEmptiesTheLevelAndFillsItAgain) {
    LevelLayer& layer = *drawn.layer;
    const ChunkGrid& chunks = layer.getChunkGrid();
    // Reads the grid anew on each call, so the same count serves the filled, the emptied and the
    // refilled level.
    auto countSprites = [&] {
        std::size_t n = 0;
        for (int i = 0; i < chunks.getChunkColumns(); ++i)
            for (int j = 0; j < chunks.getChunkRows(); ++j) n += chunks.getChunk(i, j)->getChildrenCount();
        return n;
    };
    const std::size_t sprites = countSprites();
    ASSERT_GT(sprites, 0u) << "the blocks went to the chunks";
    const std::size_t content = layer.getContentLayer()->getChildrenCount();
    // Holding the old ball keeps its memory in use, so the new node cannot get the same address
    // and make the comparison below fail by chance. It also lets the test read the old node's
    // parent.
    RefPtr<Node> oldBall = layer.getBallView().getBallNode();

    layer.reset();
    EXPECT_TRUE(layer.isPaused());
    EXPECT_EQ(countSprites(), 0u);
    // After the reset the content layer holds nothing but the chunk nodes themselves, which stay
    // in place without their sprites.
    EXPECT_EQ(layer.getContentLayer()->getChildrenCount(),
              static_cast<std::size_t>(chunks.getChunkColumns() * chunks.getChunkRows()));

    drawn.game->restart();
    EXPECT_FALSE(layer.isPaused());
    // The same counts as before the reset show that the blocks and objects came back once, neither
    // lost nor doubled.
    EXPECT_EQ(countSprites(), sprites);
    EXPECT_EQ(layer.getContentLayer()->getChildrenCount(), content);
    EXPECT_NE(layer.getBallView().getBallNode(), oldBall.get());
    EXPECT_EQ(oldBall->getParent(), nullptr);
}

TEST_F(PlayedRoom, PausingHoldsTheBallTheObjectsAndTheCloudsUntilResumed) {
    LevelLayer& layer = *drawn.layer;
    Node* ballNode = layer.getBallView().getBallNode();
    TwoPieceObject object;
    object.front->runAction(engine::MoveBy::create(1, Vec2(0, 1)));
    layer.addBallListenerDrawable(&object);
    // This hit starts the squash, which widens the ball for a short time.
    layer.collisionDetected(Vec2(0, 0), Vec2(0, -10));
    ASSERT_FALSE(layer.getCloudLayer()->getChildren().empty());
    auto* clouds = dynamic_cast<PatternNode*>(layer.getCloudLayer()->getChildren().front());
    ASSERT_NE(clouds, nullptr);
    // Two frames bring the squash and the piece's move partway, so a pause that failed to hold
    // them would show as a change.
    LevelStage::runFrames(2);

    struct Look {
        float ballScaleX, pieceY, cloudsY, cloudsScroll;
    };
    auto look = [&] {
        return Look{ballNode->getScaleX(), object.front->getPositionY(), clouds->getPositionY(), clouds->getScrolling()};
    };
    const Look held = look();
    ASSERT_GT(held.ballScaleX, 1.0f) << "squashing when paused";

    layer.pause();
    // The same 30 frames are enough to end the squash once play resumes, so unchanged values here
    // mean that it was held and had not merely run slowly.
    LevelStage::runFrames(30);
    const Look paused = look();
    EXPECT_FLOAT_EQ(paused.ballScaleX, held.ballScaleX);
    EXPECT_FLOAT_EQ(paused.pieceY, held.pieceY);
    EXPECT_FLOAT_EQ(paused.cloudsY, held.cloudsY);
    EXPECT_FLOAT_EQ(paused.cloudsScroll, held.cloudsScroll);
    // The pause keeps the squash on the node instead of removing it; without the action the ball
    // would stay wide after the resume.
    EXPECT_NE(ballNode->getActionByTag(BallView::SQUASH_ACTION_TAG), nullptr);

    layer.resume();
    LevelStage::runFrames(30);
    const Look resumed = look();
    EXPECT_FLOAT_EQ(resumed.ballScaleX, 1.0f) << "the squash ends";
    EXPECT_GT(resumed.pieceY, held.pieceY);
    EXPECT_NE(resumed.cloudsY, held.cloudsY);
    EXPECT_NE(resumed.cloudsScroll, held.cloudsScroll);
}

TEST_F(PlayedRoom, ReplacesAPendingTimerOfTheSameKey) {
    LevelLayer& layer = *drawn.layer;
    int first = 0, second = 0;
    // Both timers use the key "l", and it is the shared key that makes the second call replace the
    // first.
    layer.schedule([&](float) { ++first; }, "l", 0.5f, 0, 0);
    LevelStage::runFrames(15);
    layer.schedule([&](float) { ++second; }, "l", 0.5f, 0, 0);
    // At sixty frames a second the first timer would be due after 30 frames, and 15 + 20 = 35 have
    // now passed. The second, started at frame 15, is due at 45, so neither may have fired yet.
    LevelStage::runFrames(20);
    EXPECT_EQ(first + second, 0) << "the replaced timer starts again";
    // Now at 55 frames, past the 45 at which the second timer is due.
    LevelStage::runFrames(20);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    LevelStage::runFrames(60);
    EXPECT_EQ(second, 1) << "a single call";
}

/// A long room, taller than the view, with the ball on a ledge in its middle: the camera
/// follows it on both axes, away from every edge.
std::string ledgeRoomText() {
    std::vector<std::string> rows(14, "#" + std::string(58, '.') + "#");
    rows.front() = rows.back() = std::string(60, '#');
    // The ledge fills columns 25 to 34: 1 + 24 + 10 + 24 + 1 = 60 characters, the same width as
    // the other rows. The ball starts at (29, 7), in the row just above it. A wide view of 14.2 ×
    // 8 blocks centred there spans columns 21.9 to 36.1 and rows 3 to 11, clear of the room's
    // edges.
    rows[8] = "#" + std::string(24, '.') + std::string(10, '#') + std::string(24, '.') + "#";
    return levelText(rows, Vec2(29, 7));
}

/// The level layer's nodes after `frames` frames at `size`.
std::vector<testing::PlacedNode> levelLayoutAfter(int frames, Size size, const Size* resizedTo) {
    LevelStage stage(size.width, size.height);
    DrawnLevel drawn(stage, ledgeRoomText());
    LevelStage::runFrames(frames);
    // A null size means no resize. No frame runs between the resize and the reading of the layout,
    // so the resize itself has to put the nodes in place.
    if (resizedTo) engine::Director::getInstance().setSurfaceSize(*resizedTo);
    return testing::layoutOf(drawn.layer.get());
}

TEST(LevelLayer, LooksAfterAResizeAsIfBuiltAtTheNewSize) {
    for (const testing::Resize& resize : testing::RESIZES) {
        SCOPED_TRACE(resize.name);
        const std::vector<testing::PlacedNode> resized = levelLayoutAfter(40, resize.from, &resize.to);
        // Both runs last 40 frames, so whatever moves with time, such as the scrolling clouds, has
        // come equally far and only the resize can make a difference.
        const std::vector<testing::PlacedNode> fresh = levelLayoutAfter(40, resize.to, nullptr);
        testing::expectSameLayout(resized, fresh);
    }
}

TEST(LevelLayer, ResizedWhilePausedShowsTheNewViewAtOnce) {
    LevelStage stage(SURFACE_WIDTH, SURFACE_HEIGHT);
    DrawnLevel drawn(stage, ledgeRoomText());
    LevelStage::runFrames(40);
    drawn.layer->pause();
    const Vec2 before = drawn.layer->getContentLayer()->getPosition();
    engine::Director::getInstance().setSurfaceSize(Size(1080, 1920));
    // Read without running a frame, since a paused layer must not wait for one to show the new
    // view.
    const Vec2 after = drawn.layer->getContentLayer()->getPosition();
    // The view moves at once, and a portrait view shows eight blocks across, more above them.
    EXPECT_NE(after, before);
    EXPECT_NEAR(drawn.layer->getCamera().getFrame().size.width, 8, 1e-4f);
    // The 1080 × 1920 surface gives a view of 607.5 × 1080 units. Eight blocks fill the 607.5, so
    // the height holds 1080 / 607.5 × 8 = 14.2 blocks.
    EXPECT_NEAR(drawn.layer->getCamera().getFrame().size.height, 1080 / 607.5f * 8, 1e-4f);
}

/// What a played level is at one frame: the ball and its node, the rules' counts.
struct GameMoment {
    Vec2 position;
    Vec2 speed;
    float ballScaleX, ballScaleY, skinRotation;
    int lives;
    GameProcessor::GameState state;

    // Compares member by member with no tolerance added for the scales and the rotation, so two
    // runs must compute the same values and not just close ones.
    bool operator==(const GameMoment&) const = default;
};

/// A jump on the ledge, the ball growing mid-air; with `resizes`, the window changes shape
/// twice while it flies.
std::vector<GameMoment> playJump(bool resizes) {
    LevelStage stage(SURFACE_WIDTH, SURFACE_HEIGHT);
    DrawnLevel drawn(stage, ledgeRoomText());
    LevelStage::runFrames(30);
    // Both keys stay down to the end of the run, so the ball jumps and moves to the right at once.
    drawn.layer->keyPressed(BallHandler::TOP);
    drawn.layer->keyPressed(BallHandler::RIGHT);
    std::vector<GameMoment> moments;
    for (int frame = 0; frame < 90; ++frame) {
        if (frame == 10) {
            // EXPECT is used because ASSERT returns without a value and so cannot stand in a
            // function that returns a vector.
            EXPECT_LT(drawn.game->getBall().getSpeed().y, -0.1f) << "in the air, rising (level y points down)";
            // The ball grows in both runs, outside the check of `resizes`, so the window's shape
            // is the only thing that differs between them.
            drawn.layer->notify(RendererListener::BALL_GREW, nullptr);
            if (resizes) engine::Director::getInstance().setSurfaceSize(Size(800, 800));
        }
        // Comes before the frame is stepped, so the moment stored for frame 20 is already played
        // in the new shape.
        if (frame == 20 && resizes) engine::Director::getInstance().setSurfaceSize(Size(1080, 1920));
        LevelStage::runFrames(1);
        const Node* ballNode = drawn.layer->getBallView().getBallNode();
        moments.push_back({drawn.game->getBall().getPosition(), drawn.game->getBall().getSpeed(), ballNode->getScaleX(),
                           ballNode->getScaleY(), drawn.layer->getBallView().getSkinNode()->getRotation(),
                           drawn.game->getProcessor()->getLives(), drawn.game->getGameState()});
    }
    return moments;
}

TEST(LevelLayer, ResizingMidJumpChangesNothingInTheGame) {
    const std::vector<GameMoment> steady = playJump(false);
    const std::vector<GameMoment> resized = playJump(true);
    // The loop below indexes both lists by the length of one, so unequal lengths must end the test
    // first.
    ASSERT_EQ(resized.size(), steady.size());
    for (std::size_t frame = 0; frame < steady.size(); ++frame) {
        SCOPED_TRACE(frame);
        EXPECT_EQ(resized[frame], steady[frame]);
    }
    // The comparison above would also pass if neither run had grown the ball, so the final size is
    // checked by itself.
    EXPECT_FLOAT_EQ(resized.back().ballScaleX, BuiltInIds::BallSizes::BIG) << "the growing went on";
}

}  // namespace
}  // namespace Tavrino
