#pragma once

#include <string>
#include <unordered_map>

#include "engine/core/RefPtr.h"
#include "engine/core/Result.h"
#include "engine/scene/SpriteFrame.h"

namespace engine {

/// Named sprite frames from sprite sheets. A sheet is an image and a property list that
/// describes it, in this format (our atlas packer writes it):
///
///     <dict>
///       <key>texture</key> <string>sprites.png</string>   the image, beside the list
///       <key>frames</key>
///       <dict>
///         <key>even-wall.png</key>                         the frame's name
///         <dict>
///           <key>x</key> <integer>0</integer>              its pixels in the image,
///           <key>y</key> <integer>0</integer>              y down from the top
///           <key>width</key> <integer>128</integer>
///           <key>height</key> <integer>128</integer>
///           <key>sourceWidth</key> <integer>130</integer>  optional: the untrimmed picture
///           <key>sourceHeight</key> <integer>130</integer> (default: width and height)
///           <key>offsetX</key> <integer>1</integer>        optional: where the kept pixels
///           <key>offsetY</key> <integer>1</integer>        start in it (default 0)
///         </dict>
///       </dict>
///     </dict>
///
/// A sheet is taken whole or not at all: a missing key, a frame outside its image or an
/// unreadable image rejects it with a message naming the file and the fault.
class SpriteFrameCache {
public:
    static SpriteFrameCache& getInstance();

    /// Adds every frame of the sheet; frames of the same name are replaced. A rejected sheet
    /// fails with "<plist path>: <fault>" and leaves the cache unchanged; saying so is the
    /// caller's.
    Result<> addSpriteFramesWithFile(const std::string& plistAssetPath);
    /// The frame, or null for an unknown name (named once under `--verbose`).
    SpriteFrame* getSpriteFrameByName(const std::string& name) const;
    void addSpriteFrame(SpriteFrame* frame, const std::string& name);
    void removeSpriteFrames();
    std::size_t size() const { return frames_.size(); }

private:
    std::unordered_map<std::string, RefPtr<SpriteFrame>> frames_;
};

}  // namespace engine
