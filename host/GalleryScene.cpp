#include "host/GalleryScene.h"

#include <cmath>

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
#include "engine/base/Log.h"
#include "engine/scene/ClipNode.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/GradientLayer.h"
#include "engine/scene/Label.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/RadialProgress.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/scene/TextureCache.h"
#include "engine/ui/Button.h"
#include "host/WindowGallery.h"
#include "shell/ui/TextColors.h"

namespace Tavrino {

using namespace engine;

namespace {

constexpr float TILE = 128;
constexpr float GROUND_HEIGHT = 220;

/// A row of tiles from the sheet standing on the ground, like a stretch of level.
Node* tileRow(float x) {
    Node* row = Node::create();
    const char* frames[] = {"sand-top.png", "sand-top.png", "bounce.png", "sand-top.png", "half.png"};
    for (const char* frame : frames) {
        Sprite* tile = Sprite::createWithSpriteFrameName(frame);
        tile->setAnchorPoint(Vec2(0, 0));
        tile->setPosition(x, GROUND_HEIGHT);
        row->addChild(tile);
        x += TILE;
    }
    return row;
}

constexpr const char* FONT = "fonts/Neris-Black.otf";
const Color4B OUTLINE(TextColors::INK, 255);

/// The title: outlined text with a shadow, in Latin and Cyrillic.
Node* title(Size visible) {
    Label* title = Label::createWithTTF("Tavrino — Таврино", FONT, 84);
    title->enableOutline(OUTLINE, 6);
    title->enableShadow(Color4B(TextColors::INK, 140), Size(4, -6));
    title->setPosition(visible.width / 2, visible.height - 90);
    return title;
}

/// Nine-patch buttons with titles at two sizes; a tap on one makes it bounce.
void addButtons(Node* parent) {
    struct Face {
        const char* title;
        Vec2 position;
        Size size;
    };
    const Face faces[] = {{"Играть", {260, 840}, {340, 120}}, {"Ok", {260, 690}, {180, 96}}};
    for (const Face& face : faces) {
        Button* button = Button::create("graphics/gallery/button.png");
        button->setScale9Enabled(true);
        button->setCapInsets(Rect(32, 32, 32, 32));
        button->setContentSize(face.size);
        button->setTitleText(face.title);
        button->setTitleFontName(FONT);
        button->setTitleFontSize(face.size.height * 0.45f);
        button->setTitleColor(Color3B{122, 46, 10});
        button->setPosition(face.position);
        button->addClickEventListener([](Widget* clicked) {
            clicked->runAction(Sequence::create(EaseOut::create(ScaleTo::create(0.08f, 1.15f), 2),
                                                EaseBounceOut::create(ScaleTo::create(0.3f, 1))));
        });
        parent->addChild(button, 2);
    }
}

/// A ring that fills clockwise over two seconds, again and again.
Node* radialProgress(Size visible) {
    RadialProgress* ring = RadialProgress::create("graphics/gallery/ball.png");
    ring->setPosition(visible.width - 260, 800);
    ring->setScale(0.7f);
    ring->schedule([ring](float dt) { ring->setPercentage(std::fmod(ring->getPercentage() + dt * 50, 100.0f)); }, "fill");
    return ring;
}

/// A framed window onto a row of tiles that slides past forever: the row is clipped to the
/// window. The frame's bottom-left corner is at `corner`.
Node* clippedRow(Vec2 corner) {
    const Size window(460, TILE);
    auto* frame = ColorLayer::create(OUTLINE, window.width + 16, window.height + 16);
    frame->setPosition(corner);
    ClipNode* clip = ClipNode::create(Rect(Vec2(), window));
    clip->setPosition(8, 8);
    clip->addChild(ColorLayer::create(Color4B(246, 211, 139, 255), window.width, window.height));
    Node* row = Node::create();
    for (int i = 0; i < 10; ++i) {
        Sprite* tile = Sprite::createWithSpriteFrameName(i % 3 == 2 ? "bounce.png" : "brick.png");
        tile->setAnchorPoint(Vec2(0, 0));
        tile->setPosition(i * TILE, 0);
        row->addChild(tile);
    }
    row->setPosition(-2 * TILE, 0);
    row->runAction(RepeatForever::create(
        Sequence::create(MoveBy::create(2, Vec2(-3 * TILE, 0)), MoveBy::create(0, Vec2(3 * TILE, 0)))));
    clip->addChild(row);
    frame->addChild(clip);
    return frame;
}

/// Sparks rising from the brick tower, the same every run; null without the emitter.
Node* sparks(Vec2 position) {
    ParticleSystem* sparks = ParticleSystem::create("graphics/gallery/sparks.plist");
    if (!sparks) return nullptr;
    sparks->setTexture(TextureCache::getInstance().addImage("graphics/gallery/spark.png"));
    sparks->setRandomSeed(7);
    sparks->resetSystem();
    sparks->setPosition(position);
    // The emitter is described in pixels of a 540-line screen; the gallery is laid out in 1080.
    sparks->setScale(2);
    return sparks;
}

}  // namespace

GalleryScene* GalleryScene::create() { return createNode<GalleryScene>(); }

bool GalleryScene::init() {
    if (!Scene::init()) return false;
    Size visible = Director::getInstance().getVisibleSize();
    float centre = visible.width / 2;
    laidOutWidth_ = visible.width;

    // Sky and ground: the gradient and colour layers.
    addChild(GradientLayer::create(Color4B(127, 211, 247, 255), Color4B(216, 243, 255, 255)), -2);
    addSpanning(ColorLayer::create(Color4B(233, 184, 100, 255), visible.width, GROUND_HEIGHT), -1);
    auto* haze = ColorLayer::create(Color4B(255, 255, 255, 60), visible.width, 360);
    haze->setPosition(0, GROUND_HEIGHT);
    addSpanning(haze, -1);

    // Frames from a sprite sheet, plain, flipped, tinted and faded.
    // Without its sheet the row draws nothing, and --verbose names the fault.
    if (const Result<> added = SpriteFrameCache::getInstance().addSpriteFramesWithFile("graphics/gallery/tiles.plist");
        !added) {
        Log::diagnosticOnce("ATLAS", added.error());
    }
    addFollowing(tileRow(centre - 5 * TILE), 0, 0.5f);
    Sprite* flipped = Sprite::createWithSpriteFrameName("half.png");
    flipped->setFlippedX(true);
    flipped->setAnchorPoint(Vec2(0, 0));
    flipped->setPosition(centre, GROUND_HEIGHT);
    addFollowing(flipped, 0, 0.5f);
    Sprite* tinted = Sprite::createWithSpriteFrameName("brick.png");
    tinted->setAnchorPoint(Vec2(0, 0));
    tinted->setPosition(centre + TILE, GROUND_HEIGHT);
    tinted->setColor(Color3B{255, 190, 150});
    addFollowing(tinted, 0, 0.5f);
    Sprite* faded = Sprite::createWithSpriteFrameName("brick.png");
    faded->setAnchorPoint(Vec2(0, 0));
    faded->setPosition(centre + 2 * TILE, GROUND_HEIGHT);
    faded->setOpacity(140);
    addFollowing(faded, 0, 0.5f);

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
    addFollowing(pair, 0, 0.5f);

    // The ball from an image file: rolling along and back with a sine ease, bouncing.
    Sprite* ball = Sprite::create("graphics/gallery/ball.png");
    ball->setScale(0.6f);
    ball->setPosition(centre - 4 * TILE, GROUND_HEIGHT + TILE + 77);
    ball->runAction(RepeatForever::create(Sequence::create(EaseSineInOut::create(MoveBy::create(1.5f, Vec2(3 * TILE, 0))),
                                                           EaseSineInOut::create(MoveBy::create(1.5f, Vec2(-3 * TILE, 0))))));
    ball->runAction(RepeatForever::create(Sequence::create(RotateBy::create(1.5f, 360), RotateBy::create(1.5f, -360))));
    addFollowing(ball, 1, 0.5f);

    // A bigger ball that jumps with a bounce ease and breathes with a back ease.
    Sprite* jumper = Sprite::create("graphics/gallery/ball.png");
    jumper->setPosition(centre + 6 * TILE, GROUND_HEIGHT + 128);
    jumper->runAction(RepeatForever::create(Sequence::create(EaseOut::create(MoveBy::create(0.5f, Vec2(0, 260)), 2),
                                                             EaseBounceOut::create(MoveBy::create(0.9f, Vec2(0, -260))),
                                                             DelayTime::create(0.3f))));
    jumper->runAction(RepeatForever::create(Sequence::create(EaseBackOut::create(ScaleTo::create(0.6f, 1.1f, 0.9f)),
                                                             EaseBackOut::create(ScaleTo::create(0.6f, 1.0f)))));
    addFollowing(jumper, 1, 0.5f);

    // A tinting block, and a missing image that shows magenta under --verbose.
    Sprite* glow = Sprite::createWithSpriteFrameName("bounce.png");
    glow->setPosition(visible.width - 560, 800);
    glow->runAction(RepeatForever::create(
        Sequence::create(TintTo::create(1, Color3B{150, 255, 190}), TintTo::create(1, Color3B::WHITE))));
    addFollowing(glow, 0, 1);
    addFollowing(title(visible), 2, 0.5f);
    addButtons(this);
    addFollowing(radialProgress(visible), 2, 1);
    addFollowing(clippedRow(Vec2(centre - 238, 592)), 1, 0.5f);
    if (Node* rising = sparks(Vec2(centre + 3.5f * TILE, GROUND_HEIGHT + 2 * TILE))) addFollowing(rising, 3, 0.5f);
    // The window buttons place themselves at each size.
    if (Node* launchers = WindowGallery::createLaunchers(this)) addChild(launchers, 5);

    Sprite* missing = Sprite::create("graphics/gallery/not-drawn-yet.png");
    missing->setPosition(visible.width - 100, visible.height - 100);
    addFollowing(missing, 0, 1);
    return true;
}

void GalleryScene::addFollowing(Node* child, int z, float share) {
    addChild(child, z);
    followers_.push_back({child, share});
}

void GalleryScene::addSpanning(Node* strip, int z) {
    addChild(strip, z);
    strips_.push_back(strip);
}

void GalleryScene::onVisibleSizeChanged(const Size& visibleSize) {
    Scene::onVisibleSizeChanged(visibleSize);
    const float widening = visibleSize.width - laidOutWidth_;
    laidOutWidth_ = visibleSize.width;
    for (const Follower& follower : followers_) {
        follower.node->setPositionX(follower.node->getPositionX() + widening * follower.share);
    }
    for (Node* strip : strips_) strip->setContentSize(Size(visibleSize.width, strip->getContentSize().height));
}

}  // namespace Tavrino
