/*
 * Stacks three copies of one text, back to front, in a `CompositeLabel`. Font settings come before
 * the copies, since `add` hands them on at creation, and kerning comes after, since it reaches
 * only copies that already exist.
 */
#include "shell/ui/MainMenuLabel.h"

namespace Tavrino {

using engine::Color4B;
using engine::Vec2;

namespace {

const Color4B YELLOW(255, 230, 0, 255);
const Color4B ORANGE(255, 169, 0, 255);
const Color4B WHITE(255, 255, 255, 255);
const Color4B DARK_RED(149, 30, 2, 255);
/// The rims sit this far below the face.
constexpr float RIM_DROP = 2;
constexpr int WHITE_RIM_WIDTH = 6;
constexpr int RED_RIM_WIDTH = 1;
constexpr float KERNING = 2;

}  // namespace

CompositeLabel* MainMenuLabel::create(const std::string& fontFile, float fontSize, const Vec2& anchor) {
    CompositeLabel* label = CompositeLabel::create();
    if (!label) return nullptr;
    label->setFontSize(fontSize);
    label->setFontName(fontFile);

    if (engine::Text* back = label->add(YELLOW, Vec2(anchor.x, -RIM_DROP))) {
        back->enableOutline(WHITE, WHITE_RIM_WIDTH);
        // Set on the copy itself, because `add` gave it the composite's anchor, which this
        // function leaves untouched.
        back->setAnchorPoint(anchor);
    }
    if (engine::Text* middle = label->add(ORANGE, Vec2(anchor.x, -RIM_DROP))) {
        middle->enableOutline(DARK_RED, RED_RIM_WIDTH);
        middle->setAnchorPoint(anchor);
    }
    // Added last so that it covers the outlined copies.
    if (engine::Text* top = label->add(YELLOW, Vec2(0, 0))) top->setAnchorPoint(anchor);
    label->setKerning(KERNING);
    return label;
}

}  // namespace Tavrino
