/*
 * Gives the drawable tests real picture files to load, and helpers that move and measure nodes. A
 * PictureFolder writes its files and then points the shared FileUtils at them until it is
 * destroyed, so the pictures must be in place before a drawable is set up.
 */
#include "DrawableTestSupport.h"

#include <SDL.h>
#include <SDL_image.h>

#include <vector>

#include "engine/core/RefPtr.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/TextureCache.h"

namespace Tavrino::testing {

namespace fs = std::filesystem;

namespace {

void writePicture(const fs::path& file) {
    fs::create_directories(file.parent_path());
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, PictureFolder::PICTURE_WIDTH,
                                                          PictureFolder::PICTURE_HEIGHT, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 40, 120, 200, 255));
    IMG_SavePNG(surface, file.c_str());
    SDL_FreeSurface(surface);
}

}  // namespace

PictureFolder::PictureFolder(std::initializer_list<std::string> images) : root_("tavrino-drawables") {
    for (const std::string& image : images) writePicture(root_ / image);
    engine::TextureCache::getInstance().removeAllTextures();
    // Has to be read before the next line replaces it, as the destructor puts this value back.
    previousRoot_ = engine::FileUtils::getInstance().getAssetRoot();
    engine::FileUtils::getInstance().setAssetRoot(root_.path().string());
}

PictureFolder::~PictureFolder() {
    engine::TextureCache::getInstance().removeAllTextures();
    engine::FileUtils::getInstance().setAssetRoot(previousRoot_);
}

void adoptPieces(engine::Node* container, float mapHeight, engine::Node* content) {
    // Turns a y counted down from the top of the map into one counted up: a container at (7, 3) on
    // a map 10 high gives (7, 7).
    const engine::Vec2 origin(container->getPositionX(), mapHeight - container->getPositionY());
    // A copy, since removeChild() changes the list being walked. Its references also keep each
    // piece alive between leaving the container and joining the content.
    std::vector<engine::RefPtr<engine::Node>> pieces(container->getChildren().begin(), container->getChildren().end());
    for (const engine::RefPtr<engine::Node>& piece : pieces) {
        container->removeChild(piece.get(), false);
        piece->setPosition(origin + piece->getPosition());
        content->addChild(piece.get(), piece->getLocalZOrder());
    }
}

engine::Size shownSize(const engine::Node* node) {
    const engine::Size& content = node->getContentSize();
    return engine::Size(content.width * node->getScaleX(), content.height * node->getScaleY());
}

bool hasPicture(const engine::Node* node) {
    // A node that is not a sprite gives null here and so counts as having no picture.
    auto* sprite = dynamic_cast<const engine::Sprite*>(node);
    return sprite && !sprite->isMissing();
}

}  // namespace Tavrino::testing
