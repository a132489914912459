#include "presentation/WatchVideoLayer.h"

#include <algorithm>

#include "engine/action/ActionInstant.h"
#include "engine/action/ActionInterval.h"
#include "engine/action/Sequence.h"
#include "engine/base/Director.h"
#include "engine/base/EventDispatcher.h"
#include "engine/base/EventListener.h"
#include "engine/core/RefPtr.h"
#include "engine/scene/RadialProgress.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/Text.h"
#include "presentation/OverlayParts.h"
#include "services/PlatformDelegate.h"
#include "services/PlatformDepended.h"
#include "shell/ui/CommonBackground.h"
#include "shell/ui/FocusRing.h"
#include "shell/ui/TTUSizing.h"
#include "shell/ui/TextColors.h"
#include "simulation/TTU.h"

namespace Tavrino {

using engine::Size;
using engine::Vec2;

namespace {

constexpr float LAYOUT_WIDTH = 680;
/// The least room kept between the title and the sides of the offer.
constexpr float TITLE_MARGIN = 20;
constexpr float FILM_HEIGHT = 117;
/// The ring's inner edge (36 % of its picture's height from the middle) stays clear of the
/// film's rim (44 % of its own).
constexpr float RING_HEIGHT = 240;
/// The card behind the title, the film and the explanation, so that the level behind them
/// (the ball often lies just there) never shows through the words.
constexpr float CARD_WIDTH = 660;
constexpr float CARD_HEIGHT = 520;
constexpr float CARD_LIFT = 10;
constexpr engine::Color3B CARD_TINT{70, 44, 28};
/// From the middle of the film: the title's centre above, the explanation's top below.
constexpr float TITLE_RISE = 195;
constexpr float EXPLANATION_DROP = 135;
constexpr float FAILURE_RISE = 40;
constexpr engine::Color3B LINK_COLOR = TextColors::SUN;
constexpr engine::Color4B LINK_SHADOW(TextColors::EMBER, 255);
/// The link lies on the level itself, off the card: a dark rim keeps it readable on sky and sand.
constexpr engine::Color4B LINK_RIM{TextColors::INK, 255};
constexpr int LINK_RIM_WIDTH = 3;

engine::Text* whiteText(const std::string& text, float size) {
    const float m = TTU::getFontScale();
    engine::Text* label = engine::Text::create(text, OverlayParts::FONT_FILE, size * m);
    label->setScale(1 / m);
    label->setColor(engine::Color3B(255, 255, 255));
    return label;
}

}  // namespace

WatchVideoLayer* WatchVideoLayer::create() { return create(PlatformDepended::getInstance()); }

WatchVideoLayer* WatchVideoLayer::create(PlatformDelegate& platform) {
    auto* layer = new WatchVideoLayer();
    if (layer->init(platform)) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

WatchVideoLayer::~WatchVideoLayer() {
    if (platform && platform->getRewardedVideoListener() == this) platform->setRewardedVideoListener(nullptr);
}

bool WatchVideoLayer::init(PlatformDelegate& value) {
    if (!engine::Layer::init()) return false;
    platform = &value;
    // Laid out in units of its own scale, from the bottom-left corner; sized by layOut.
    setFollowsVisibleSize(false);
    setAnchorPoint(Vec2(0, 0));

    dimmer = CommonBackground::create();
    dimmer->setAnchorPoint(Vec2(0, 0));
    auto* shield = engine::EventListenerTouchOneByOne::create();
    shield->setSwallowTouches(true);
    shield->onTouchBegan = [](engine::Touch*, engine::Event* event) {
        event->stopPropagation();
        return true;
    };
    engine::Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(shield, dimmer);
    dimmer->playAppearance();
    addChild(dimmer);

    card = engine::Scale9Sprite::create("graphics/common/window-bg.png", engine::Rect(17, 17, 1, 1));
    card->setContentSize(Size(CARD_WIDTH, CARD_HEIGHT));
    card->setColor(CARD_TINT);
    addChild(card);

    // Under the film, which it only frames.
    ring = engine::RadialProgress::create("graphics/common/film-ring.png");
    TTU::setProportionalHeight(ring, RING_HEIGHT);
    ring->setPercentage(100);
    ring->setReverseDirection(true);
    ring->schedule([this](float dt) { ring->setPercentage(ring->getPercentage() - dt / DECISION_SECONDS * 100); },
                   RING_KEY);
    addChild(ring);

    filmButton = engine::Button::create("graphics/common/film.png");
    TTU::setProportionalHeight(filmButton, FILM_HEIGHT);
    filmButton->addClickEventListener([this](engine::Widget*) { filmClicked(); });
    filmButton->setFocusShape(engine::Widget::FocusShape::ROUND);
    addChild(filmButton);

    title = whiteText(OverlayParts::commonText("SecondChance"), 60);
    addChild(title);

    const float m = TTU::getFontScale();
    explanation = whiteText(OverlayParts::commonText("SecondChanceSuggestion"), 30);
    explanation->ignoreContentAdaptWithSize(false);
    explanation->setTextAreaSize(Size(600 * m, 300 * m));
    explanation->setTextHorizontalAlignment(engine::TextHAlignment::CENTER);
    explanation->setAnchorPoint(Vec2(0.5f, 1));
    addChild(explanation);

    declineText = whiteText(OverlayParts::commonText("NoThanks"), 25);
    declineText->setColor(LINK_COLOR);
    declineText->enableOutline(LINK_RIM, LINK_RIM_WIDTH);
    declineText->enableShadow(LINK_SHADOW, Size(0, -2));
    declineText->setAnchorPoint(Vec2(1, 0));
    addChild(declineText);
    declineArrow = engine::Sprite::create("graphics/common/skip-arrow.png");
    TTU::setProportionalHeight(declineArrow, 25);
    declineArrow->setAnchorPoint(Vec2(0, 0.5f));
    addChild(declineArrow);

    // An invisible button over the link and its arrow.
    const float textWidth = declineText->getContentSize().width / m;
    const float arrowWidth = TTU::getRealSpriteSize(declineArrow).width;
    declineButton = engine::Button::create("graphics/common/window-bg.png");
    declineButton->ignoreContentAdaptWithSize(false);
    declineButton->setContentSize(Size(m * textWidth + 25 + arrowWidth + 20, 25));
    declineButton->setOpacity(0);
    declineButton->addClickEventListener([this](engine::Widget*) { declineClicked(); });
    addChild(declineButton);

    // The film first: Enter watches, the back key declines.
    engine::FocusNavigator* focus = FocusRing::createNavigator();
    focus->setModal(true);
    focus->addWidget(filmButton);
    focus->addWidget(declineButton);
    focus->setBackHandler([this] { declineClicked(); });
    addChild(focus, -1);

    layOut(engine::Director::getInstance().getVisibleSize());
    platform->setRewardedVideoListener(this);
    scheduleOnce([this](float) { declineClicked(); }, DECISION_SECONDS, TIMEOUT_KEY);
    return true;
}

void WatchVideoLayer::onVisibleSizeChanged(const Size& visibleSize) {
    engine::Layer::onVisibleSizeChanged(visibleSize);
    layOut(visibleSize);
}

void WatchVideoLayer::layOut(const Size& visible) {
    // The offer's texts are laid out over LAYOUT_WIDTH units; a narrower screen draws it smaller.
    const float k = OverlayParts::windowScale(LAYOUT_WIDTH);
    // Laid out in units of that scale, from the bottom-left corner.
    setContentSize(Size(visible.width / k, visible.height / k));
    setScale(k);
    const Size s = getContentSize();
    const Vec2 middle(s.width / 2, s.height / 2);
    dimmer->setScale(1 / k);
    card->setPosition(middle + Vec2(0, CARD_LIFT));
    filmButton->setPosition(middle);
    ring->setPosition(middle);
    title->setPosition(middle + Vec2(0, TITLE_RISE));
    // A long title at a large text size is drawn smaller rather than past the screen's edges.
    const float m = TTU::getFontScale();
    const float titleRoom = std::min(s.width, LAYOUT_WIDTH) - 2 * TITLE_MARGIN;
    const float titleWidth = title->getContentSize().width / m;
    title->setScale((titleWidth > titleRoom ? titleRoom / titleWidth : 1.0f) / m);
    // Once the video has failed the words take the film's place in the middle of the card.
    explanation->setPosition(videoFailed ? middle + Vec2(0, FAILURE_RISE) : middle - Vec2(0, EXPLANATION_DROP));
    declineText->setPosition(Vec2(s.width - 120, 40));
    declineArrow->setPosition(s.width - 105, 55);
    const float textWidth = declineText->getContentSize().width / TTU::getFontScale();
    const float arrowWidth = TTU::getRealSpriteSize(declineArrow).width;
    declineButton->setPosition(Vec2(s.width - 120 - textWidth + (textWidth + 15 + arrowWidth) / 2, 55));
}

void WatchVideoLayer::filmClicked() {
    if (videoRequested || outcomeKnown) return;
    videoRequested = true;
    unschedule(TIMEOUT_KEY);
    ring->unschedule(RING_KEY);
    platform->setRewardedVideoListener(this);
    platform->showRewardedVideo();
}

void WatchVideoLayer::declineClicked() {
    // Once the video is asked for, only its answer decides.
    if (videoRequested || outcomeKnown) return;
    unschedule(TIMEOUT_KEY);
    rewardedVideoError();
}

void WatchVideoLayer::rewardedVideoError() {
    if (videoRequested && !outcomeKnown) {
        sayVideoFailed();
        return;
    }
    tell(false);
}

void WatchVideoLayer::sayVideoFailed() {
    outcomeKnown = true;
    filmButton->setVisible(false);
    filmButton->setEnabled(false);
    ring->setVisible(false);
    declineText->setVisible(false);
    declineArrow->setVisible(false);
    declineButton->setEnabled(false);
    explanation->setString(OverlayParts::commonText("VideoFailed"));
    videoFailed = true;
    layOut(engine::Director::getInstance().getVisibleSize());
    runAction(engine::Sequence::create(engine::DelayTime::create(FAILURE_SECONDS), engine::CallFunc::create([this] {
        engine::RefPtr<WatchVideoLayer> self(this);
        if (listener) listener->rewardFailedToObtain();
    })));
}

void WatchVideoLayer::rewardedVideoSuccess() { tell(true); }

void WatchVideoLayer::tell(bool watched) {
    if (outcomeKnown) return;
    outcomeKnown = true;
    runAction(engine::CallFunc::create([this, watched] {
        // The listener takes the offer away.
        engine::RefPtr<WatchVideoLayer> self(this);
        if (!listener) return;
        if (watched) {
            listener->rewardObtained(REWARD_LIVES);
        } else {
            listener->rewardFailedToObtain();
        }
    }));
}

}  // namespace Tavrino
