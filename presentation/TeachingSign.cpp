#include "presentation/TeachingSign.h"

#include <optional>
#include <string>

#include "engine/scene/Sprite.h"
#include "engine/scene/Label.h"
#include "engine/ui/Text.h"
#include "presentation/LevelLayer.h"
#include "services/I18N.h"
#include "shell/ui/TTUSizing.h"
#include "shell/ui/TextColors.h"
#include "simulation/Exit.h"
#include "simulation/LevelData.h"
#include "simulation/Ring.h"

namespace Tavrino {

namespace {

/// The drawing is laid out in its own units, those of its picture; the sign is then scaled
/// down to its size in blocks.
constexpr float DRAWING_WIDTH = 420;
constexpr float DRAWING_HEIGHT = 380;
/// The board's rows, from the bottom: the picture's middle, and the words' area, up to two
/// lines of them.
constexpr float PICTURE_ROW = 302;
constexpr float WORDS_ROW = 196;
constexpr engine::Size WORDS_AREA{384, 110};
constexpr float ICON_HEIGHT = 86;
constexpr float ARROW_HEIGHT = 50;
constexpr float ICON_GAP = 36;
constexpr float WORDS_SIZE = 38;
/// The words in the outline colour on the light board: over 10 : 1.
constexpr engine::Color3B WORDS_COLOR = TextColors::INK;
/// Below the ball (0) and the tiles (2): the post stands in the sand.
constexpr int SIGN_Z = -1;
/// Both a ring and the exit cover 2 x 2 cells from their position.
constexpr float OBJECT_SIZE = 2;

engine::Sprite* icon(const std::string& image, float height, float x) {
    engine::Sprite* sprite = engine::Sprite::create(image);
    sprite->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    TTU::setProportionalHeight(sprite, height);
    sprite->setPosition(x, PICTURE_ROW);
    return sprite;
}

/// The corner of the level's first ring, or of its exit, in level coordinates.
std::optional<engine::Vec2> cornerOf(const LevelData& level, TeachingSign::Subject subject) {
    std::optional<engine::Vec2> found;
    for (const auto& object : level.getDrawables()) {
        std::optional<engine::Vec2> corner;
        if (subject == TeachingSign::Subject::RINGS) {
            if (const auto* ring = dynamic_cast<const Ring*>(object.get())) corner = ring->getPosition();
        } else if (const auto* exit = dynamic_cast<const Exit*>(object.get())) {
            corner = exit->getPosition();
        }
        if (corner && (!found || corner->x < found->x)) found = corner;
    }
    return found;
}

}  // namespace

TeachingSign* TeachingSign::create(Subject subject) { return engine::createNode<TeachingSign>(subject); }

bool TeachingSign::init(Subject value) {
    if (!engine::Node::init()) return false;
    subject = value;
    setTag(TAG);
    setContentSize(engine::Size(DRAWING_WIDTH, DRAWING_HEIGHT));
    setAnchorPoint(engine::Vec2(0.5f, 0));
    setScale(WIDTH / DRAWING_WIDTH);

    engine::Sprite* board = engine::Sprite::create("graphics/sand/teaching-sign.png");
    board->setAnchorPoint(engine::Vec2(0, 0));
    TTU::setSpriteSize(board, engine::Size(DRAWING_WIDTH, DRAWING_HEIGHT));
    addChild(board);

    const float middle = DRAWING_WIDTH / 2;
    const float arrowOffset = ICON_HEIGHT / 2 + ICON_GAP + ARROW_HEIGHT / 2;
    addChild(icon("graphics/common/arrow.png", ARROW_HEIGHT, subject == Subject::RINGS ? middle : middle - arrowOffset / 2));
    if (subject == Subject::RINGS) {
        addChild(icon("graphics/common/ring.png", ICON_HEIGHT, middle - arrowOffset));
        addChild(icon("graphics/sand/leavesite-open.png", ICON_HEIGHT, middle + arrowOffset));
    } else {
        addChild(icon("graphics/sand/leavesite-open.png", ICON_HEIGHT, middle + arrowOffset / 2));
    }

    const float fontScale = TTU::getFontScale();
    const Loc::I18NBundle& texts = Loc::I18N::getInstance().get(Loc::I18N::COMMON);
    engine::Text* words = engine::Text::create(texts.get(subject == Subject::RINGS ? "SignRings" : "SignExit"),
                                               "fonts/Neris-Black.otf", WORDS_SIZE * fontScale);
    words->setColor(WORDS_COLOR);
    // The words are painted on the sign's board, which is the size of the level's blocks.
    words->getVirtualRenderer()->setFollowsTextScale(false);
    words->setTextAreaSize(WORDS_AREA * fontScale);
    words->setTextHorizontalAlignment(engine::TextHAlignment::CENTER);
    words->setTextVerticalAlignment(engine::TextVAlignment::CENTER);
    words->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    words->setScale(1 / fontScale);
    words->setPosition(middle, WORDS_ROW);
    addChild(words);
    return true;
}

void TeachingSign::placeIn(LevelLayer& layer, const LevelData& level) {
    engine::Node* content = layer.getContentLayer();
    while (engine::Node* old = content->getChildByTag(TAG)) old->removeFromParent();
    const float levelHeight = level.getMapSize().height;
    for (Subject subject : {Subject::RINGS, Subject::EXIT}) {
        const std::optional<engine::Vec2> corner = cornerOf(level, subject);
        if (!corner) continue;
        TeachingSign* sign = create(subject);
        // The foot on the object's floor line; the content's y runs up from the level's bottom.
        sign->setPosition(corner->x + OBJECT_SIZE / 2 - DISTANCE, levelHeight - (corner->y + OBJECT_SIZE));
        content->addChild(sign, SIGN_Z);
    }
}

}  // namespace Tavrino
