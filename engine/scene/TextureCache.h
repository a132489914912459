#pragma once

#include <string>
#include <unordered_map>

#include "engine/core/RefPtr.h"
#include "engine/scene/Texture.h"

namespace engine {

/// Textures by asset path, loaded once. Every picture is a PNG or a decoded picture
/// (`DecodedPicture`); a file in another format is not a readable image. Where the asset tree
/// holds a decoded copy beside a PNG ("x.pixels" beside "x.png", written by the asset build from
/// that PNG), the copy is read in its place, under the PNG's path.
class TextureCache {
public:
    static TextureCache& getInstance();

    /// The texture of an asset image; null for a missing or unreadable file, named once
    /// under `--verbose`.
    Texture* addImage(const std::string& assetPath);
    /// The same for a sheet whose pictures all lie within `used` pixels from its top-left
    /// corner: the texture keeps only that part (a packer's sheet is often half empty). A
    /// later call asking for more of the picture gets it: the image is read again.
    Texture* addImage(const std::string& assetPath, SDL_Point used);
    Texture* getTextureForKey(const std::string& assetPath) const;
    void removeTextureForKey(const std::string& assetPath);
    void removeAllTextures();
    /// A small magenta texture drawn in place of missing images under `--verbose`.
    Texture* getPlaceholder();

private:
    std::unordered_map<std::string, RefPtr<Texture>> textures_;
    RefPtr<Texture> placeholder_;
};

}  // namespace engine
