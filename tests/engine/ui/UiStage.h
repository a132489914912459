#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/base/Director.h"
#include "engine/base/EventDispatcher.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/scene/Texture.h"
#include "engine/ui/Button.h"

namespace engine::testing {

/// A running scene fed with touches in design units and advanced a frame at a time.
class UiStage : public ::testing::Test {
protected:
    static constexpr float FRAME = 1 / 60.f;

    void SetUp() override {
        scene_ = Scene::create();
        Director::getInstance().runWithScene(scene_);
    }
    void TearDown() override {
        Director::getInstance().reset();
        SpriteFrameCache::getInstance().removeSpriteFrames();
    }

    static void touch(TouchPhase phase, Vec2 location, int id = 0) {
        Director::getInstance().getEventDispatcher().dispatchTouch(phase, id, location);
    }
    static void tap(Vec2 location) {
        touch(TouchPhase::BEGAN, location);
        touch(TouchPhase::ENDED, location);
    }
    static void frames(int count) {
        for (int i = 0; i < count; ++i) Director::getInstance().drawFrame(FRAME);
    }
    /// Moves a finger from `from` to `to` in `steps` equal moves with a frame after each, and
    /// lifts it when `release` says so.
    static void drag(Vec2 from, Vec2 to, int steps, bool release = true) {
        touch(TouchPhase::BEGAN, from);
        for (int i = 1; i <= steps; ++i) {
            touch(TouchPhase::MOVED, from + (to - from) * (static_cast<float>(i) / steps));
            frames(1);
        }
        if (release) touch(TouchPhase::ENDED, to);
    }

    /// A button without pictures covering `rect` of its parent, counting its clicks and
    /// writing the phases it hears into `events`.
    Button* addButton(Node* parent, const Rect& rect, int* clicks, std::string* events, int z = 0) {
        Button* button = Button::create();
        button->ignoreContentAdaptWithSize(false);
        button->setContentSize(rect.size);
        button->setAnchorPoint(Vec2());
        button->setPosition(rect.origin);
        if (clicks) button->addClickEventListener([clicks](Widget*) { ++*clicks; });
        if (events)
            button->addTouchEventListener([events](Widget*, TouchEventType type) { *events += phaseName(type); });
        parent->addChild(button, z);
        return button;
    }

    /// A picture of the given pixel size with no pixels (nothing is drawn without a
    /// renderer), as a frame of the sprite frame cache.
    static void addBlankFrame(const std::string& name, int width, int height) {
        SpriteFrameCache::getInstance().addSpriteFrame(SpriteFrame::create(Texture::create(nullptr, width, height)),
                                                       name);
    }

    static std::string phaseName(TouchEventType type) {
        switch (type) {
            case TouchEventType::BEGAN:
                return "B";
            case TouchEventType::MOVED:
                return "M";
            case TouchEventType::ENDED:
                return "E";
            case TouchEventType::CANCELED:
                return "C";
        }
        return "?";
    }

    Scene* scene_ = nullptr;
};

}  // namespace engine::testing
