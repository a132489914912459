#include "host/GalleryScene.h"

#include "engine/action/ActionEase.h"
#include "engine/action/ActionInstant.h"
#include "engine/action/ActionInterval.h"
#include "engine/action/FadeActions.h"
#include "engine/action/MoveActions.h"
#include "engine/action/Repeat.h"
#include "engine/action/RotateActions.h"
#include "engine/action/ScaleActions.h"
#include "engine/action/Sequence.h"
#include "engine/action/TintTo.h"
#include "engine/base/Director.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/GradientLayer.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"

namespace Tavrino {

using namespace engine;

namespace {

constexpr float TILE = 128;
constexpr float GROUND_HEIGHT = 220;

/// A row of tiles from the sheet standing on the ground, like a stretch of level.
void addTileRow(Node* parent, float x) {
    const char* frames[] = {"sand-top.png", "sand-top.png", "bounce.png", "sand-top.png", "half.png"};
    for (const char* frame : frames) {
        Sprite* tile = Sprite::createWithSpriteFrameName(frame);
        tile->setAnchorPoint(Vec2(0, 0));
        tile->setPosition(x, GROUND_HEIGHT);
        parent->addChild(tile);
        x += TILE;
    }
}

}  // namespace

GalleryScene* GalleryScene::create() { return createNode<GalleryScene>(); }

bool GalleryScene::init() {
    if (!Scene::init()) return false;
    Size visible = Director::getInstance().getVisibleSize();
    float centre = visible.width / 2;

    // Sky and ground: the gradient and colour layers.
    addChild(GradientLayer::create(Color4B(127, 211, 247, 255), Color4B(216, 243, 255, 255)), -2);
    addChild(ColorLayer::create(Color4B(233, 184, 100, 255), visible.width, GROUND_HEIGHT), -1);
    auto* haze = ColorLayer::create(Color4B(255, 255, 255, 60), visible.width, 360);
    haze->setPosition(0, GROUND_HEIGHT);
    addChild(haze, -1);

    // Frames from a sprite sheet, plain, flipped, tinted and faded.
    SpriteFrameCache::getInstance().addSpriteFramesWithFile("graphics/gallery/tiles.plist");
    addTileRow(this, centre - 5 * TILE);
    Sprite* flipped = Sprite::createWithSpriteFrameName("half.png");
    flipped->setFlippedX(true);
    flipped->setAnchorPoint(Vec2(0, 0));
    flipped->setPosition(centre, GROUND_HEIGHT);
    addChild(flipped);
    Sprite* tinted = Sprite::createWithSpriteFrameName("brick.png");
    tinted->setAnchorPoint(Vec2(0, 0));
    tinted->setPosition(centre + TILE, GROUND_HEIGHT);
    tinted->setColor(Color3B{255, 190, 150});
    addChild(tinted);
    Sprite* faded = Sprite::createWithSpriteFrameName("brick.png");
    faded->setAnchorPoint(Vec2(0, 0));
    faded->setPosition(centre + 2 * TILE, GROUND_HEIGHT);
    faded->setOpacity(140);
    addChild(faded);

    // A container whose opacity cascades to its two sprites, pulsing.
    Node* pair = Node::create();
    pair->setCascadeOpacityEnabled(true);
    pair->setPosition(centre + 3 * TILE, GROUND_HEIGHT);
    for (int i = 0; i < 2; ++i) {
        Sprite* brick = Sprite::createWithSpriteFrameName("brick.png");
        brick->setAnchorPoint(Vec2(0, 0));
        brick->setPosition(0, i * TILE);
        pair->addChild(brick);
    }
    pair->runAction(RepeatForever::create(Sequence::create(FadeTo::create(0.8f, 90), FadeTo::create(0.8f, 255))));
    addChild(pair);

    // The ball from an image file: rolling along and back with a sine ease, bouncing.
    Sprite* ball = Sprite::create("graphics/gallery/ball.png");
    ball->setScale(0.6f);
    ball->setPosition(centre - 4 * TILE, GROUND_HEIGHT + TILE + 77);
    ball->runAction(RepeatForever::create(Sequence::create(EaseSineInOut::create(MoveBy::create(1.5f, Vec2(3 * TILE, 0))),
                                                           EaseSineInOut::create(MoveBy::create(1.5f, Vec2(-3 * TILE, 0))))));
    ball->runAction(RepeatForever::create(Sequence::create(RotateBy::create(1.5f, 360), RotateBy::create(1.5f, -360))));
    addChild(ball, 1);

    // A bigger ball that jumps with a bounce ease and breathes with a back ease.
    Sprite* jumper = Sprite::create("graphics/gallery/ball.png");
    jumper->setPosition(centre + 6 * TILE, GROUND_HEIGHT + 128);
    jumper->runAction(RepeatForever::create(Sequence::create(EaseOut::create(MoveBy::create(0.5f, Vec2(0, 260)), 2),
                                                             EaseBounceOut::create(MoveBy::create(0.9f, Vec2(0, -260))),
                                                             DelayTime::create(0.3f))));
    jumper->runAction(RepeatForever::create(Sequence::create(EaseBackOut::create(ScaleTo::create(0.6f, 1.1f, 0.9f)),
                                                             EaseBackOut::create(ScaleTo::create(0.6f, 1.0f)))));
    addChild(jumper, 1);

    // A tinting block, and a missing image that shows magenta under --verbose.
    Sprite* glow = Sprite::createWithSpriteFrameName("bounce.png");
    glow->setPosition(centre - 5 * TILE, GROUND_HEIGHT + 4 * TILE);
    glow->runAction(RepeatForever::create(
        Sequence::create(TintTo::create(1, Color3B{150, 255, 190}), TintTo::create(1, Color3B::WHITE))));
    addChild(glow);
    Sprite* missing = Sprite::create("graphics/gallery/not-drawn-yet.png");
    missing->setPosition(centre + 5 * TILE, GROUND_HEIGHT + 5 * TILE);
    addChild(missing);
    return true;
}

}  // namespace Tavrino
