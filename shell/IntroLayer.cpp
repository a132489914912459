#include "shell/IntroLayer.h"

#include <algorithm>

#include "engine/action/Actions.h"
#include "engine/base/Director.h"
#include "engine/base/EventDispatcher.h"
#include "engine/base/EventListener.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "progress/GameProcessManager.h"
#include "services/AudioManager.h"
#include "services/I18N.h"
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
        prompt_->setMaxLineWidth(visibleSize.width);
        if (!started_) prompt_->setPosition(visibleSize.width * 0.5f, PROMPT_BOTTOM);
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
            engine::MoveTo::create(ARRIVAL_TIME, engine::Vec2(size.width * 0.5f, size.height / 1.7f))),
        engine::CallFunc::create([this] { showText(); }));
    arrival->setTag(ARRIVAL_TAG);
    logo_->runAction(arrival);

    auto* touches = engine::EventListenerTouchOneByOne::create();
    touches->setSwallowTouches(true);
    touches->onTouchBegan = [this](engine::Touch*, engine::Event*) {
        if (!started_) {
            started_ = true;
            startTransition();
            AudioManager::getInstance().playMusic(MENU_MUSIC, true, 1.0f);
        }
        return false;
    };
    engine::Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(touches, this);
    return true;
}

void IntroLayer::showText() {
    // A tap during the arrival has already sent the logo away: no prompt then.
    if (prompt_ || started_) return;
    const engine::ValueVector& texts = Loc::I18N::getInstance().get(ARRAYS_BUNDLE).getArray(PROMPT_KEY);
    if (texts.empty()) return;
    const std::string text = texts[Random::next(static_cast<unsigned>(texts.size()))].asString();
    const engine::Size size = getContentSize();
    const float visibleHeight = engine::Director::getInstance().getVisibleSize().height;
    prompt_ = engine::Label::createWithTTF(text, "fonts/Neris-Black.otf", PROMPT_FONT_SIZE * visibleHeight / TTU::BASE_BOUND,
                                           engine::Size(0, 0), engine::TextHAlignment::CENTER,
                                           engine::TextVAlignment::BOTTOM);
    prompt_->setMaxLineWidth(size.width);
    prompt_->setAnchorPoint(engine::Vec2(0.5f, 0));
    prompt_->setPosition(size.width * 0.5f, PROMPT_BOTTOM);
    prompt_->setColor(PROMPT_COLOR);
    // The brown reads on the pale sand only with a light rim.
    prompt_->enableOutline(engine::Color4B(255, 248, 228, 255), 3);
    prompt_->setOpacity(0);
    prompt_->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::FadeIn::create(BLINK_TIME), engine::FadeOut::create(BLINK_TIME))));
    addChild(prompt_);
}

void IntroLayer::startTransition() {
    started_ = true;
    const engine::Size size = getContentSize();
    const engine::Vec2 below(size.width * 0.5f, -size.height);
    auto* end = engine::CallFunc::create([this] { endIntro(); });
    logo_->stopActionByTag(ARRIVAL_TAG);
    if (prompt_) {
        prompt_->stopAllActions();
        prompt_->runAction(engine::MoveTo::create(PROMPT_EXIT_TIME, below));
        logo_->runAction(engine::Sequence::create(engine::EaseBackIn::create(engine::MoveTo::create(LOGO_EXIT_TIME, below)), end));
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
