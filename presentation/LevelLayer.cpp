/*
 * Draws a level and passes input and time on to the game that runs it. The game reports back
 * through this layer: ball positions go to ballView and the camera, signals go to the heads-up
 * display, and a lost life is answered through resolver once its animation ends. The camera works
 * in blocks, and scaledLayer turns blocks into points. setLevelData has to come before the ball
 * and the objects are added, since toLayer needs the map's height to flip y. After reset the layer
 * stays paused until addBall resumes it.
 */
#include "presentation/LevelLayer.h"

#include <algorithm>

#include "engine/base/Director.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/ParallaxNode.h"
#include "engine/scene/Scene.h"
#include "presentation/Descendants.h"
#include "presentation/LevelHud.h"
#include "presentation/LevelScenery.h"
#include "services/AudioManager.h"
#include "simulation/BallListenerCastableToNode.h"
#include "simulation/Effect.h"
#include "simulation/Replay.h"
#include "simulation/LevelData.h"
#include "simulation/LevelInfo.h"
#include "simulation/PauseSwitch.h"
#include "simulation/RendererResolver.h"

namespace Tavrino {

using engine::Node;
using engine::Size;
using engine::Vec2;

namespace {

constexpr engine::Color4B HAZE{255, 255, 255, 102};
// From back to front: the sky, then clouds and bands together, then the haze that pales them, and
// last the level itself, which stays clear of the haze.
constexpr int SKY_Z = -4;
constexpr int SCENERY_Z = -2;
constexpr int HAZE_Z = -1;
constexpr int ROOT_Z = 0;
/// Levels come in groups of three, each group with one of the two tracks in turn.
constexpr int LEVELS_PER_TRACK = 3;
/// A level outside the catalogue plays the first level's track.
constexpr int UNLISTED_LEVEL_ID = 1;
constexpr float MUSIC_VOLUME = 1.0f;
/// Handed to the rules once a lost life's flight is over: the ball goes back to its checkpoint
/// and play goes on.
constexpr int RESUME_FROM_CHECKPOINT = 1;

/// The track of the level with catalogue id `id`.
const char* trackOf(int id) {
    // Ids 1 to 3 give group 0 and the first track, 4 to 6 group 1 and the second, 7 to 9 the first
    // again.
    const bool secondTrack = ((id - 1) / LEVELS_PER_TRACK) % 2 != 0;
    return secondTrack ? LevelLayer::SECOND_TRACK : LevelLayer::FIRST_TRACK;
}

}  // namespace

LevelLayer* LevelLayer::create() { return engine::createNode<LevelLayer>(); }

LevelLayer::~LevelLayer() = default;

bool LevelLayer::init() {
    if (!engine::Layer::init()) return false;
    rootLayer = engine::Layer::create();
    addChild(engine::ColorLayer::create(HAZE), HAZE_Z);
    contentLayer = Node::create();
    scaledLayer = Node::create();
    scaledLayer->setAnchorPoint(Vec2(0, 0));
    scaledLayer->setScale(pointsPerBlock());
    scaledLayer->addChild(contentLayer);
    rootLayer->addChild(scaledLayer);
    addChild(rootLayer, ROOT_Z);
    camera.setFrameSize(frameSizeInBlocks());
    // Needs scaledLayer to exist, as it sets that node's scale along with the camera's frame and
    // inset.
    setLevelScale(1);
    parallaxNode = engine::ParallaxNode::create();
    parallaxNode->setScale(pointsPerBlock());
    addChild(parallaxNode, SCENERY_Z);
    return true;
}

float LevelLayer::pointsPerBlock() const {
    const Size visible = engine::Director::getInstance().getVisibleSize();
    // The shorter side of the view holds BLOCKS_NUM blocks whichever way the window is turned; the
    // longer side shows more.
    return std::min(visible.width, visible.height) / static_cast<float>(BLOCKS_NUM);
}

float LevelLayer::pixelsPerBlock() const {
    const engine::Director& director = engine::Director::getInstance();
    // With 60 points a block, a surface 1440 high and a visible height of 720, a block is 120
    // pixels.
    return pointsPerBlock() * director.getSurfaceSize().height / director.getVisibleSize().height;
}

engine::Vec2 LevelLayer::toLayer(Vec2 levelPoint) const {
    // In a map 20 high, y 3 becomes 17. Without level data the height counts as 0, and y is just
    // negated.
    return Vec2(levelPoint.x, (levelData ? levelData->getMapSize().height : 0) - levelPoint.y);
}

engine::Size LevelLayer::viewSizeInBlocks() const {
    const Size visible = engine::Director::getInstance().getVisibleSize();
    const float points = pointsPerBlock();
    return Size(visible.width / points, visible.height / points);
}

// A level drawn at scale 2 shows half as many blocks each way.
engine::Size LevelLayer::frameSizeInBlocks() const { return viewSizeInBlocks() / levelScale; }

void LevelLayer::setLevelScale(float scale) {
    // Stored first, because frameSizeInBlocks and the inset below both read it.
    levelScale = scale;
    scaledLayer->setScale(pointsPerBlock() * scale);
    camera.setFrameSize(frameSizeInBlocks());
    camera.setBottomInset(bottomCover / (pointsPerBlock() * levelScale));
}

void LevelLayer::setBottomCover(float points) {
    bottomCover = points;
    // The cover comes in points and the camera wants blocks: 120 points at 60 points a block and
    // scale 1 are 2 blocks.
    camera.setBottomInset(bottomCover / (pointsPerBlock() * levelScale));
    followCamera();
}

void LevelLayer::setLevelData(LevelData* level) {
    // level must not be null, as it is read at once. It is kept by pointer, and toLayer goes on
    // reading it, so it has to stay alive while the layer uses it.
    levelData = level;
    const Size mapSize = level->getMapSize();
    camera.setLevelSize(mapSize);

    chunkGrid.build(mapSize, contentLayer);

    const int id = level->getLevelInfo() ? level->getLevelInfo()->getId() : UNLISTED_LEVEL_ID;
    AudioManager::getInstance().playMusic(trackOf(id), true, MUSIC_VOLUME);

    // A second level replaces the scenery of the first rather than piling onto it.
    if (sky) sky->removeFromParent();
    if (cloudLayer) cloudLayer->removeFromParent();
    // The parallax node itself is kept, with its scale and place in the layer, and just its bands
    // are replaced.
    parallaxNode->removeAllChildren();
    sky = LevelScenery::createSky();
    addChild(sky, SKY_Z);
    cloudLayer = LevelScenery::createClouds(viewSizeInBlocks());
    cloudLayer->setScale(pointsPerBlock());
    addChild(cloudLayer, SCENERY_Z);
    LevelScenery::addBands(parallaxNode, mapSize);
}

void LevelLayer::setGameInstance(GameInstance* instance) {
    gameInstance = instance;
    // Null merely detaches the game: updates may go on, and update and the key handlers check for
    // it.
    if (!instance) return;
    instance->setRendererListener(this);
    scheduleUpdate();
}

void LevelLayer::addBlock(const BlockData& block, BlockData::Category category) {
    chunkGrid.addBlock(block, category);
}

void LevelLayer::addBall(BallHandler& value) {
    // The camera's dead zone is given in blocks, like the rest of its measures.
    camera.setElementRect(engine::Rect(0, 0, DEAD_ZONE_SIZE * BuiltInIds::BLOCK_SIZE,
                                       DEAD_ZONE_SIZE * BuiltInIds::BLOCK_SIZE));
    ballView.build(value, toLayer(value.getPosition()), contentLayer, isPaused());
    // Starts the layer again after a reset, and also after the ball is rebuilt following a lost
    // life.
    resume();
}

void LevelLayer::addBallListenerDrawable(BallListenerCastableToNode* object) {
    if (!object || !levelData) return;
    Node* node = object->toNode();
    if (!node) return;
    objectNodes.emplace_back(node);
    // The node's place is in level coordinates, its pieces' offsets already point y up.
    const Vec2 origin = toLayer(node->getPosition());
    // A copy, because removeChild changes the list being walked; its references also keep each
    // piece alive between the two parents.
    const std::vector<engine::RefPtr<Node>> pieces(node->getChildren().begin(), node->getChildren().end());
    for (const engine::RefPtr<Node>& piece : pieces) {
        // Without cleanup, so that what the object set running on a piece goes on here.
        node->removeChild(piece.get(), false);
        piece->setPosition(origin + piece->getPosition());
        contentLayer->addChild(piece.get(), piece->getLocalZOrder());
    }
}

void LevelLayer::updateBallPosition(Vec2 position) {
    const Vec2 onLayer = toLayer(position);
    ballView.moveTo(onLayer);
    camera.setCurrentPosition(onLayer);
    // Moves the level at once. The bands and the visible chunks catch up in the next followCamera.
    contentLayer->setPosition(camera.getPosition());
}

void LevelLayer::collisionDetected(Vec2, Vec2 speed) { ballView.squash(speed.y); }

void LevelLayer::runActionOnRenderer(engine::Action* action) {
    if (action) runAction(action);
}

void LevelLayer::reset() {
    // The grid lets go of its blocks before the content is emptied, and ballView forgets its node
    // because that has just been removed with the rest. The grid's own nodes went too, so addTo
    // puts them back for the next blocks.
    chunkGrid.removeBlocks();
    contentLayer->removeAllChildren();
    objectNodes.clear();
    ballView.forget();
    chunkGrid.addTo(contentLayer);
    pause();
}

void LevelLayer::notify(int signal, void* data) {
    // data is cast by signal with no check of its type, so the sender must match it: unsigned for
    // the score, int for lives and rings, an Effect, or a State. Signals that need data are
    // ignored when it is null.
    switch (signal) {
        case SCORE_CHANGED:
            if (gameStateLayer && data) gameStateLayer->setScore(static_cast<int>(*static_cast<unsigned*>(data)));
            break;
        case EFFECT_CANCELLED:
            if (gameStateLayer) gameStateLayer->disableEffect();
            break;
        case EFFECT_STARTED:
            if (gameStateLayer && data) gameStateLayer->effectEnabled(*static_cast<Effect*>(data));
            break;
        case GAME_OVER:
        case LEVEL_WON:
            if (data) finishOnNextFrame(*static_cast<GameProcessor::State*>(data));
            break;
        case LIFE_LOST:
            if (data) playLifeLost(*static_cast<int*>(data));
            break;
        case RING_PASSED:
            if (gameStateLayer && data) gameStateLayer->setRingPassedAmount(*static_cast<int*>(data));
            break;
        case BALL_GREW:
            ballView.grow();
            break;
        case BALL_SHRANK:
            ballView.shrink();
            break;
        case LIFE_GAINED:
            if (gameStateLayer && data) gameStateLayer->setLifeAmount(*static_cast<int*>(data), true);
            break;
        default:
            break;
    }
}

void LevelLayer::finishOnNextFrame(const GameProcessor::State& state) {
    engine::Scene* scene = engine::Director::getInstance().getRunningScene();
    Node* host = scene ? static_cast<Node*>(scene) : this;
    // The call outlives this frame: it keeps the layer, and calls the game screen only while
    // the layer is still in the scene (and so the screen that holds it still exists).
    engine::RefPtr<LevelLayer> self(this);
    // state is captured by value, since the reference belongs to the signal and may be gone by the
    // next frame.
    host->scheduleOnce(
        [self, state](float) {
            if (self->pauseSwitch && self->isRunning()) self->pauseSwitch->finishGame(state);
        },
        0, FINISH_KEY);
}

void LevelLayer::playLifeLost(int lives) {
    if (gameStateLayer) gameStateLayer->setLifeAmount(lives, true);
    if (!ballView.getBallNode()) {
        // Nothing to animate: play goes on at once rather than never.
        if (resolver) resolver->resolve(RESUME_FROM_CHECKPOINT);
        return;
    }
    // The rules wait during the flight, and the callback is what lets them go on.
    ballView.loseLife(pixelsPerBlock(), isPaused(), [this] {
        // Comes before the ball is rebuilt, so that addBall reads the position the rules have set
        // by then.
        if (resolver) resolver->resolve(RESUME_FROM_CHECKPOINT);
        forceUpdateBall();
    });
}

void LevelLayer::forceUpdateBall() {
    // Removes the picture while ballView still knows its ball, which the next line needs to build
    // it again.
    ballView.remove();
    if (BallHandler* ball = ballView.getBall()) addBall(*ball);
}

void LevelLayer::keyPressed(BallHandler::Direction direction) {
    if (gameInstance) gameInstance->keyPressed(direction);
}

void LevelLayer::keyReleased(BallHandler::Direction direction) {
    if (gameInstance) gameInstance->keyReleased(direction);
}

void LevelLayer::update(float dt) {
    engine::Layer::update(dt);
    // The game moves first, then the ball rolls and the camera follows, so the frame shows this
    // update's positions. The state is read after the game's step, so a game that has just stopped
    // no longer rolls the ball.
    if (gameInstance) gameInstance->update(dt);
    if (gameInstance && gameInstance->getGameState() == GameProcessor::RUNNING) ballView.roll(dt);
    followCamera();
}

void LevelLayer::followCamera() {
    contentLayer->setPosition(camera.getPosition());
    // Has to follow the camera's move, or chunks entering the view would be missing for a frame.
    chunkGrid.showInView(camera.getFrame());
    parallaxNode->setPosition(camera.getPosition());
}

void LevelLayer::onVisibleSizeChanged(const Size& visibleSize) {
    engine::Layer::onVisibleSizeChanged(visibleSize);
    // The level keeps its own scale through a resize, while the bands and clouds follow the window
    // alone.
    scaledLayer->setScale(pointsPerBlock() * levelScale);
    parallaxNode->setScale(pointsPerBlock());
    camera.setFrameSize(frameSizeInBlocks());
    camera.restartFollowing();
    // There are no clouds until a level has been set, but the size can change before that.
    if (cloudLayer) {
        LevelScenery::resizeClouds(cloudLayer, viewSizeInBlocks());
        cloudLayer->setScale(pointsPerBlock());
    }
    // Drawn before the next update, and a paused level has none: the view moves now.
    followCamera();
    ballView.fitView(pixelsPerBlock(), isPaused());
}

void LevelLayer::pause() {
    // Pausing goes on to the nodes below as well, and resume mirrors it; the two must stay a pair,
    // since reset relies on one and addBall on the other.
    engine::Layer::pause();
    Descendants::pause(this);
}

void LevelLayer::resume() {
    engine::Layer::resume();
    Descendants::resume(this);
}

}  // namespace Tavrino
