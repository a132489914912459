#pragma once

#include <string>

#include "engine/core/Geometry.h"

namespace engine {
class Node;
class Text;
}  // namespace engine

namespace Tavrino {

class CompositeLabel;

/// The texts of the store's and the achievements' cells and of the banners. Sizes and places
/// are in the cell's own units (a rescaled container's content, already times its scale
/// factor), so nothing here scales again.
namespace ContainerTexts {

/// The text of `key` in the localisation bundle `bundle` (every bundle is registered at
/// start-up, before any cell is built).
std::string localized(int bundle, const std::string& key);

/// NAME_part: the key of one of the texts of a good or an achievement ("name", "desc").
std::string textKey(const std::string& name, const std::string& part);

/// A line in the game's font, added to `parent`.
engine::Text* addLine(engine::Node* parent, const std::string& text, float fontSize, const engine::Color3B& color,
                      const engine::Vec2& anchor, const engine::Vec2& position);
/// Draws the line smaller, evenly, where it is wider than `width`; a line that fits keeps its size.
void fitLine(engine::Text* line, float width);
/// A wrapped text confined to `area`, top-left anchored at `position`, added to `parent`.
engine::Text* addParagraph(engine::Node* parent, const std::string& text, float fontSize, const engine::Color3B& color,
                           const engine::Size& area, const engine::Vec2& position);
/// A sum of money in the game's title style with a gold face, anchored on its left middle.
CompositeLabel* addMoney(engine::Node* parent, const std::string& text, float fontSize, const engine::Vec2& position);

}  // namespace ContainerTexts

}  // namespace Tavrino
