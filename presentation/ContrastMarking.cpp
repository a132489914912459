/*
 * Decorates a finished drawing by adding sprites to its node: shaded copies behind each picture,
 * then one badge in front. The copies take the picture's frame and transform as they are during
 * the call and do not follow later changes, so a drawing must be set up before it is marked. It
 * must also be marked only once, since a second call would take the copies for pictures and
 * outline them too.
 */
#include "presentation/ContrastMarking.h"

#include <vector>

#include "engine/scene/Sprite.h"
#include "presentation/ObjectSprite.h"
#include "services/Seeing.h"

namespace Tavrino {

namespace {

/// Behind every picture of the drawing.
constexpr int OUTLINE_Z = -100;
/// Over every picture of the drawing.
constexpr int BADGE_Z = 100;

/// Dark copies of the picture pushed out to eight sides: together they draw its silhouette a
/// little larger, which reads as an outline of the picture's own shape.
void outline(engine::Node* drawing, const engine::Sprite* picture) {
    // The factor is about 1 / √2, so the diagonal copies lie as far out as the straight ones:
    // 0.0495 on each axis makes a distance of 0.07.
    constexpr float DIAGONAL = ContrastMarking::OUTLINE_WIDTH * 0.7071f;
    const engine::Vec2 sides[] = {{ContrastMarking::OUTLINE_WIDTH, 0}, {-ContrastMarking::OUTLINE_WIDTH, 0},
                                  {0, ContrastMarking::OUTLINE_WIDTH}, {0, -ContrastMarking::OUTLINE_WIDTH},
                                  {DIAGONAL, DIAGONAL},                {-DIAGONAL, DIAGONAL},
                                  {DIAGONAL, -DIAGONAL},               {-DIAGONAL, -DIAGONAL}};
    for (const engine::Vec2& side : sides) {
        engine::Sprite* shadow = engine::Sprite::createWithSpriteFrame(picture->getSpriteFrame());
        if (!shadow) continue;
        shadow->setAnchorPoint(picture->getAnchorPoint());
        shadow->setScaleX(picture->getScaleX());
        shadow->setScaleY(picture->getScaleY());
        shadow->setRotation(picture->getRotation());
        // The shift is added in the drawing's units, outside the picture's own scale and rotation,
        // so the outline is equally wide round small and large pictures.
        shadow->setPosition(picture->getPosition() + side);
        const unsigned char shade = ContrastMarking::OUTLINE_SHADE;
        shadow->setColor(engine::Color3B(shade, shade, shade));
        drawing->addChild(shadow, OUTLINE_Z);
    }
}

}  // namespace

const char* ContrastMarking::badgeImage(Kind kind) {
    switch (kind) {
        case Kind::HAZARD: return "graphics/common/badge-hazard.png";
        case Kind::PICK_UP: return "graphics/common/badge-pick-up.png";
        case Kind::MODIFIER: return "graphics/common/badge-modifier.png";
        // The exit leaves the switch for the return below, so every path yields a path string.
        case Kind::EXIT: break;
    }
    return "graphics/common/badge-exit.png";
}

void ContrastMarking::mark(engine::Node* drawing, Kind kind) {
    if (!drawing || !Seeing::isHighContrast()) return;
    // Copied first: the outlines join the children.
    std::vector<const engine::Sprite*> pictures;
    // Only direct children are looked at: the gate leaves of an exit, which sit inside a clip
    // node, get no outline of their own.
    for (const engine::Node* child : drawing->getChildren()) {
        const auto* picture = dynamic_cast<const engine::Sprite*>(child);
        // A picture hidden at this moment gets no outline, even if it is shown later.
        if (picture && !picture->isMissing() && picture->isVisible()) pictures.push_back(picture);
    }
    for (const engine::Sprite* picture : pictures) outline(drawing, picture);
    engine::Sprite* badge = ObjectSprite::create(badgeImage(kind), engine::Size(BADGE_SIZE, BADGE_SIZE));
    if (!badge) return;
    badge->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    drawing->addChild(badge, BADGE_Z);
}

}  // namespace Tavrino
