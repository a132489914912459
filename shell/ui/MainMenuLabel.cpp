#include "shell/ui/MainMenuLabel.h"
#include "shell/ui/TextColors.h"

namespace Tavrino {

using engine::Color4B;
using engine::Vec2;

namespace {

constexpr Color4B YELLOW(TextColors::SUN, 255);
constexpr Color4B DARK_RED(TextColors::EMBER, 255);
/// The game's outline brown: a yellow face reads on it wherever the label is, on the pale sky,
/// the sun or a cream plate.
const Color4B BROWN(TextColors::INK, 255);
/// The dark red edge sits this far below the face.
constexpr float RIM_DROP = 2;
constexpr int WIDE_RIM_WIDTH = 6;
constexpr int EDGE_WIDTH = 1;
/// The face's own rim, which keeps the edge between face and dark red crisp.
constexpr int FACE_RIM_WIDTH = 3;
constexpr float KERNING = 2;

}  // namespace

CompositeLabel* MainMenuLabel::create(const std::string& fontFile, float fontSize, const Vec2& anchor) {
    CompositeLabel* label = CompositeLabel::create();
    if (!label) return nullptr;
    label->setFontSize(fontSize);
    label->setFontName(fontFile);

    // The wide rim sits round the face, not below it, so that it is as wide on top as below.
    if (engine::Text* back = label->add(BROWN, Vec2(anchor.x, 0))) {
        back->enableOutline(BROWN, WIDE_RIM_WIDTH);
        back->setAnchorPoint(anchor);
    }
    if (engine::Text* middle = label->add(DARK_RED, Vec2(anchor.x, -RIM_DROP))) {
        middle->enableOutline(BROWN, EDGE_WIDTH);
        middle->setAnchorPoint(anchor);
    }
    if (engine::Text* top = label->add(YELLOW, Vec2(0, 0))) {
        top->enableOutline(BROWN, FACE_RIM_WIDTH);
        top->setAnchorPoint(anchor);
    }
    label->setKerning(KERNING);
    return label;
}

}  // namespace Tavrino
