/*
 * Checks how a new surface size travels from the director through the running scene. Nodes that
 * write what they hear into a shared list show who is told, in which order and with which size.
 * The sizes set are pixels, while the sizes heard are design units, 1080 high. A scene that is not
 * running hears nothing until it is run.
 */
#include "engine/base/Director.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/ColorLayer.h"
#include "engine/scene/Scene.h"

namespace engine {
namespace {

/// A node that notes each size change it hears, with the director's visible size at that moment.
class Listening : public Node {
public:
    // The node keeps only the address of the list, so the list must outlive it. The fixture's list
    // does: the director is reset in TearDown, before the fixture's members go.
    static Listening* create(const std::string& name, std::vector<std::string>& heard) {
        Listening* node = createNode<Listening>();
        node->setName(name);
        node->heard_ = &heard;
        return node;
    }
    void onVisibleSizeChanged(const Size& visibleSize) override {
        EXPECT_EQ(visibleSize, Director::getInstance().getVisibleSize()) << "the director's size is set first";
        // The cast drops the fraction, so a width of 607.5 is noted as 607.
        heard_->push_back(getName() + "@" + std::to_string(static_cast<int>(visibleSize.width)));
        // Called after the note is written, so a node that rebuilds its children here still stands
        // before them in the list.
        if (onChange) onChange(this);
    }
    std::function<void(Listening*)> onChange;

private:
    std::vector<std::string>* heard_ = nullptr;
};

class DirectorSizeTest : public ::testing::Test {
protected:
    // Gives each test the same start: 960 x 540 pixels, which is 1920 x 1080 in design units.
    void SetUp() override { Director::getInstance().setSurfaceSize(Size(960, 540)); }
    void TearDown() override {
        // The director is shared by the tests, so both scene and size are put back. The scene goes
        // first, so that no node hears this last change.
        Director::getInstance().reset();
        Director::getInstance().setSurfaceSize(Size(1080, 1080));
    }
    void resize(float width, float height) { Director::getInstance().setSurfaceSize(Size(width, height)); }

    std::vector<std::string> heard;
};

TEST_F(DirectorSizeTest, TellsEveryNodeOnceParentsFirstHiddenOnesToo) {
    Scene* scene = Scene::create();
    Listening* screen = Listening::create("screen", heard);
    Listening* hidden = Listening::create("hidden", heard);
    hidden->setVisible(false);
    hidden->addChild(Listening::create("under-hidden", heard));
    screen->addChild(Listening::create("button", heard));
    scene->addChild(screen);
    scene->addChild(hidden);
    Director::getInstance().runWithScene(scene);

    resize(1080, 1080);
    EXPECT_EQ(heard, (std::vector<std::string>{"screen@1080", "button@1080", "hidden@1080", "under-hidden@1080"}));
    EXPECT_EQ(scene->getContentSize(), Size(1080, 1080)) << "the scene is as large as the view";
}

TEST_F(DirectorSizeTest, SaysNothingWhenNothingChangedAndSpeaksOfANewPixelDensity) {
    Scene* scene = Scene::create();
    scene->addChild(Listening::create("node", heard));
    Director::getInstance().runWithScene(scene);

    // The same size that SetUp has set, so there is no change to tell of.
    resize(960, 540);
    EXPECT_TRUE(heard.empty());
    // Same shape, twice the pixels: the visible size stays, the pictures' resolution may not.
    resize(1920, 1080);
    EXPECT_EQ(heard, (std::vector<std::string>{"node@1920"}));
}

TEST_F(DirectorSizeTest, ChildrenRebuiltDuringTheChangeHearItAndRemovedOnesDoNot) {
    Scene* scene = Scene::create();
    Listening* screen = Listening::create("screen", heard);
    screen->addChild(Listening::create("old", heard));
    // The children are replaced while the change is on its way down. The walk must therefore look
    // at a node's children after the node has heard, or it would tell the removed "old" and miss
    // "new".
    screen->onChange = [this](Listening* self) {
        self->removeAllChildren();
        self->addChild(Listening::create("new", heard));
    };
    scene->addChild(screen);
    Director::getInstance().runWithScene(scene);

    resize(800, 800);
    EXPECT_EQ(heard, (std::vector<std::string>{"screen@1080", "new@1080"}));
}

TEST_F(DirectorSizeTest, SceneBuiltBeforeAResizeIsLaidOutWhenItRuns) {
    Scene* waiting = Scene::create();
    waiting->addChild(Listening::create("menu", heard));
    // Until it runs, the scene belongs to nobody but the autorelease pool. This reference holds it
    // through the resize and is given back once the director has taken the scene over.
    waiting->retain();
    resize(1080, 1920);
    EXPECT_TRUE(heard.empty()) << "only the running scene hears at once";

    Director::getInstance().runWithScene(waiting);
    waiting->release();
    // 1080 x 1920 pixels give a visible width of 1080 x 1080 / 1920 = 607.5 units, noted as 607.
    EXPECT_EQ(heard, (std::vector<std::string>{"menu@607"}));
    EXPECT_EQ(waiting->getContentSize(), Director::getInstance().getVisibleSize());
}

TEST_F(DirectorSizeTest, ScreenSizedLayersFollowTheViewAndSizedOnesKeepTheirSize) {
    Scene* scene = Scene::create();
    ColorLayer* dimmer = ColorLayer::create(Color4B(0, 0, 0, 128));
    ColorLayer* strip = ColorLayer::create(Color4B(0, 0, 0, 255), 300, 40);
    Layer* plain = Layer::create();
    scene->addChild(dimmer);
    scene->addChild(strip);
    scene->addChild(plain);
    Director::getInstance().runWithScene(scene);

    // The surface is 1080 pixels high, so one pixel is one unit and the visible width is 2520. The
    // strip was created with a size of its own and keeps it.
    resize(2520, 1080);
    EXPECT_EQ(dimmer->getContentSize(), Size(2520, 1080));
    EXPECT_EQ(plain->getContentSize(), Size(2520, 1080));
    EXPECT_EQ(strip->getContentSize(), Size(300, 40));
}

}  // namespace
}  // namespace engine
