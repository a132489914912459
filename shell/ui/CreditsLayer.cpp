#include "shell/ui/CreditsLayer.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/base/Director.h"
#include "engine/base/EventDispatcher.h"
#include "engine/base/EventListener.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/Text.h"
#include "progress/UserDataHandler.h"
#include "services/I18N.h"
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
    texts_ = &texts;
    const float k = TTU::getInterfaceScale();

    // As large as the screen, at every size.
    auto* black = engine::ColorLayer::create(engine::Color4B(0, 0, 0, 255));
    roll_ = engine::Node::create();
    if (!black || !roll_) return false;
    auto* shield = engine::EventListenerTouchOneByOne::create();
    shield->onTouchBegan = [black](engine::Touch* touch, engine::Event* event) {
        const Vec2 local = black->convertToNodeSpace(touch->getLocation());
        if (engine::Rect(Vec2(), black->getContentSize()).containsPoint(local)) event->stopPropagation();
        return true;
    };
    engine::Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(shield, black);
    addChild(black);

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

void CreditsLayer::layOutRoll() {
    roll_->removeAllChildren();
    offset_ = FIRST_OFFSET;
    if (engine::Sprite* logo = engine::Sprite::create(LOGO_IMAGE)) {
        const float width = getContentSize().width / TTU::getInterfaceScale();
        logo->setPosition(Vec2(width * 0.5f, 0));
        TTU::setProportionalHeight(logo, LOGO_HEIGHT);
        // Narrower on a screen too narrow for it, as the lines are.
        if (TTU::getRealSpriteSize(logo).width > width * LINE_WIDTH_SHARE) {
            TTU::setProportionalWidth(logo, width * LINE_WIDTH_SHARE);
        }
        roll_->addChild(logo);
    }
    for (const char* key : {"MadeBy", "Composer", "Artist", "LevelEditorDeveloper"}) add(key);
    addList("BetaTestTeam");
    addList("LevelDesigners");
    addData("FreeSoftware");
    add("Director");
    add("Fin");
}

float CreditsLayer::getRollEnd() const {
    const float k = TTU::getInterfaceScale();
    return (offset_ + getContentSize().height / k + END_MARGIN) * k;
}

void CreditsLayer::update(float dt) {
    if (finished_) return;
    elapsed_ += dt;
    // A steady climb: the roll is where the time says, whatever the screen's size.
    roll_->setPositionY(getRollEnd() * std::min(elapsed_ / ROLL_SECONDS, 1.0f));
    if (elapsed_ >= ROLL_SECONDS) {
        finished_ = true;
        removeFromParent();
    }
}

void CreditsLayer::onVisibleSizeChanged(const Size& visibleSize) {
    engine::Layer::onVisibleSizeChanged(visibleSize);
    // Lines and text blocks are laid out again for the new width, as credits opened at this
    // size would be; the roll keeps its time.
    layOutRoll();
    roll_->setPositionY(getRollEnd() * std::min(elapsed_ / ROLL_SECONDS, 1.0f));
}

std::string CreditsLayer::derived(const std::string& key, const char* part) const {
    return texts_->get(fmt::format(UserDataHandler::FORMAT_TYPE, key, part));
}

void CreditsLayer::addLine(const std::string& text) {
    const float fontScale = TTU::getFontScale();
    engine::Text* line = engine::Text::create(text, AbstractWindow::FONT_FILE, FONT_SIZE * fontScale);
    if (!line) return;
    const float width = getContentSize().width / TTU::getInterfaceScale();
    // A line wider than a narrow screen is drawn smaller rather than cut at its edges.
    const float room = width * LINE_WIDTH_SHARE;
    const float lineWidth = line->getContentSize().width / fontScale;
    line->setScale(lineWidth > room ? room / line->getContentSize().width : 1 / fontScale);
    line->setPosition(Vec2(width * 0.5f, -offset_));
    roll_->addChild(line);
}

bool CreditsLayer::addHeading(const std::string& key) {
    const std::string heading = texts_->get(key);
    if (heading.empty()) return false;
    addLine(heading);
    offset_ += LINE_STEP;
    return true;
}

void CreditsLayer::add(const std::string& key) {
    if (!addHeading(key)) return;
    for (const char* part : {"name", "contacts"}) {
        const std::string line = derived(key, part);
        if (line.empty()) continue;
        offset_ += LINE_STEP;
        addLine(line);
    }
    offset_ += SECTION_GAP;
}

void CreditsLayer::addList(const std::string& key) {
    if (!addHeading(key)) return;
    for (const engine::Value& element : texts_->getArray(fmt::format(UserDataHandler::FORMAT_TYPE, key, "list"))) {
        offset_ += LINE_STEP;
        addLine(element.asString());
    }
    offset_ += SECTION_GAP;
}

void CreditsLayer::addData(const std::string& key) {
    if (!addHeading(key)) return;
    const std::string data = derived(key, "data");
    if (!data.empty()) {
        offset_ += LINE_STEP;
        const float fontScale = TTU::getFontScale();
        const float width = getContentSize().width / TTU::getInterfaceScale();
        engine::Text* block = engine::Text::create(data, AbstractWindow::FONT_FILE, FONT_SIZE * fontScale);
        if (block) {
            block->setTextHorizontalAlignment(engine::TextHAlignment::CENTER);
            block->setAnchorPoint(Vec2(0.5f, 1));
            block->getVirtualRenderer()->setMaxLineWidth(width);
            block->setScale(1 / fontScale);
            block->setPosition(Vec2(width * 0.5f, -offset_));
            roll_->addChild(block);
            offset_ += block->getContentSize().height;
        }
    }
    offset_ += SECTION_GAP;
}

}  // namespace Tavrino
