/*
 * Holds the running scene and the scale between design units and device pixels, and drives each
 * frame. A size change recomputes the resolution and passes it to the scene; the projection built
 * from it serves drawing and, inverted, turns window positions back into design units. Scene
 * changes all go through replaceScene, where the old scene leaves before the new one enters.
 */
#include "engine/base/Director.h"

#include "engine/action/ActionManager.h"
#include "engine/base/EventDispatcher.h"
#include "engine/base/Scheduler.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/platform/HostBridge.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GlyphAtlas.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/scene/TextureCache.h"

namespace engine {

Director& Director::getInstance() {
    // Never destroyed: nodes released during static destruction still reach it.
    static Director* director = new Director();
    return *director;
}

Director::Director()
    : scheduler_(std::make_unique<Scheduler>()),
      actionManager_(std::make_unique<ActionManager>()),
      eventDispatcher_(std::make_unique<EventDispatcher>()) {
    resolution_ = DesignResolution::fixedHeight(surfaceSize_, designSize_.height);
}

void Director::setRenderer(Renderer* renderer) {
    if (renderer == renderer_) return;
    SpriteFrameCache::getInstance().removeSpriteFrames();
    TextureCache::getInstance().removeAllTextures();
    GlyphAtlas::getInstance().releaseTextures();
    // Objects still waiting in the pool may hold textures of the old renderer, so it is drained
    // before the pointer changes.
    AutoreleasePool::getInstance().drain();
    renderer_ = renderer;
}

void Director::setDesignResolutionSize(float width, float height) {
    designSize_ = Size(width, height);
    updateResolution();
}

void Director::setSurfaceSize(Size pixels) {
    surfaceSize_ = pixels;
    updateResolution();
}

void Director::updateResolution() {
    const DesignResolution previous = resolution_;
    resolution_ = DesignResolution::fixedHeight(surfaceSize_, designSize_.height);
    // Setting the same size again, or only another design width, tells the scene nothing.
    const bool changed = resolution_.visibleSize != previous.visibleSize ||
                         resolution_.pixelsPerUnit != previous.pixelsPerUnit;
    if (changed && runningScene_) runningScene_->dispatchVisibleSizeChanged(resolution_.visibleSize);
}

AffineTransform Director::getProjection() const {
    float k = resolution_.pixelsPerUnit;
    // The negative y scale and the surface height as offset flip the axis: with 2160 pixels for
    // 1080 units k is 2, and y = 100 lands at 2160 - 200 = 1960.
    return AffineTransform{k, 0, 0, -k, -resolution_.visibleOrigin.x * k, surfaceSize_.height + resolution_.visibleOrigin.y * k};
}

Vec2 Director::convertWindowToDesign(Vec2 windowPoint) const {
    // A window 960 wide on a surface of 1920 pixels gives a factor of 2; a window size of zero
    // falls back to 1.
    float toPixelsX = windowSize_.width > 0 ? surfaceSize_.width / windowSize_.width : 1;
    float toPixelsY = windowSize_.height > 0 ? surfaceSize_.height / windowSize_.height : 1;
    Vec2 pixels(windowPoint.x * toPixelsX, windowPoint.y * toPixelsY);
    return getProjection().inverse().apply(pixels);
}

void Director::runWithScene(Scene* scene) { replaceScene(scene); }

void Director::replaceScene(Scene* scene) {
    if (scene == runningScene_.get()) return;
    // Done while the old scene is still the running one, because only listeners in the running
    // scene are found and these must hear the cancel.
    eventDispatcher_->cancelAllTouches();
    // Keeps the old scene alive through onExit and cleanup once the member points elsewhere.
    RefPtr<Scene> previous = runningScene_;
    runningScene_ = scene;
    if (previous) {
        previous->onExit();
        previous->cleanup();
    }
    if (!runningScene_) return;
    // A scene made before the window last changed size lays itself out for the current one.
    if (runningScene_->getContentSize() != resolution_.visibleSize) {
        runningScene_->dispatchVisibleSizeChanged(resolution_.visibleSize);
    }
    runningScene_->onEnter();
}

void Director::drawFrame(float dt) {
    if (animating_) {
        HostBridge::getInstance().dispatchPending();
        scheduler_->update(dt);
        actionManager_->update(dt);
        if (renderer_) {
            renderer_->beginFrame(clearColor_);
            if (runningScene_) runningScene_->visit(*renderer_, VisitState{getProjection(), 255, Color3B::WHITE});
            renderer_->endFrame();
        }
        ++frameCount_;
    }
    // Outside the animating check, so the pool is emptied even while frames are stopped.
    AutoreleasePool::getInstance().drain();
}

void Director::reset() {
    replaceScene(nullptr);
    endRequested_ = false;
    AutoreleasePool::getInstance().drain();
}

}  // namespace engine
