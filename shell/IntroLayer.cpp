#include "shell/IntroLayer.h"

#include <algorithm>

#include "engine/action/Actions.h"
#include "engine/base/Director.h"
#include "engine/base/EventDispatcher.h"
#include "engine/base/EventListener.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "progress/GameProcessManager.h"
#include "services/AudioManager.h"
#include "services/I18N.h"
#include "services/Seeing.h"
#include "shell/MainMenuLayer.h"
#include "shell/RootLayer.h"
#include "shell/ui/TTUSizing.h"
#include "simulation/Random.h"
#include "simulation/TTU.h"

namespace Tavrino {

namespace {

/// The tag of the logo's arrival, stopped when a tap comes first.
constexpr int ARRIVAL_TAG = 1;
/// The bundle of texts that are lists.
constexpr int ARRAYS_BUNDLE = 2;
constexpr float PROMPT_FONT_SIZE = 30;
constexpr float PROMPT_BOTTOM = 30;
/// The plate reaches this far beyond the prompt's words, in the label's units.
constexpr float PLATE_PADDING_X = 30;
constexpr float PLATE_PADDING_Y = 12;
/// How much the prompt grows at the top of its breath.
constexpr float BREATH_SCALE = 1.04f;

const engine::ValueVector& promptsFor(bool keys) {
    return Loc::I18N::getInstance().get(ARRAYS_BUNDLE).getArray(keys ? IntroLayer::KEYS_PROMPT_KEY : IntroLayer::PROMPT_KEY);
}

/// A desktop always has keys, so the prompt names them until the player touches or clicks.
bool isUsingKeys() {
    return engine::Director::getInstance().getEventDispatcher().getLastInputDevice() != engine::InputDevice::POINTER;
}

}  // namespace

IntroLayer* IntroLayer::create() { return engine::createNode<IntroLayer>(); }

float IntroLayer::logoWidthFor(const engine::Size& size) {
    // A portrait screen is narrower than the name: it then keeps a margin at each side.
    return std::min(size.height / 1.2f, size.width * 0.9f);
}

void IntroLayer::onVisibleSizeChanged(const engine::Size& visibleSize) {
    engine::Layer::onVisibleSizeChanged(visibleSize);
    TTU::setProportionalWidth(logo_, logoWidthFor(visibleSize));
    // Only a logo at rest is placed again; one on its way keeps its course.
    if (prompt_ && !started_) logo_->setPosition(visibleSize.width * 0.5f, visibleSize.height / 1.7f);
    if (prompt_) {
        prompt_->setMaxLineWidth(visibleSize.width - 2 * PLATE_PADDING_X);
        fitPlate();
        if (!started_) plate_->setPosition(visibleSize.width * 0.5f, PROMPT_BOTTOM);
    }
}

bool IntroLayer::init() {
    if (!engine::Layer::init()) return false;
    const engine::Size size = getContentSize();
    logo_ = engine::Sprite::create(LOGO_IMAGE);
    if (!logo_) logo_ = engine::Sprite::create();
    logo_->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    logo_->setPosition(size.width * 0.5f, -size.height / 3);
    TTU::setProportionalWidth(logo_, logoWidthFor(size));
    addChild(logo_);
    auto* arrival = engine::Sequence::create(
        engine::EaseElasticOut::create(
            engine::MoveTo::create(Seeing::motionSeconds(ARRIVAL_TIME), engine::Vec2(size.width * 0.5f, size.height / 1.7f))),
        engine::CallFunc::create([this] { showText(); }));
    arrival->setTag(ARRIVAL_TAG);
    logo_->runAction(arrival);

    auto* touches = engine::EventListenerTouchOneByOne::create();
    touches->setSwallowTouches(true);
    touches->onTouchBegan = [this](engine::Touch*, engine::Event*) {
        start();
        return false;
    };
    engine::Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(touches, this);
    auto* keys = engine::EventListenerKeyboard::create();
    keys->onKeyPressed = [this](engine::KeyCode key, engine::Event* event) { onKeyPressed(key, event); };
    keys->onKeyReleased = [this](engine::KeyCode key, engine::Event* event) { onKeyReleased(key, event); };
    engine::Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(keys, this);
    scheduleUpdate();
    return true;
}

void IntroLayer::start() {
    if (started_) return;
    started_ = true;
    startTransition();
    AudioManager::getInstance().playMusic(MENU_MUSIC, true, 1.0f);
}

void IntroLayer::onKeyPressed(engine::KeyCode key, engine::Event* event) {
    // The title is the one screen a key never leaves to the ones below: the back key here
    // starts the game rather than asking to quit it, as a controller's Start must.
    event->stopPropagation();
    // F11 only switches to and from fullscreen.
    if (key != engine::KeyCode::F11) heardPresses_.insert(key);
}

void IntroLayer::onKeyReleased(engine::KeyCode key, engine::Event* event) {
    event->stopPropagation();
    // As every button of the game, on the release, and only of a press the title heard.
    if (heardPresses_.erase(key)) start();
}

std::string IntroLayer::promptText() const {
    const engine::ValueVector& texts = promptsFor(keysPrompt_);
    if (texts.empty()) return {};
    return texts[promptIndex_ % texts.size()].asString();
}

void IntroLayer::fitPlate() {
    const engine::Size& words = prompt_->getContentSize();
    plate_->setContentSize(engine::Size(words.width + 2 * PLATE_PADDING_X, words.height + 2 * PLATE_PADDING_Y));
    prompt_->setPosition(plate_->getContentSize().width / 2, plate_->getContentSize().height / 2);
}

void IntroLayer::update(float) {
    if (!prompt_ || started_ || isUsingKeys() == keysPrompt_) return;
    keysPrompt_ = !keysPrompt_;
    prompt_->setString(promptText());
    fitPlate();
}

void IntroLayer::showText() {
    // A tap during the arrival has already sent the logo away: no prompt then.
    if (prompt_ || started_) return;
    const engine::ValueVector& texts = promptsFor(false);
    if (texts.empty()) return;
    promptIndex_ = Random::next(static_cast<unsigned>(texts.size()));
    keysPrompt_ = isUsingKeys();
    plate_ = engine::Scale9Sprite::create(PLATE_IMAGE, engine::Rect(31, 31, 2, 2));
    const engine::Size size = getContentSize();
    const float visibleHeight = engine::Director::getInstance().getVisibleSize().height;
    prompt_ = engine::Label::createWithTTF(promptText(), "fonts/Neris-Black.otf",
                                           PROMPT_FONT_SIZE * visibleHeight / TTU::BASE_BOUND, engine::Size(0, 0),
                                           engine::TextHAlignment::CENTER, engine::TextVAlignment::CENTER);
    prompt_->setMaxLineWidth(size.width - 2 * PLATE_PADDING_X);
    prompt_->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    prompt_->setColor(PROMPT_COLOR);
    plate_->addChild(prompt_);
    fitPlate();
    plate_->setAnchorPoint(engine::Vec2(0.5f, 0));
    plate_->setPosition(size.width * 0.5f, PROMPT_BOTTOM);
    plate_->setCascadeOpacityEnabled(true);
    plate_->setOpacity(0);
    // It comes in once and then only breathes, so it can be read at every moment.
    plate_->runAction(engine::FadeIn::create(BLINK_TIME));
    if (!Seeing::isMotionReduced()) plate_->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::EaseSineInOut::create(engine::ScaleTo::create(BLINK_TIME, BREATH_SCALE)),
                                 engine::EaseSineInOut::create(engine::ScaleTo::create(BLINK_TIME, 1)))));
    addChild(plate_);
}

void IntroLayer::startTransition() {
    started_ = true;
    const engine::Size size = getContentSize();
    const engine::Vec2 below(size.width * 0.5f, -size.height);
    auto* end = engine::CallFunc::create([this] { endIntro(); });
    logo_->stopActionByTag(ARRIVAL_TAG);
    if (prompt_) {
        plate_->stopAllActions();
        plate_->runAction(engine::MoveTo::create(Seeing::motionSeconds(PROMPT_EXIT_TIME), below));
        logo_->runAction(engine::Sequence::create(engine::EaseBackIn::create(engine::MoveTo::create(Seeing::motionSeconds(LOGO_EXIT_TIME), below)), end));
    } else {
        logo_->runAction(engine::Sequence::create(engine::FadeOut::create(FADE_TIME), end));
    }
}

void IntroLayer::endIntro() {
    if (RootLayer* root = RootLayer::findInRunningScene()) {
        MainMenuLayer* menu = MainMenuLayer::create();
        if (menu) {
            menu->setPackSpec(GameProcessManager::getInstance().getBasePackSpec());
            root->setMainMenuLayer(menu);
        }
    }
    removeFromParent();
}

}  // namespace Tavrino
