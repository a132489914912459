/*
 * Turns a sheet's description, a map with a texture name and a dictionary of frames, into sprite
 * frames kept by name in one shared map. Loading takes two passes: the first reads the frames'
 * integers and measures how far right and down they reach, the image is then loaded with that
 * extent, and the second checks the frames against the image and builds them. Names enter the
 * shared map only after the last check, so a sheet that fails leaves it unchanged.
 */
#include "engine/scene/SpriteFrameCache.h"

#include <fmt/format.h>

#include <algorithm>
#include <climits>
#include <optional>
#include <vector>

#include "engine/base/Log.h"
#include "engine/core/Value.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/TextureCache.h"

namespace engine {

namespace {

/// The integer under `key`, when the map holds one; absent keys take the fallback.
bool readInteger(const ValueMap& map, const char* key, int& out, std::optional<int> fallback = std::nullopt) {
    auto found = map.find(key);
    if (found == map.end()) {
        if (!fallback) return false;
        out = *fallback;
        return true;
    }
    // A present value of another type fails even when there is a fallback, so a mistyped optional
    // key is reported instead of being replaced by the default.
    if (found->second.getType() != Value::Type::INTEGER) return false;
    out = found->second.asInt();
    return true;
}

// Keeps the trailing slash so that a file name can be appended directly: "ui/sheet.plist" gives
// "ui/", a bare file name gives an empty string.
std::string folderOf(const std::string& path) {
    auto slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

}  // namespace

SpriteFrameCache& SpriteFrameCache::getInstance() {
    // Never deleted, so the frames are not released by static destruction at exit.
    static SpriteFrameCache* cache = new SpriteFrameCache();
    return *cache;
}

Result<> SpriteFrameCache::addSpriteFramesWithFile(const std::string& plistAssetPath) {
    // Hides engine::fail in this function to put the sheet's path before each fault; the body
    // needs the qualified name to reach the free function.
    auto fail = [&](const std::string& fault) -> Failure { return engine::fail(plistAssetPath + ": " + fault); };

    FileUtils& files = FileUtils::getInstance();
    if (!files.isFileExist(plistAssetPath)) return fail("missing file");
    // The reader's own fault names the file already.
    Result<ValueMap> read = files.getValueMapFromFile(plistAssetPath);
    if (!read) return engine::fail(read.error());
    const ValueMap& root = *read;

    auto textureName = root.find("texture");
    if (textureName == root.end() || textureName->second.getType() != Value::Type::STRING ||
        textureName->second.asString().empty()) {
        return fail("no \"texture\" string");
    }
    auto framesEntry = root.find("frames");
    if (framesEntry == root.end() || framesEntry->second.getType() != Value::Type::MAP) {
        return fail("no \"frames\" dictionary");
    }

    struct FrameEntry {
        std::string name;
        SDL_Rect rect;
        int sourceWidth, sourceHeight, offsetX, offsetY;
    };
    std::vector<FrameEntry> entries;
    // Sums in a wide type: a frame near the integer limit must not wrap round into the image.
    using Wide = long long;
    // The sheet's texture keeps only the part its frames lie in.
    SDL_Point used{0, 0};
    for (const auto& [name, description] : framesEntry->second.asValueMap()) {
        const ValueMap& frame = description.asValueMap();
        FrameEntry entry{name, {}, 0, 0, 0, 0};
        SDL_Rect& rect = entry.rect;
        if (description.getType() != Value::Type::MAP || !readInteger(frame, "x", rect.x) ||
            !readInteger(frame, "y", rect.y) || !readInteger(frame, "width", rect.w) ||
            !readInteger(frame, "height", rect.h)) {
            return fail(fmt::format("frame \"{}\" lacks an integer x, y, width or height", name));
        }
        // Without these keys a frame counts as untrimmed: its source size is its own width and
        // height, its offset zero.
        if (!readInteger(frame, "sourceWidth", entry.sourceWidth, rect.w) ||
            !readInteger(frame, "sourceHeight", entry.sourceHeight, rect.h) ||
            !readInteger(frame, "offsetX", entry.offsetX, 0) || !readInteger(frame, "offsetY", entry.offsetY, 0)) {
            return fail(fmt::format("frame \"{}\" has a source size or offset that is not an integer", name));
        }
        // Frames at x 0, width 100 and x 90, width 40 give a used width of 130. Malformed
        // rectangles are left out here and rejected by the second pass.
        if (rect.x >= 0 && rect.y >= 0 && rect.w > 0 && rect.h > 0) {
            used.x = static_cast<int>(std::min<Wide>(std::max<Wide>(used.x, Wide{rect.x} + rect.w), INT_MAX));
            used.y = static_cast<int>(std::min<Wide>(std::max<Wide>(used.y, Wide{rect.y} + rect.h), INT_MAX));
        }
        entries.push_back(std::move(entry));
    }

    std::string imagePath = folderOf(plistAssetPath) + textureName->second.asString();
    // With no frames the extent is still 0 by 0, so the image is loaded without one.
    Texture* texture = entries.empty() ? TextureCache::getInstance().addImage(imagePath)
                                       : TextureCache::getInstance().addImage(imagePath, used);
    if (!texture) return fail("cannot load its image " + imagePath);

    // Holds a reference to each new frame until the whole sheet has passed.
    std::vector<std::pair<std::string, RefPtr<SpriteFrame>>> parsed;
    for (const FrameEntry& entry : entries) {
        const SDL_Rect& rect = entry.rect;
        const std::string& name = entry.name;
        if (rect.x < 0 || rect.y < 0 || rect.w <= 0 || rect.h <= 0 || Wide{rect.x} + rect.w > texture->getPixelWidth() ||
            Wide{rect.y} + rect.h > texture->getPixelHeight()) {
            return fail(fmt::format("frame \"{}\" ({} {} {}x{}) lies outside its {}x{} image", name, rect.x, rect.y,
                                    rect.w, rect.h, texture->getPixelWidth(), texture->getPixelHeight()));
        }
        // The kept pixels must lie inside the untrimmed picture: 40 pixels at offset 10 need a
        // source at least 50 wide.
        if (entry.sourceWidth < rect.w || entry.sourceHeight < rect.h || entry.offsetX < 0 || entry.offsetY < 0 ||
            Wide{entry.offsetX} + rect.w > entry.sourceWidth || Wide{entry.offsetY} + rect.h > entry.sourceHeight) {
            return fail(fmt::format("frame \"{}\" does not fit its source size", name));
        }
        const Size sourceSize(static_cast<float>(entry.sourceWidth), static_cast<float>(entry.sourceHeight));
        const Vec2 offset(static_cast<float>(entry.offsetX), static_cast<float>(entry.offsetY));
        parsed.emplace_back(name, SpriteFrame::create(texture, rect, sourceSize, offset));
    }
    // A name already present gets the new frame, whichever sheet it came from.
    for (auto& [name, frame] : parsed) frames_[name] = std::move(frame);
    return {};
}

// The pointer is borrowed from the map; a caller keeping it beyond a replacement or removal needs
// its own reference.
SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const {
    auto found = frames_.find(name);
    if (found == frames_.end()) {
        Log::diagnosticOnce("ATLAS", "missing sprite frame " + name);
        return nullptr;
    }
    return found->second.get();
}

// A null frame is ignored, so an entry already under that name stays.
void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    if (frame) frames_[name] = frame;
}

// Drops only the cache's references; a sprite showing a frame holds its own and keeps it.
void SpriteFrameCache::removeSpriteFrames() { frames_.clear(); }

}  // namespace engine
