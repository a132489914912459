#pragma once

#include <filesystem>
#include <initializer_list>
#include <string>

#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "tests/support/TestFolder.h"

namespace Tavrino::testing {

/// An asset root in a temporary folder holding the named pictures (small solid PNGs of
/// 10 × 20 pixels), for the length of a test; the texture cache is emptied on both ends so
/// that no picture leaks from one test into another.
class PictureFolder {
public:
    static constexpr int PICTURE_WIDTH = 10;
    static constexpr int PICTURE_HEIGHT = 20;

    explicit PictureFolder(std::initializer_list<std::string> images);
    ~PictureFolder();
    PictureFolder(const PictureFolder&) = delete;
    PictureFolder& operator=(const PictureFolder&) = delete;

private:
    TestFolder root_;
    std::string previousRoot_;
};

/// An asset root with no pictures at all: every sprite made while it lives is missing.
class EmptyPictureFolder : public PictureFolder {
public:
    EmptyPictureFolder() : PictureFolder({}) {}
};

/// Moves the drawable's pieces into `content` the way the level layer does: each child of
/// `container` goes to (container.x + child.x, (mapHeight − container.y) + child.y) with its
/// own z. The container keeps no child afterwards.
void adoptPieces(engine::Node* container, float mapHeight, engine::Node* content);

/// The sprite's size on screen in its parent's space (content size times scale).
engine::Size shownSize(const engine::Node* node);

/// Whether the sprite shows a picture.
bool hasPicture(const engine::Node* node);

}  // namespace Tavrino::testing
