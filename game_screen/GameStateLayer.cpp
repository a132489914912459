/*
 * Draws the row of lives, rings, score, effect badge, pause and perk buttons over a level, and
 * sends button presses to the pause switch. The whole tree hangs under `hudRoot` and is laid out
 * in units that `layout()` scales to the visible screen. Setters change single nodes of that tree,
 * while `reset()` throws it away and builds a new one, so node pointers are good only until the
 * next reset. The perk button and the all-rings tick may be absent, and code that uses their
 * pointers has to test them first.
 */
#include "game_screen/GameStateLayer.h"

#include <cmath>
#include <string>

#include "engine/action/ActionInstant.h"
#include "engine/action/ActionInterval.h"
#include "engine/action/FadeActions.h"
#include "engine/action/MoveActions.h"
#include "engine/action/Sequence.h"
#include "engine/action/TintTo.h"
#include "engine/base/Director.h"
#include "engine/base/EventDispatcher.h"
#include "engine/base/EventListener.h"
#include "engine/scene/RadialProgress.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "progress/Perk.h"
#include "services/Bindings.h"
#include "progress/PerkHolder.h"
#include "shell/ui/TTUSizing.h"
#include "simulation/Effect.h"
#include "simulation/Helium.h"
#include "simulation/Levitation.h"
#include "simulation/PauseSwitch.h"
#include "simulation/SpeedChanger.h"
#include "simulation/TTU.h"

namespace Tavrino {

namespace {

/// The display's rows, down from the top of the screen: pictures sit a little lower than the
/// texts beside them, for the texts' optical centre.
constexpr float TOP_ROW_DEPTH = 85;
// On a layout 720 units high the texts sit at 640 and the pictures at 635.
constexpr float TEXT_ROW_DEPTH = 80;
constexpr float PERK_ROW_DEPTH = 185;
constexpr float ICON_HEIGHT = 60;
constexpr float PAUSE_HEIGHT = 50;
constexpr float TICK_HEIGHT = 20;
constexpr float RING_COUNTER_HEIGHT = 75;
constexpr float BADGE_HEIGHT = 45;

/// The flash that brings the lives label back to its resting colour.
constexpr int LIVES_FLASH_TAG = 1489;
constexpr float BADGE_SLIDE_SECONDS = 0.2f;

// Null for an effect without a picture of its own; its badge then shows the countdown ring alone.
const char* badgePicture(int effectType) {
    switch (effectType) {
        case Levitation::ID: return "graphics/sand/levitation.png";
        case SpeedChanger::ID: return "graphics/sand/speed.png";
        case Helium::ID: return "graphics/sand/helium.png";
        default: return nullptr;
    }
}

engine::Sprite* picture(const std::string& image, float height, const engine::Vec2& position) {
    engine::Sprite* sprite = engine::Sprite::create(image);
    sprite->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    TTU::setProportionalHeight(sprite, height);
    sprite->setPosition(position);
    return sprite;
}

/// A button that shows its normal picture only and keeps its size while pressed.
engine::Button* pictureButton(const std::string& image, float height, const engine::Vec2& position) {
    engine::Button* button = engine::Button::create(image);
    button->setPressedActionEnabled(false);
    button->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    TTU::setProportionalHeight(button, height);
    button->setPosition(position);
    return button;
}

/// Sets the colour and tints back to `rest`, replacing a flash still running under the tag.
void flash(engine::Node* node, const engine::Color3B& color, const engine::Color3B& rest, int tag) {
    node->stopActionByTag(tag);
    node->setColor(color);
    engine::Action* tint = engine::TintTo::create(GameStateLayer::FLASH_SECONDS, rest);
    tint->setTag(tag);
    node->runAction(tint);
}

}  // namespace

GameStateLayer* GameStateLayer::create() { return engine::createNode<GameStateLayer>(); }

bool GameStateLayer::init() {
    if (!engine::Layer::init()) return false;
    build();
    return true;
}

engine::Text* GameStateLayer::makeLabel(const std::string& text, const engine::Vec2& position) {
    const float fontScale = TTU::getFontScale();
    // Created enlarged by the font scale and drawn shrunk by it: at a scale of 2 the text is made
    // at twice FONT_SIZE and shown at half, so its layout size stays FONT_SIZE. The outline width
    // is multiplied too, because it shrinks with the label.
    engine::Text* label = engine::Text::create(text, FONT_FILE, FONT_SIZE * fontScale);
    label->setScale(1 / fontScale);
    label->setColor(TEXT_COLOR);
    // The sky behind the numbers is pale: a dark rim keeps them readable on it and on clouds.
    label->enableOutline(OUTLINE_COLOR, static_cast<int>(std::lround(OUTLINE_WIDTH * fontScale)));
    label->enableShadow(OUTLINE_COLOR, engine::Size(0, -2));
    // Anchored at the left edge, so a longer number grows to the right and its start stays put.
    label->setAnchorPoint(engine::Vec2(0, 0.5f));
    label->setPosition(position);
    return label;
}

// The smaller of the normal interface scale and the scale at which MIN_LAYOUT_WIDTH just fills the
// visible width, so a narrow screen shrinks the display instead of pushing its rows into each
// other.
float GameStateLayer::getLayoutScale() {
    const float visibleWidth = engine::Director::getInstance().getVisibleSize().width;
    return std::fmin(TTU::getInterfaceScale(), visibleWidth / MIN_LAYOUT_WIDTH);
}

// Nodes are made at the origin and get their places from `layout()` at the end, which therefore
// has to run after the last of them exists.
void GameStateLayer::build() {
    hudRoot = engine::Node::create();
    hudRoot->setAnchorPoint(engine::Vec2(0, 0));
    hudRoot->setPosition(0, 0);

    pauseButton = pictureButton("graphics/common/pause.png", PAUSE_HEIGHT, engine::Vec2());
    pauseButton->addClickEventListener([this](engine::Widget* sender) { pauseButtonClicked(sender); });
    hudRoot->addChild(pauseButton);

    lifeIcon = picture("graphics/common/bubble-ui.png", ICON_HEIGHT, engine::Vec2());
    hudRoot->addChild(lifeIcon);

    // This text and the ring text below are placeholders until `setLifeAmount()` and
    // `setRingAmount()` replace them.
    livesLabel = makeLabel("x6", engine::Vec2());
    hudRoot->addChild(livesLabel);
    ringsLabel = makeLabel("0/5", engine::Vec2());
    hudRoot->addChild(ringsLabel);

    scoreCounter = LabelCounter<engine::Text>::create();
    // A game starts at 0: the label says so from the first frame.
    scoreCounter->setLabel(makeLabel("0", engine::Vec2(0, 0)));
    scoreCounter->setDuration(SCORE_COUNT_SECONDS);
    scoreCounter->setValue(0);
    hudRoot->addChild(scoreCounter);

    ringIcon = picture("graphics/common/ring.png", ICON_HEIGHT, engine::Vec2());
    hudRoot->addChild(ringIcon);

    effectHolder = engine::Node::create();
    effectHolder->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    hudRoot->addChild(effectHolder);

    // After a reset these two still point into the removed tree. `buildPerkButton()` may return
    // without setting its pointer, and `layout()` would then move a node that is gone.
    allRingsTick = nullptr;
    perkButton = nullptr;
    buildPerkButton();
    layout();
    addChild(hudRoot);
}

void GameStateLayer::layout() {
    // The screen in layout units: W' x 720, or taller on a narrow screen drawn smaller.
    const float k = getLayoutScale();
    const engine::Size visible = engine::Director::getInstance().getVisibleSize();
    // Divided by the scale that `hudRoot` multiplies back in. A visible width of 1440 at scale 1.5
    // gives 960 units; the pause button at 910 lands at 1365, which is 75 from the right edge.
    const float width = visible.width / k;
    const float top = visible.height / k;
    const float topRow = top - TOP_ROW_DEPTH;
    const float textRow = top - TEXT_ROW_DEPTH;

    hudRoot->setScale(k);
    pauseButton->setPosition(width - 50, topRow);
    lifeIcon->setPosition(50, topRow);
    livesLabel->setPosition(100, textRow);
    ringsLabel->setPosition(295, textRow);
    scoreCounter->setPosition(width - 300, textRow);
    ringIcon->setPosition(250, topRow);
    effectHolder->setPosition(width * 0.5f, textRow);
    if (perkButton) perkButton->setPosition(50, top - PERK_ROW_DEPTH);
    // Derived from the ring icon's position, so the icon has to be placed first.
    if (allRingsTick) allRingsTick->setPosition(allRingsTickPosition());
}

// The icon is anchored at its centre, so adding half its size gives its upper right corner.
engine::Vec2 GameStateLayer::allRingsTickPosition() const {
    const engine::Size ringSize = TTU::getRealSpriteSize(ringIcon);
    return ringIcon->getPosition() + engine::Vec2(ringSize.width / 2, ringSize.height / 2);
}

void GameStateLayer::onVisibleSizeChanged(const engine::Size& visibleSize) {
    engine::Layer::onVisibleSizeChanged(visibleSize);
    layout();
}

// Without a current perk, or with none of it left, there is neither a button nor a key listener,
// and `perkButton` stays null.
void GameStateLayer::buildPerkButton() {
    Perk* perk = PerkHolder::getInstance().getCurrentPerk();
    if (!perk || perk->getAmount() <= 0) return;
    perk->init();
    perkButton = pictureButton(perk->getIcon(), ICON_HEIGHT, engine::Vec2());
    perkButton->addClickEventListener([this, perk](engine::Widget* sender) { perkActivated(sender, perk); });
    hudRoot->addChild(perkButton);

    auto* keys = engine::EventListenerKeyboard::create();
    keys->onKeyReleased = [this, perk](engine::KeyCode key, engine::Event* event) {
        if (!Bindings::game().isBound(Bindings::Action::PERK, key)) return;
        event->stopPropagation();
        // The button may already be gone after a perk that could not be used.
        if (perkButton) perkActivated(perkButton, perk);
    };
    // Bound to the button, so that the key goes with it.
    engine::Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(keys, perkButton);
}

void GameStateLayer::setLifeAmount(int lives, bool animate) {
    livesLabel->setString("x" + std::to_string(lives));
    // A last count of -1 or an unchanged count alters the text without a flash. Going from 3 to 2
    // flashes LOSS_COLOR, from 2 to 3 GAIN_COLOR.
    if (lastLives != -1 && animate && lives != lastLives) {
        flash(livesLabel, lives > lastLives ? GAIN_COLOR : LOSS_COLOR, TEXT_COLOR, LIVES_FLASH_TAG);
    }
    lastLives = lives;
}

// The total has to be in place before the passed count, which is printed and compared against it.
// A total of 0 counts as complete at once.
void GameStateLayer::setRingAmount(int total) {
    totalRings = total;
    setRingPassedAmount(0);
}

void GameStateLayer::setRingPassedAmount(int n) {
    ringsPassed = n;
    ringsLabel->setString(std::to_string(n) + "/" + std::to_string(totalRings));
    if (n >= totalRings) {
        // A flash still running would tint the label back to TEXT_COLOR, against the tint to
        // ALL_RINGS_COLOR started here.
        ringsLabel->stopActionByTag(RING_FLASH_TAG);
        ringsLabel->setColor(GAIN_COLOR);
        ringsLabel->runAction(engine::TintTo::create(FLASH_SECONDS, ALL_RINGS_COLOR));
        // Further calls with all rings passed keep the one tick already shown.
        if (allRingsTick) return;
        allRingsTick = picture("graphics/common/ok.png", TICK_HEIGHT, allRingsTickPosition());
        allRingsTick->setOpacity(0);
        allRingsTick->runAction(engine::FadeIn::create(FLASH_SECONDS));
        hudRoot->addChild(allRingsTick);
    } else if (n > 0) {
        flash(ringsLabel, GAIN_COLOR, TEXT_COLOR, RING_FLASH_TAG);
    }
}

engine::Node* GameStateLayer::getAllRingsTick() const { return allRingsTick; }

void GameStateLayer::setScore(int value) {
    // The stored score changes at once; the label takes SCORE_COUNT_SECONDS to count up to it.
    score = value;
    scoreCounter->setDuration(SCORE_COUNT_SECONDS);
    scoreCounter->setValue(value);
}

// Lasts until `reset()`, which builds a new, visible counter.
void GameStateLayer::hideScore() {
    scoreCounter->unscheduleUpdate();
    scoreCounter->setVisible(false);
}

void GameStateLayer::effectEnabled(const Effect& effect) {
    // One badge at a time: a new effect replaces the badge of the one before, along with its
    // countdown.
    effectHolder->removeAllChildren();

    engine::Node* badge = engine::Node::create();
    auto* ring = engine::RadialProgress::create("graphics/common/circle-counter.png");
    ring->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    TTU::setProportionalHeight(ring, RING_COUNTER_HEIGHT);
    ring->setPercentage(100);
    ring->setReverseDirection(true);
    badge->addChild(ring);
    if (const char* image = badgePicture(effect.getType())) {
        badge->addChild(picture(image, BADGE_HEIGHT, engine::Vec2(0, 0)));
    }

    const float duration = effect.getDuration();
    // The ring starts at 100 and loses each frame's share of the duration: for a 5 second effect,
    // a frame of 0.1 seconds takes off 2. The schedule belongs to the badge, the ring's parent,
    // and so ends with it.
    badge->schedule(
        [ring, duration](float dt) {
            // An effect without a duration is over at once.
            ring->setPercentage(duration > 0 ? ring->getPercentage() - dt / duration * 100 : 0);
        },
        "t");

    // The badge removes itself: it waits out the duration, slides up by BADGE_SLIDE and leaves the
    // tree.
    engine::Action* leave = engine::Sequence::create(
        engine::DelayTime::create(duration), engine::MoveBy::create(BADGE_SLIDE_SECONDS, engine::Vec2(0, BADGE_SLIDE)),
        engine::CallFunc::create([badge] { badge->removeFromParent(); }));
    leave->setTag(EFFECT_BADGE_TAG);
    badge->runAction(leave);
    // Starts raised by BADGE_SLIDE, so that the move down brings it to rest at the holder's
    // origin.
    badge->setPosition(0, BADGE_SLIDE);
    badge->runAction(engine::MoveBy::create(BADGE_SLIDE_SECONDS, engine::Vec2(0, -BADGE_SLIDE)));
    // `pause()` and `resume()` find the badge by this tag.
    badge->setTag(EFFECT_BADGE_TAG);
    effectHolder->addChild(badge);
}

void GameStateLayer::disableEffect() { effectHolder->removeAllChildren(); }

void GameStateLayer::pause() {
    engine::Layer::pause();
    // The countdown and the timed removal both run on the badge node, so pausing it holds the two
    // in step. With no effect shown there is no badge to find.
    if (engine::Node* badge = effectHolder->getChildByTag(EFFECT_BADGE_TAG)) badge->pause();
}

void GameStateLayer::resume() {
    engine::Layer::resume();
    if (engine::Node* badge = effectHolder->getChildByTag(EFFECT_BADGE_TAG)) badge->resume();
}

void GameStateLayer::reset() {
    // Takes any effect badge with it. `totalRings` is kept, so the caller has to set lives and
    // rings again afterwards, as `GameGraphLayer::restartGame()` does through `setup()`.
    removeAllChildren();
    build();
    ringsPassed = 0;
    score = 0;
}

void GameStateLayer::pauseButtonClicked(engine::Widget*) {
    if (pauseSwitch) pauseSwitch->enablePause();
}

void GameStateLayer::perkActivated(engine::Widget* button, Perk* perk) {
    // True means the button stays, which is also the answer of `GameGraphLayer` while the game is
    // paused or not running. False takes the button away, and its key listener with it.
    if (!pauseSwitch || pauseSwitch->activatePerk(perk)) return;
    button->removeFromParent();
    // Cleared so that a later `layout()` or key release does not use the removed button.
    if (button == perkButton) perkButton = nullptr;
}

}  // namespace Tavrino
