#include "presentation/LevelLayer.h"

#include <cmath>

#include "engine/action/ActionEase.h"
#include "engine/action/ActionInstant.h"
#include "engine/action/MoveActions.h"
#include "engine/action/ScaleActions.h"
#include "engine/action/Sequence.h"
#include "engine/base/Director.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/ParallaxNode.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TextureCache.h"
#include "presentation/LevelHud.h"
#include "presentation/LevelScenery.h"
#include "presentation/TileSelector.h"
#include "presentation/ZaziSkinDrawer.h"
#include "progress/ZaziSkinHolder.h"
#include "services/AudioManager.h"
#include "shell/ui/TTUSizing.h"
#include "simulation/BallListenerCastableToNode.h"
#include "simulation/Effect.h"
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
constexpr int SKY_Z = -4;
constexpr int SCENERY_Z = -2;
constexpr int HAZE_Z = -1;
constexpr int CHUNK_Z = 2;
constexpr int BALL_Z = 0;
/// While the ball flies off after a lost life it is drawn in front of the blocks.
constexpr int FLYING_BALL_Z = 15;
constexpr int FLAME_Z = -1;
constexpr int FLAME_TAG = 77;
constexpr std::uint8_t FLAME_OPACITY = 80;
constexpr float SQUASH_PER_SPEED = 0.02f;
constexpr float SQUASH_SECONDS = 0.06f;
constexpr float GROW_SECONDS = 0.3f;
constexpr float SHRINK_SECONDS = 0.1f;
constexpr float FLY_OFF_SECONDS = 2;
constexpr float FLY_OFF_HEIGHT = 30;
/// Degrees the skin turns per block rolled and per second of frame, before the ball's scale.
constexpr float ROLL_DEGREES = 120.0f * 55.0f;
const Vec2 SKIN_ANCHOR(0.5f, 0.5f);
/// Levels come in groups of three, each group with one of the two tracks in turn.
constexpr int LEVELS_PER_TRACK = 3;

/// Applies `hold` to every node under `node`, not to `node` itself.
void forEachDescendant(Node* node, void (Node::*hold)()) {
    for (Node* child : node->getChildren()) {
        (child->*hold)();
        forEachDescendant(child, hold);
    }
}

/// The emitter is made for pixels; the ball node measures in blocks.
float flameScale() { return 1.0f / (engine::Director::getInstance().getSurfaceSize().height * 0.125f); }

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
    addChild(rootLayer, 0);
    camera.setFrameSize(frameSizeInBlocks());
    setLevelScale(1);
    parallaxNode = engine::ParallaxNode::create();
    parallaxNode->setScale(pointsPerBlock());
    addChild(parallaxNode, SCENERY_Z);
    return true;
}

float LevelLayer::pointsPerBlock() const {
    return engine::Director::getInstance().getVisibleSize().height / static_cast<float>(BLOCKS_NUM);
}

engine::Size LevelLayer::viewSizeInBlocks() const {
    const Size visible = engine::Director::getInstance().getVisibleSize();
    const float blocks = static_cast<float>(BLOCKS_NUM);
    return Size(visible.width / visible.height * blocks, blocks);
}

engine::Size LevelLayer::frameSizeInBlocks() const { return viewSizeInBlocks() / levelScale; }

void LevelLayer::setLevelScale(float scale) {
    levelScale = scale;
    scaledLayer->setScale(pointsPerBlock() * scale);
    camera.setFrameSize(frameSizeInBlocks());
}

void LevelLayer::setLevelData(LevelData* level) {
    levelData = level;
    const Size mapSize = level->getMapSize();
    camera.setLevelSize(mapSize);

    for (auto& column : chunks) {
        for (auto& chunk : column) chunk->removeFromParent();
    }
    chunkColumns = static_cast<int>(std::ceil(mapSize.width / static_cast<float>(chunkWidth)));
    chunkRows = static_cast<int>(std::ceil(mapSize.height / static_cast<float>(chunkHeight)));
    chunks.assign(chunkColumns, std::vector<engine::RefPtr<Node>>(chunkRows));
    for (auto& column : chunks) {
        for (auto& chunk : column) {
            chunk = Node::create();
            contentLayer->addChild(chunk.get(), CHUNK_Z);
        }
    }

    const int id = level->getLevelInfo() ? level->getLevelInfo()->getId() : 1;
    const bool secondTrack = ((id - 1) / LEVELS_PER_TRACK) % 2 != 0;
    AudioManager::getInstance().playMusic(secondTrack ? SECOND_TRACK : FIRST_TRACK, true, 1.0f);

    // A second level replaces the scenery of the first rather than piling onto it.
    if (sky) sky->removeFromParent();
    if (cloudLayer) cloudLayer->removeFromParent();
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
    if (!instance) return;
    instance->setRendererListener(this);
    instance->setScheluder(this);
    scheduleUpdate();
}

engine::Node* LevelLayer::getChunk(int column, int row) const {
    if (column < 0 || column >= chunkColumns || row < 0 || row >= chunkRows) return nullptr;
    return chunks[column][row].get();
}

void LevelLayer::addBlock(const BlockData& block, BlockData::Category category) {
    if (!levelData) return;
    const std::string image = TileSelector::getImageName(block.getId(), category);
    engine::SpriteFrame* frame = TileSelector::findFrame(image, category.neighbours);
    // Without a tile sheet there is nothing to show; a hole is better than a placeholder.
    if (!frame) return;
    const int height = static_cast<int>(levelData->getMapSize().height);
    const int x = static_cast<int>(block.getPosition().x);
    const int row = height - 1 - static_cast<int>(block.getPosition().y);
    Node* chunk = getChunk(x / chunkWidth, row / chunkHeight);
    if (!chunk || row < 0) return;
    engine::Sprite* sprite = engine::Sprite::createWithSpriteFrame(frame);
    if (engine::Texture* texture = frame->getTexture()) texture->setFilter(engine::TextureFilter::LINEAR);
    TTU::setSpriteSize(sprite, Size(BuiltInIds::BLOCK_SIZE, BuiltInIds::BLOCK_SIZE));
    sprite->setPosition(static_cast<float>(x) + BuiltInIds::BLOCK_HALF_SIZE,
                        static_cast<float>(row) + BuiltInIds::BLOCK_HALF_SIZE);
    chunk->addChild(sprite);
}

void LevelLayer::addBall(BallHandler& value) {
    ballNode = Node::create();
    ballNode->setAnchorPoint(Vec2(0, 0));
    const float mapHeight = levelData ? levelData->getMapSize().height : 0;
    ballNode->setPosition(value.getPosition().x, mapHeight - value.getPosition().y);
    camera.setElementRect(engine::Rect(0, 0, DEAD_ZONE_SIZE * BuiltInIds::BLOCK_SIZE,
                                       DEAD_ZONE_SIZE * BuiltInIds::BLOCK_SIZE));
    if (value.getSize() == BallHandler::BIG) {
        ballNode->setScale(BuiltInIds::BallSizes::BIG);
    } else if (value.getSize() == BallHandler::SMALL) {
        ballNode->setScale(BuiltInIds::BallSizes::SMALL);
    }
    ball = &value;
    buildSkin(false, 0);
    lastBallX = value.getPosition().x;
    contentLayer->addChild(ballNode, BALL_Z);
    resume();
}

void LevelLayer::addBallListenerDrawable(BallListenerCastableToNode* object) {
    if (!object || !levelData) return;
    Node* node = object->toNode();
    if (!node) return;
    objectNodes.emplace_back(node);
    // The node's place is in level coordinates, its pieces' offsets already point y up.
    const Vec2 origin(node->getPositionX(), levelData->getMapSize().height - node->getPositionY());
    const std::vector<engine::RefPtr<Node>> pieces(node->getChildren().begin(), node->getChildren().end());
    for (const engine::RefPtr<Node>& piece : pieces) {
        // Without cleanup, so that what the object set running on a piece goes on here.
        node->removeChild(piece.get(), false);
        piece->setPosition(origin + piece->getPosition());
        contentLayer->addChild(piece.get(), piece->getLocalZOrder());
    }
}

void LevelLayer::updateBallPosition(Vec2 position) {
    const Vec2 onLayer(position.x, (levelData ? levelData->getMapSize().height : 0) - position.y);
    if (ballNode) ballNode->setPosition(onLayer);
    camera.setCurrentPosition(onLayer);
    contentLayer->setPosition(camera.getPosition());
}

void LevelLayer::collisionDetected(Vec2, Vec2 speed) {
    if (!ballNode || ballNode->getActionByTag(SQUASH_ACTION_TAG) || ballNode->getActionByTag(RESIZE_ACTION_TAG)) {
        return;
    }
    const float squash = std::fabs(speed.y) * SQUASH_PER_SPEED;
    engine::Action* action = engine::Sequence::create(
        engine::EaseOut::create(engine::ScaleBy::create(SQUASH_SECONDS, 1 + squash, 1 - squash), 1),
        engine::EaseIn::create(engine::ScaleTo::create(SQUASH_SECONDS, ballNode->getScaleX(), ballNode->getScaleY()), 1));
    action->setTag(SQUASH_ACTION_TAG);
    ballNode->runAction(action);
}

void LevelLayer::runActionOnRenderer(engine::Action* action) {
    if (action) runAction(action);
}

void LevelLayer::reset() {
    for (auto& column : chunks) {
        for (auto& chunk : column) chunk->removeAllChildren();
    }
    contentLayer->removeAllChildren();
    objectNodes.clear();
    ballNode = nullptr;
    skinNode = nullptr;
    for (auto& column : chunks) {
        for (auto& chunk : column) contentLayer->addChild(chunk.get(), CHUNK_Z);
    }
    pause();
}

void LevelLayer::notify(int signal, void* data) {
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
            resizeBall(BuiltInIds::BallSizes::BIG, GROW_SECONDS);
            break;
        case BALL_SHRANK:
            resizeBall(BuiltInIds::BallSizes::SMALL, SHRINK_SECONDS);
            break;
        case LIFE_GAINED:
            if (gameStateLayer && data) gameStateLayer->setLifeAmount(*static_cast<int*>(data), true);
            break;
        default:
            break;
    }
}

void LevelLayer::resizeBall(float scale, float seconds) {
    if (!ballNode || ballNode->getActionByTag(RESIZE_ACTION_TAG)) return;
    ballNode->stopActionByTag(SQUASH_ACTION_TAG);
    engine::Action* action = engine::ScaleTo::create(seconds, scale);
    action->setTag(RESIZE_ACTION_TAG);
    ballNode->runAction(action);
}

void LevelLayer::finishOnNextFrame(const GameProcessor::State& state) {
    engine::Scene* scene = engine::Director::getInstance().getRunningScene();
    Node* host = scene ? static_cast<Node*>(scene) : this;
    // The call outlives this frame: it keeps the layer, and calls the game screen only while
    // the layer is still in the scene (and so the screen that holds it still exists).
    engine::RefPtr<LevelLayer> self(this);
    host->scheduleOnce(
        [self, state](float) {
            if (self->pauseSwitch && self->isRunning()) self->pauseSwitch->finishGame(state);
        },
        0, FINISH_KEY);
}

void LevelLayer::playLifeLost(int lives) {
    if (gameStateLayer) gameStateLayer->setLifeAmount(lives, true);
    if (!ballNode) {
        // Nothing to animate: play goes on at once rather than never.
        if (resolver) resolver->resolve(1);
        return;
    }
    ballNode->setLocalZOrder(FLYING_BALL_Z);
    if (engine::ParticleSystem* flame = engine::ParticleSystem::create(FLAME_FILE)) {
        flame->setTexture(engine::TextureCache::getInstance().addImage(FLAME_TEXTURE));
        flame->setPosition(0, 0);
        flame->resetSystem();
        flame->setScale(flameScale());
        flame->setOpacity(FLAME_OPACITY);
        ballNode->addChild(flame, FLAME_Z, FLAME_TAG);
    }
    buildSkin(true, 0);
    ballNode->runAction(engine::Sequence::create(engine::MoveBy::create(FLY_OFF_SECONDS, Vec2(0, FLY_OFF_HEIGHT)),
                                                 engine::CallFunc::create([this] {
                                                     if (resolver) resolver->resolve(1);
                                                     forceUpdateBall();
                                                 })));
}

void LevelLayer::buildSkin(bool sad, float rotation) {
    if (!ballNode) return;
    if (skinNode) skinNode->removeFromParent();
    ZaziSkinDrawer drawer(ZaziSkinHolder::getInstance().getCurrentSkin());
    drawer.setButthurt(sad);
    skinNode = drawer.toNode(SKIN_ANCHOR);
    skinNode->setRotation(rotation);
    ballNode->addChild(skinNode);
    // A skin rebuilt while the game is held holds too.
    if (isPaused()) {
        skinNode->pause();
        forEachDescendant(skinNode, &Node::pause);
    }
    sadSkin = sad;
    skinSuffix = ZaziSkinDrawer::imageSuffix();
}

void LevelLayer::forceUpdateBall() {
    if (ballNode) ballNode->removeFromParent();
    ballNode = nullptr;
    skinNode = nullptr;
    if (ball) addBall(*ball);
}

void LevelLayer::keyPressed(BallHandler::Direction direction) {
    if (gameInstance) gameInstance->keyPressed(direction);
}

void LevelLayer::keyReleased(BallHandler::Direction direction) {
    if (gameInstance) gameInstance->keyReleased(direction);
}

void LevelLayer::schedule(Callback callback, const std::string& key, float interval, unsigned repeat, float delay) {
    if (isScheduled(key)) unschedule(key);
    engine::Node::schedule(std::move(callback), key, interval, repeat, delay);
}

void LevelLayer::update(float dt) {
    engine::Layer::update(dt);
    if (gameInstance) gameInstance->update(dt);
    if (gameInstance && gameInstance->getGameState() == GameProcessor::RUNNING) rollSkin(dt);
    followCamera();
}

void LevelLayer::followCamera() {
    contentLayer->setPosition(camera.getPosition());
    showChunksInView();
    parallaxNode->setPosition(camera.getPosition());
}

void LevelLayer::onVisibleSizeChanged(const Size& visibleSize) {
    engine::Layer::onVisibleSizeChanged(visibleSize);
    scaledLayer->setScale(pointsPerBlock() * levelScale);
    parallaxNode->setScale(pointsPerBlock());
    camera.setFrameSize(frameSizeInBlocks());
    camera.restartFollowing();
    if (cloudLayer) {
        LevelScenery::resizeClouds(cloudLayer, viewSizeInBlocks());
        cloudLayer->setScale(pointsPerBlock());
    }
    // Drawn before the next update, and a paused level has none: the view moves now.
    followCamera();
    if (ballNode && skinNode && skinSuffix != ZaziSkinDrawer::imageSuffix()) buildSkin(sadSkin, skinNode->getRotation());
    if (Node* flame = ballNode ? ballNode->getChildByTag(FLAME_TAG) : nullptr) flame->setScale(flameScale());
}

void LevelLayer::pause() {
    engine::Layer::pause();
    forEachDescendant(this, &Node::pause);
}

void LevelLayer::resume() {
    engine::Layer::resume();
    forEachDescendant(this, &Node::resume);
}

void LevelLayer::rollSkin(float dt) {
    if (!ball || !ballNode || !skinNode) return;
    const float ballX = ball->getPosition().x;
    // Under helium the ball rolls on the ceiling, so it turns the other way.
    const float gravity = ball->getGravityMultiplier() < 0 ? -1.0f : 1.0f;
    skinNode->setRotation(skinNode->getRotation() +
                          (ballX - lastBallX) * gravity * ROLL_DEGREES * dt / ballNode->getScaleX());
    lastBallX = ballX;
}

void LevelLayer::showChunksInView() {
    const engine::Rect frame = camera.getFrame();
    const int x0 = static_cast<int>(std::floor(frame.getMinX() / static_cast<float>(chunkWidth)));
    const int x1 = static_cast<int>(std::floor(frame.getMaxX() / static_cast<float>(chunkWidth)));
    const int y0 = static_cast<int>(std::floor(frame.getMinY() / static_cast<float>(chunkHeight)));
    const int y1 = static_cast<int>(std::floor(frame.getMaxY() / static_cast<float>(chunkHeight)));
    for (int i = 0; i < chunkColumns; ++i) {
        for (int j = 0; j < chunkRows; ++j) chunks[i][j]->setVisible(x0 <= i && i <= x1 && y0 <= j && j <= y1);
    }
}

}  // namespace Tavrino
