#include "shell/ui/CreditsLayer.h"

#include <fmt/format.h>

#include "engine/action/ActionInstant.h"
#include "engine/action/MoveActions.h"
#include "engine/action/Sequence.h"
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
#include "simulation/TTU.h"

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
    const Size& size = getContentSize();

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

    if (engine::Sprite* logo = engine::Sprite::create(LOGO_IMAGE)) {
        logo->setPosition(Vec2(size.width / k * 0.5f, 0));
        TTU::setProportionalHeight(logo, LOGO_HEIGHT);
        roll_->addChild(logo);
    }

    for (const char* key : {"MadeBy", "Composer", "Artist", "LevelEditorDeveloper"}) add(key);
    addList("BetaTestTeam");
    addList("LevelDesigners");
    addData("FreeSoftware");
    add("Director");
    add("Fin");

    roll_->runAction(engine::Sequence::create(
        engine::MoveTo::create(ROLL_SECONDS, Vec2(0, (offset_ + size.height / k + END_MARGIN) * k)),
        engine::CallFunc::create([this] { removeFromParent(); })));

    // The keys stay with the credits while they roll; the back key ends them.
    engine::FocusNavigator* keys = engine::FocusNavigator::create();
    if (!keys) return false;
    keys->setModal(true);
    keys->setBackHandler([this] { removeFromParent(); });
    addChild(keys);
    return true;
}

void CreditsLayer::onVisibleSizeChanged(const Size& visibleSize) {
    const float widening = (visibleSize.width - getContentSize().width) / TTU::getInterfaceScale();
    engine::Layer::onVisibleSizeChanged(visibleSize);
    // Every line and block of the roll is centred: they move by half the change, going on
    // rolling; a wrapped block keeps the lines it was wrapped into.
    for (engine::Node* line : roll_->getChildren()) line->setPositionX(line->getPositionX() + widening / 2);
}

std::string CreditsLayer::derived(const std::string& key, const char* part) const {
    return texts_->get(fmt::format(UserDataHandler::FORMAT_TYPE, key, part));
}

void CreditsLayer::addLine(const std::string& text) {
    const float fontScale = TTU::getFontScale();
    engine::Text* line = engine::Text::create(text, AbstractWindow::FONT_FILE, FONT_SIZE * fontScale);
    if (!line) return;
    line->setScale(1 / fontScale);
    line->setPosition(Vec2(getContentSize().width / TTU::getInterfaceScale() * 0.5f, -offset_));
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
