/*
 * Picks the set of graphics that suits the height of the drawing surface and loads its sheets into
 * the shared caches. `load` chooses the scale once, builds the paths from it and returns it to the
 * caller.
 */
#include "shell/GameResources.h"

#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/scene/TextureCache.h"
#include "presentation/BallView.h"

namespace Tavrino {

std::string GameResources::resourceScaleFor(float pixelHeight) {
    // Tested from the largest down, so the first match wins: 1440 gives 4x, 1080 gives 3x, 720
    // gives 2x and 539 gives 1x.
    if (pixelHeight >= 1440) return "4x";
    if (pixelHeight >= 800) return "3x";
    if (pixelHeight >= 540) return "2x";
    return "1x";
}

std::string GameResources::levelSheet(const std::string& scale) { return "graphics/sand/" + scale + "/sprites.plist"; }

std::string GameResources::backgroundSheet(const std::string& scale) {
    return "graphics/sand/" + scale + "/background/sprites.plist";
}

std::string GameResources::load() {
    const std::string scale = resourceScaleFor(engine::Director::getInstance().getSurfaceSize().height);
    engine::SpriteFrameCache& frames = engine::SpriteFrameCache::getInstance();
    // A rejected sheet is named under --verbose and its frames draw nothing; the others still load.
    for (const std::string& sheet : {levelSheet(scale), backgroundSheet(scale), std::string(TILE_SHEET)}) {
        if (const engine::Result<> added = frames.addSpriteFramesWithFile(sheet); !added) {
            engine::Log::diagnosticOnce("ATLAS", added.error());
        }
    }
    // Loaded as a plain texture, by a path that does not depend on the scale.
    engine::TextureCache::getInstance().addImage(BallView::FLAME_TEXTURE);
    return scale;
}

}  // namespace Tavrino
