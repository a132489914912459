#include "host/VideoCard.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/base/Director.h"
#include "engine/base/EventDispatcher.h"
#include "engine/base/EventListener.h"
#include "engine/core/RefPtr.h"
#include "engine/platform/Language.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/RadialProgress.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/ui/Text.h"
#include "services/Bindings.h"
#include "services/I18NBundle.h"
#include "shell/ui/CommonButton.h"
#include "shell/ui/TTUSizing.h"
#include "shell/ui/TextColors.h"
#include "simulation/TTU.h"

namespace Tavrino {

namespace {

/// The card in design units before it is fitted to the screen.
constexpr float CARD_WIDTH = 640;
constexpr float CARD_HEIGHT = 470;
/// The width the card's texts wrap at.
constexpr float TEXT_WIDTH = CARD_WIDTH - 80;
/// Where the card's parts sit at the usual text size, from its bottom edge; a larger text
/// pushes each part up from the one below it, and the card grows.
constexpr float CLOSE_Y = 60;
constexpr float CLOSE_HEIGHT = 70;
constexpr float WATCH_Y = 118;
constexpr float TIP_Y = 175;
constexpr float DIAL_Y = CARD_HEIGHT - 175;
constexpr float DIAL_HEIGHT = 150;
constexpr float TITLE_Y = CARD_HEIGHT - 55;
/// The least room between two parts, and above the title's centre.
constexpr float GAP = 10;
constexpr float TITLE_TOP = 55;
/// The share of the screen the card may cover at most.
constexpr float SCREEN_SHARE = 0.9f;
constexpr engine::Color4B SHADE{20, 12, 6, 210};
constexpr engine::Color3B TEXT_DARK = TextColors::INK;
constexpr engine::Color3B ACCENT{201, 143, 67};
constexpr const char* FONT = "fonts/Neris-Black.otf";

/// A line of the card, wrapped at `wrapWidth` card units when given, as tall as its lines.
engine::Text* makeText(const std::string& text, float size, const engine::Color3B& color, float wrapWidth = 0) {
    const float fontScale = TTU::getFontScale();
    engine::Text* label = engine::Text::create(text, FONT, size * fontScale);
    label->setScale(1 / fontScale);
    label->setColor(color);
    label->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    label->setTextHorizontalAlignment(engine::TextHAlignment::CENTER);
    if (wrapWidth > 0) label->setTextAreaSize(engine::Size(wrapWidth * fontScale, 0));
    return label;
}

/// The texts in the player's language over the English ones; empty when the files are missing.
Loc::I18NBundle loadTexts() {
    Loc::I18NBundle texts;
    // Without its texts the card still counts down and closes.
    static_cast<void>(texts.read(VideoCard::TEXTS, engine::Language::getCurrentCode()));
    return texts;
}

}  // namespace

VideoCard* VideoCard::create(Outcome outcome, int tipIndex) {
    auto* card = new VideoCard();
    if (card->init(std::move(outcome), tipIndex)) {
        card->autorelease();
        return card;
    }
    delete card;
    return nullptr;
}

bool VideoCard::init(Outcome done, int tipIndex) {
    if (!engine::Layer::init()) return false;
    outcome = std::move(done);
    const engine::Size visible = engine::Director::getInstance().getVisibleSize();
    const Loc::I18NBundle texts = loadTexts();

    addChild(engine::ColorLayer::create(SHADE));
    // The game below hears nothing while the card is up: every touch and key stops here.
    auto* touches = engine::EventListenerTouchOneByOne::create();
    touches->setSwallowTouches(true);
    touches->onTouchBegan = [](engine::Touch*, engine::Event*) { return true; };
    auto& dispatcher = engine::Director::getInstance().getEventDispatcher();
    dispatcher.addEventListenerWithSceneGraphPriority(touches, this);
    auto* keys = engine::EventListenerKeyboard::create();
    keys->onKeyPressed = [](engine::KeyCode, engine::Event* event) { event->stopPropagation(); };
    keys->onKeyReleased = [this](engine::KeyCode key, engine::Event* event) {
        event->stopPropagation();
        if (Tavrino::Bindings::game().isBound(Tavrino::Bindings::Action::BACK, key)) closeClicked();
    };
    dispatcher.addEventListenerWithSceneGraphPriority(keys, this);

    card = engine::Scale9Sprite::create("graphics/common/window-bg.png", engine::Rect(17, 17, 1, 1));
    card->setContentSize(engine::Size(CARD_WIDTH, CARD_HEIGHT));
    card->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    addChild(card);

    title = makeText(texts.get("Title"), 40, TEXT_DARK, TEXT_WIDTH);
    card->addChild(title);

    ring = engine::RadialProgress::create("graphics/common/film-ring.png");
    TTU::setProportionalHeight(ring, DIAL_HEIGHT);
    ring->setPercentage(100);
    ring->setReverseDirection(true);
    card->addChild(ring);
    countdown = makeText(std::to_string(static_cast<int>(DURATION)), 64, TEXT_DARK);
    card->addChild(countdown);

    const engine::ValueVector& tips = texts.getArray("Tips");
    const std::string tipText =
        tips.empty() ? std::string() : tips[static_cast<std::size_t>(std::abs(tipIndex)) % tips.size()].asString();
    tip = makeText(tipText, 26, TEXT_DARK, TEXT_WIDTH);
    card->addChild(tip);

    watch = makeText(texts.get("WatchToTheEnd"), 20, ACCENT, TEXT_WIDTH);
    card->addChild(watch);

    closeButton = CommonButton::createButton(engine::Size(220, CLOSE_HEIGHT), texts.get("Close"), 1,
                                             CommonButton::Color::ORANGE, nullptr, 0,
                                             CommonButton::PreferredBound::HEIGHT, true);
    closeButton->setPosition(engine::Vec2(CARD_WIDTH / 2, CLOSE_Y));
    closeButton->addClickEventListener([this](engine::Widget*) { closeClicked(); });
    card->addChild(closeButton);

    layOut();
    placeCard(visible);
    scheduleUpdate();
    return true;
}

void VideoCard::onVisibleSizeChanged(const engine::Size& visibleSize) {
    engine::Layer::onVisibleSizeChanged(visibleSize);
    // The text size may have changed too: the parts are measured again.
    layOut();
    placeCard(visibleSize);
}

void VideoCard::layOut() {
    const auto heightOf = [](const engine::Node* part) { return part->getContentSize().height * part->getScaleY(); };
    const float watchY = std::max(WATCH_Y, CLOSE_Y + CLOSE_HEIGHT / 2 + GAP + heightOf(watch) / 2);
    const float tipY = std::max(TIP_Y, watchY + heightOf(watch) / 2 + GAP + heightOf(tip) / 2);
    const float dialY = std::max(DIAL_Y, tipY + heightOf(tip) / 2 + GAP + DIAL_HEIGHT / 2);
    const float titleY = std::max(TITLE_Y, dialY + DIAL_HEIGHT / 2 + GAP + heightOf(title) / 2);
    card->setContentSize(engine::Size(CARD_WIDTH, titleY + TITLE_TOP));
    title->setPosition(CARD_WIDTH / 2, titleY);
    ring->setPosition(CARD_WIDTH / 2, dialY);
    countdown->setPosition(CARD_WIDTH / 2, dialY);
    tip->setPosition(CARD_WIDTH / 2, tipY);
    watch->setPosition(CARD_WIDTH / 2, watchY);
}

void VideoCard::placeCard(const engine::Size& visible) {
    card->setPosition(visible.width / 2, visible.height / 2);
    card->setScale(std::min({TTU::getInterfaceScale() / 1.5f, visible.width * SCREEN_SHARE / CARD_WIDTH,
                             visible.height * SCREEN_SHARE / card->getContentSize().height}));
}

void VideoCard::update(float dt) {
    if (finished) return;
    secondsLeft = std::max(secondsLeft - dt, 0.0f);
    ring->setPercentage(secondsLeft / DURATION * 100);
    countdown->setString(std::to_string(static_cast<int>(std::ceil(secondsLeft))));
    if (secondsLeft <= 0) finish(true);
}

void VideoCard::closeClicked() { finish(false); }

void VideoCard::finish(bool watched) {
    if (finished) return;
    finished = true;
    unscheduleUpdate();
    // The outcome may be the last thing that holds the card's caller: keep the card alive
    // until it has been told and removed.
    engine::RefPtr<VideoCard> self(this);
    if (outcome) outcome(watched);
    removeFromParent();
}

}  // namespace Tavrino
