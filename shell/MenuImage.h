#pragma once

#include <string>

#include "engine/core/Geometry.h"

namespace engine {
class Button;
class Sprite;
}  // namespace engine

namespace Tavrino {

/// The main menu's pictures and picture buttons: centred on their place and fitted to a
/// height, in the units of the bar or strip that holds them.
namespace MenuImage {

/// An image of `file`; a sprite in its place even where the picture cannot be had, so the menu
/// still lays out.
engine::Sprite* sprite(const std::string& file, float height, engine::Vec2 position);
/// An engine button whose whole face is the image of `file`.
engine::Button* button(const std::string& file, float height, engine::Vec2 position);

}  // namespace MenuImage

}  // namespace Tavrino
