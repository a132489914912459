/*
 * Builds a small row of an icon and a line of text that tells what help a game had. create returns
 * null when there was none, so callers must expect that. init relies on this filter when it picks
 * the wording, then sizes the two parts and lays them side by side.
 */
#include "presentation/HelpMark.h"

#include <algorithm>

#include "engine/scene/Sprite.h"
#include "engine/ui/Text.h"
#include "presentation/OverlayParts.h"
#include "services/I18N.h"
#include "shell/ui/TTUSizing.h"
#include "shell/ui/TextColors.h"
#include "simulation/Assists.h"
#include "simulation/Replay.h"

namespace Tavrino {

using engine::Vec2;

HelpMark* HelpMark::create(int speedPercent, const Assists& assists) {
    if (!assists.any() && speedPercent == Replay::NORMAL_SPEED) return nullptr;
    return engine::createNode<HelpMark>(speedPercent, assists);
}

bool HelpMark::init(int speedPercent, const Assists& assists) {
    if (!engine::Node::init()) return false;
    const Loc::I18NBundle& texts = Loc::I18N::getInstance().get(Loc::I18N::COMMON);
    const bool slowed = speedPercent != Replay::NORMAL_SPEED;
    // At normal speed create has let through just assisted games, so no fourth case is needed.
    // Speed 60 with assists takes the text for both.
    words = !slowed ? texts.get("HelpMarkAssisted")
            : assists.any() ? texts.format("HelpMarkBoth", speedPercent)
                            : texts.format("HelpMarkSlowed", speedPercent);
    engine::Sprite* ring = engine::Sprite::create("graphics/common/help-mark.png");
    const float m = TTU::getFontScale();
    // The font is made m times larger and shown at 1 / m: with m 2 it is 44, shown as 22. Sizes
    // measured from the text are divided by m for the same reason.
    engine::Text* line = engine::Text::create(words, OverlayParts::FONT_FILE, FONT_SIZE * m);
    if (!ring || !line) return false;
    TTU::setProportionalHeight(ring, ICON_HEIGHT);
    line->setScale(1 / m);
    // The window's own dark ink: it reads on the light window as the lines above it do.
    line->setTextColor(engine::Color4B(TextColors::INK, 255));
    const float ringWidth = ring->getBoundingBox().size.width;
    const float lineWidth = line->getContentSize().width / m;
    const float height = std::max(ICON_HEIGHT, line->getContentSize().height / m);
    setContentSize(engine::Size(ringWidth + GAP + lineWidth, height));
    setAnchorPoint(Vec2(0.5f, 0.5f));
    ring->setAnchorPoint(Vec2(0, 0.5f));
    ring->setPosition(Vec2(0, height / 2));
    line->setAnchorPoint(Vec2(0, 0.5f));
    line->setPosition(Vec2(ringWidth + GAP, height / 2));
    addChild(ring);
    addChild(line);
    return true;
}

}  // namespace Tavrino
