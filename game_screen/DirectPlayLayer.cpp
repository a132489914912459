/*
 * Runs a single level without the surrounding game screen. init() builds the layers,
 * initWithLevelData() then creates the game and starts it, and setup() copies its lives and rings
 * to the display. The level layer and the display get this object as their pause switch. The flags
 * gamePaused and gameFinished decide what Escape and Enter do, and one text node serves for both
 * the pause and the result.
 */
#include "game_screen/DirectPlayLayer.h"

#include <cmath>
#include <memory>
#include <string>

#include <fmt/format.h>

#include "engine/base/Director.h"
#include "engine/base/EventDispatcher.h"
#include "engine/base/EventListener.h"
#include "engine/scene/ColorLayer.h"
#include "engine/ui/Text.h"
#include "game_screen/GameStateLayer.h"
#include "game_screen/VirtualButtonLayer.h"
#include "presentation/LevelLayer.h"
#include "progress/Perk.h"
#include "simulation/Box2dPhysicsWrapper.h"
#include "simulation/GameInstance.h"
#include "simulation/TTU.h"

namespace Tavrino {

namespace {

constexpr float MESSAGE_FONT_SIZE = 36;
/// The most of the screen's width the message may take.
constexpr float MESSAGE_WIDTH_SHARE = 0.9f;
/// Above the display and the controls.
constexpr int MESSAGE_Z = 10;
/// Dims the level behind the message, so the text reads over any scenery.
constexpr engine::Color4B SHADE_COLOR{0, 0, 0, 110};

/// "1 life", "3 lives".
std::string counted(int n, const char* one, const char* many) { return fmt::format("{} {}", n, n == 1 ? one : many); }

}  // namespace

DirectPlayLayer* DirectPlayLayer::create() { return engine::createNode<DirectPlayLayer>(); }

bool DirectPlayLayer::init() {
    if (!engine::Layer::init()) return false;
    // The listener belongs to this layer and is added here, not in subInit(), which runs again for
    // a new level and would add a second one.
    auto* keys = engine::EventListenerKeyboard::create();
    keys->onKeyReleased = [this](engine::KeyCode key, engine::Event* event) { onKeyReleased(key, event); };
    engine::Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(keys, this);
    subInit();
    return true;
}

// Builds the children and clears the flags. It also runs after updateLevelData() has removed all
// children, so each child pointer must be set anew here.
void DirectPlayLayer::subInit() {
    levelLayer = LevelLayer::create();
    addChild(levelLayer);
    gameStateLayer = GameStateLayer::create();
    gameStateLayer->setPauseSwitch(this);
    levelLayer->setGameStateLayer(gameStateLayer);
    levelLayer->setPauseSwitch(this);
    controls = VirtualButtonLayer::create();
    controls->setGameInteractionTouchHandler(levelLayer);
    addChild(gameStateLayer);
    addChild(controls);

    // The text is built larger by the font scale, and placeMessage() divides the same factor out
    // again.
    message = engine::Text::create("", GameStateLayer::FONT_FILE, MESSAGE_FONT_SIZE * TTU::getFontScale());
    message->setColor(GameStateLayer::TEXT_COLOR);
    message->enableShadow(engine::Color4B(51, 51, 51, 255), engine::Size(0, -2));
    message->setTextHorizontalAlignment(engine::TextHAlignment::CENTER);
    placeMessage();
    shade = engine::ColorLayer::create(SHADE_COLOR);
    shade->setVisible(false);
    // Shade and message share one z order, so adding the shade first keeps the text above it.
    addChild(shade, MESSAGE_Z);
    message->setVisible(false);
    addChild(message, MESSAGE_Z);
    gamePaused = false;
    gameFinished = false;
}

void DirectPlayLayer::placeMessage() {
    const engine::Size visible = engine::Director::getInstance().getVisibleSize();
    message->setPosition(visible.width / 2, visible.height / 2);
    // At the interface scale, or smaller where its longest line would not fit a narrow screen.
    const float width = message->getContentSize().width;
    // With a font scale of 2 and an interface scale of 1, text built at size 72 is drawn at 0.5,
    // which gives the intended 36.
    float scale = TTU::getInterfaceScale() / TTU::getFontScale();
    // An empty message has no width to divide by. Otherwise the width sets a ceiling: 1800 on a
    // screen 1000 wide allows at most 900 / 1800 = 0.5.
    if (width > 0) scale = std::fmin(scale, visible.width * MESSAGE_WIDTH_SHARE / width);
    message->setScale(scale);
}

void DirectPlayLayer::onVisibleSizeChanged(const engine::Size& visibleSize) {
    engine::Layer::onVisibleSizeChanged(visibleSize);
    placeMessage();
}

void DirectPlayLayer::initWithLevelData(LevelData* level) {
    auto physics = std::make_unique<Box2dPhysicsWrapper>();
    physics->init();
    GameInstance* instance = GameInstance::create();
    instance->setPhysics(std::move(physics));
    instance->setLevelData(level);
    levelData = level;
    levelLayer->setLevelData(level);
    gameInstance = instance;
    levelLayer->setGameInstance(instance);
    // Construction comes last, when the game has its physics and level and the layer knows both
    // the level and the game.
    instance->construct();
}

void DirectPlayLayer::setup() {
    if (!gameInstance) return;
    gameStateLayer->setLifeAmount(gameInstance->getProcessor()->getLives(), false);
    gameStateLayer->setRingAmount(gameInstance->getProcessor()->getTotalRingNum());
}

void DirectPlayLayer::onKeyReleased(engine::KeyCode key, engine::Event* event) {
    const bool running = gameInstance && gameInstance->getGameState() == GameProcessor::RUNNING;
    switch (key) {
        case engine::KeyCode::ESCAPE:
            // The pause is checked before the running state, so the same key can end it. When the
            // game is neither paused nor running, Escape is left to other listeners.
            if (gamePaused) {
                event->stopPropagation();
                disablePause();
            } else if (running) {
                event->stopPropagation();
                enablePause();
            }
            break;
        case engine::KeyCode::ENTER:
            // During play Enter is not consumed and goes on to other listeners.
            if (gamePaused || gameFinished) {
                event->stopPropagation();
                restartGame();
            }
            break;
        case engine::KeyCode::Q:
            // Q reaches other listeners only while the game runs; otherwise it stops here.
            if (!running) event->stopPropagation();
            break;
        default: break;
    }
}

void DirectPlayLayer::enablePause() {
    // A finished game cannot be paused, so its result text is not replaced by the pause text.
    if (gamePaused || gameFinished) return;
    gamePaused = true;
    levelLayer->pause();
    gameStateLayer->pause();
    showMessage("Paused\nEsc plays on, Enter starts again");
}

void DirectPlayLayer::disablePause() {
    if (!gamePaused) return;
    gamePaused = false;
    levelLayer->resume();
    gameStateLayer->resume();
    hideMessage();
}

void DirectPlayLayer::restartGame() {
    if (!gameInstance) return;
    // Layers that are paused must run again before the restart. After a finished game this call
    // returns early, which is why the message is hidden separately below.
    disablePause();
    gameFinished = false;
    hideMessage();
    gameStateLayer->reset();
    gameInstance->restart();
    // The display was reset above, so lives and rings are filled in again from the restarted game.
    setup();
}

void DirectPlayLayer::forceWinGame(int stars) {
    // A forced win takes its record from the rules and then the same way as a real ending.
    if (gameInstance) finishGame(gameInstance->getProcessor()->getForceState(stars));
}

void DirectPlayLayer::quitGame() {}

void DirectPlayLayer::finishGame(const GameProcessor::State& state) {
    // From here Enter restarts the game and pausing is refused, until restartGame() or subInit()
    // clears the flag.
    gameFinished = true;
    showMessage(describeResult(state) + "\nEnter plays again");
}

std::string DirectPlayLayer::describeResult(const GameProcessor::State& state) {
    // The first line tells the outcome and the second the numbers, each with its noun in the right
    // form: 1 star and 3 rings read "1 star, 3 rings".
    return fmt::format("{}\nscore {}, {}, {}, {}, {}", state.passed ? "Level won" : "No lives left",
                       TTU::formatByThousands(state.score), counted(state.stars, "star", "stars"),
                       counted(state.rings, "ring", "rings"), counted(state.lives, "life", "lives"),
                       counted(state.checkpoints, "checkpoint", "checkpoints"));
}

bool DirectPlayLayer::activatePerk(Perk* perk) {
    // While the ball waits after a lost life or the game is over, the perk keeps its use.
    if (!gameInstance || gameInstance->getGameState() != GameProcessor::RUNNING) return true;
    return perk->activate(levelLayer);
}

void DirectPlayLayer::updateLevelData(LevelData* level) {
    // Holds the level through the swap, in case one of the children removed below had the last
    // reference to it.
    engine::RefPtr<LevelData> kept(level);
    removeAllChildren();
    // The former game must not be reached through this pointer while the new layers are being
    // built.
    gameInstance = nullptr;
    subInit();
    initWithLevelData(level);
    setup();
}

void DirectPlayLayer::requestChangeNext() {}

void DirectPlayLayer::showMessage(const std::string& text) {
    // The text is set before it is placed, because its width decides the scale.
    message->setString(text);
    placeMessage();
    message->setVisible(true);
    shade->setVisible(true);
}

void DirectPlayLayer::hideMessage() {
    message->setVisible(false);
    shade->setVisible(false);
}

}  // namespace Tavrino
