/*
 * Builds one long column of credits and moves it up by elapsed time until the layer removes
 * itself. `init` makes the backdrop and the scaled `roll_` node, then `layOutRoll` fills that node
 * from top to bottom. Each text goes through `addText`, which places it at `offset_` and moves
 * `offset_` past it, so the order of calls is the order on screen. The final `offset_` also sets
 * how far `update` has to move the roll.
 */
#include "shell/ui/CreditsLayer.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/base/Director.h"
#include "engine/base/EventDispatcher.h"
#include "engine/base/EventListener.h"
#include "engine/scene/GradientLayer.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/Text.h"
#include "progress/UserDataHandler.h"
#include "services/I18N.h"
#include "services/I18NBundle.h"
#include "shell/ui/AbstractWindow.h"
#include "shell/ui/TTUSizing.h"

namespace Tavrino {

using engine::Size;
using engine::Vec2;

CreditsLayer* CreditsLayer::create() { return createWithTexts(Loc::I18N::getInstance()[Loc::I18N::CREDITS]); }

CreditsLayer* CreditsLayer::createWithTexts(const Loc::I18NBundle& texts) {
    return engine::createNode<CreditsLayer>(texts);
}

bool CreditsLayer::init(const Loc::I18NBundle& texts) {
    if (!engine::Layer::init()) return false;
    // Kept as a pointer because `layOutRoll` reads the texts again after each change of screen
    // size.
    texts_ = &texts;
    const float k = TTU::getInterfaceScale();

    // As large as the screen, at every size.
    auto* sky = engine::GradientLayer::create(SKY_TOP, SKY_BOTTOM);
    roll_ = engine::Node::create();
    if (!sky || !roll_) return false;
    auto* shield = engine::EventListenerTouchOneByOne::create();
    shield->onTouchBegan = [sky](engine::Touch* touch, engine::Event* event) {
        const Vec2 local = sky->convertToNodeSpace(touch->getLocation());
        if (engine::Rect(Vec2(), sky->getContentSize()).containsPoint(local)) event->stopPropagation();
        return true;
    };
    engine::Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(shield, sky);
    addChild(sky);

    // Everything inside the roll is measured in units of `k` screen units, which is why screen
    // sizes are divided by the interface scale before use there. With a width of 1000 and `k` = 2,
    // the roll is 500 wide and its centre is at 250.
    roll_->setScale(k);
    roll_->setAnchorPoint(Vec2(0, 0));
    roll_->setPosition(Vec2(0, 0));
    addChild(roll_);

    layOutRoll();
    scheduleUpdate();

    // The keys stay with the credits while they roll; the back key ends them.
    engine::FocusNavigator* keys = engine::FocusNavigator::create();
    if (!keys) return false;
    keys->setModal(true);
    keys->setBackHandler([this] { removeFromParent(); });
    addChild(keys);
    return true;
}

float CreditsLayer::getColumnWidth() const {
    const float width = getContentSize().width / TTU::getInterfaceScale();
    // At interface scale 1, a width of 800 gives a column of 720, while 1000 would give 900 and is
    // held to 760.
    return std::min(width * LINE_WIDTH_SHARE, MAX_LINE_WIDTH);
}

void CreditsLayer::layOutRoll() {
    // Emptying the roll and resetting the offset together lets this run repeatedly; keeping the
    // old offset would push the new page down and lengthen the climb.
    roll_->removeAllChildren();
    offset_ = FIRST_OFFSET;
    if (engine::Sprite* logo = engine::Sprite::create(LOGO_IMAGE)) {
        const float width = getContentSize().width / TTU::getInterfaceScale();
        logo->setPosition(Vec2(width * 0.5f, 0));
        TTU::setProportionalHeight(logo, LOGO_HEIGHT);
        // Narrower on a screen too narrow for it, as the column is.
        if (TTU::getRealSpriteSize(logo).width > getColumnWidth()) TTU::setProportionalWidth(logo, getColumnWidth());
        roll_->addChild(logo);
    }
    const std::string title = texts_->get("Title");
    if (!title.empty()) {
        addText(title, TITLE);
        offset_ += SECTION_GAP;
    }
    // The people first, then what the game is built with, then the goodbye.
    add("MadeBy");
    addList("LevelDesigners");
    add("Artist");
    add("Composer");
    addList("BetaTestTeam");
    addData("FreeSoftware");
    const std::string closing = texts_->get("Fin");
    if (!closing.empty()) addText(closing, CLOSING);
}

float CreditsLayer::getRollEnd() const {
    const float k = TTU::getInterfaceScale();
    // The sum is in roll units and the result in the layer's. With an offset of 1000, a height of
    // 600 and `k` = 2, the end is (1000 + 300 + 50) * 2 = 2700, which puts the offset's point at
    // 700, 100 above the top edge.
    return (offset_ + getContentSize().height / k + END_MARGIN) * k;
}

void CreditsLayer::update(float dt) {
    if (finished_) return;
    elapsed_ += dt;
    // A steady climb: the roll is where the time says, whatever the screen's size.
    roll_->setPositionY(getRollEnd() * std::min(elapsed_ / ROLL_SECONDS, 1.0f));
    if (elapsed_ >= ROLL_SECONDS) {
        // Set before the removal, which may release the layer, so no member is touched afterwards.
        finished_ = true;
        removeFromParent();
    }
}

void CreditsLayer::onVisibleSizeChanged(const Size& visibleSize) {
    engine::Layer::onVisibleSizeChanged(visibleSize);
    // Laid out again for the new width, as credits opened at this size would be; the roll
    // keeps its time.
    layOutRoll();
    // The new layout changes the end point, so the height is worked out again from the time: after
    // 10 of the 25 seconds the roll stands at 0.4 of the new distance.
    roll_->setPositionY(getRollEnd() * std::min(elapsed_ / ROLL_SECONDS, 1.0f));
}

std::string CreditsLayer::derived(const std::string& key, const char* part) const {
    return texts_->get(fmt::format(UserDataHandler::FORMAT_TYPE, key, part));
}

void CreditsLayer::addText(const std::string& text, const Style& style) {
    // The text is made larger by the font scale and the node shrunk by the same factor, so wrap
    // width and measured height must be converted too. With a font scale of 2, size 30 is set at
    // 60, a column of 760 wraps at 1520, and a measured height of 80 moves the offset by 40.
    const float fontScale = TTU::getFontScale();
    engine::Text* piece = engine::Text::create(text, AbstractWindow::FONT_FILE, style.fontSize * fontScale);
    if (!piece) return;
    piece->setTextColor(style.color);
    piece->setTextHorizontalAlignment(engine::TextHAlignment::CENTER);
    piece->getVirtualRenderer()->setMaxLineWidth(getColumnWidth() * fontScale);
    piece->setAnchorPoint(Vec2(0.5f, 1));
    piece->setScale(1 / fontScale);
    piece->setPosition(Vec2(getContentSize().width / TTU::getInterfaceScale() * 0.5f, -offset_));
    roll_->addChild(piece);
    offset_ += piece->getContentSize().height / fontScale;
}

bool CreditsLayer::addHeading(const std::string& key) {
    const std::string heading = texts_->get(key);
    if (heading.empty()) return false;
    addText(heading, HEADING);
    return true;
}

void CreditsLayer::add(const std::string& key) {
    // Leaving before any gap is added means a skipped section takes no space.
    if (!addHeading(key)) return;
    float gap = HEADING_GAP;
    for (const char* part : {"name", "contacts"}) {
        const std::string line = derived(key, part);
        if (line.empty()) continue;
        offset_ += gap;
        addText(line, NAME);
        // Changed only after a line is shown, so contacts without a name still get the heading's
        // gap.
        gap = LINE_GAP;
    }
    offset_ += SECTION_GAP;
}

void CreditsLayer::addList(const std::string& key) {
    if (!addHeading(key)) return;
    float gap = HEADING_GAP;
    for (const engine::Value& element : texts_->getArray(fmt::format(UserDataHandler::FORMAT_TYPE, key, "list"))) {
        offset_ += gap;
        addText(element.asString(), NAME);
        gap = LINE_GAP;
    }
    offset_ += SECTION_GAP;
}

void CreditsLayer::addData(const std::string& key) {
    if (!addHeading(key)) return;
    const std::string data = derived(key, "data");
    if (!data.empty()) {
        offset_ += HEADING_GAP;
        addText(data, DATA);
    }
    offset_ += SECTION_GAP;
}

}  // namespace Tavrino
