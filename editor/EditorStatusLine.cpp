#include "editor/EditorStatusLine.h"

#include "editor/EditorChrome.h"
#include "editor/EditorLayout.h"
#include "engine/scene/Label.h"

namespace Tavrino {

void EditorStatusLine::build(EditorChrome& chrome, const engine::Rect& view, const std::string& text) {
    using L = EditorLayout;
    chrome.plate(engine::Rect(view.getMinX(), view.getMinY(), view.size.width, L::STATUS_HEIGHT), EditorChrome::DARK_PLATE);
    engine::Label* line = chrome.text(text, engine::Vec2(view.getMinX() + L::MARGIN, view.getMinY() + L::STATUS_HEIGHT / 2),
                                      view.size.width - 2 * L::MARGIN, L::PANEL_FONT, EditorChrome::WHITE);
    line->setAnchorPoint(engine::Vec2(0, 0.5f));
    line->setOverflow(engine::LabelOverflow::SHRINK);
    line->setDimensions(view.size.width - 2 * L::MARGIN, L::STATUS_HEIGHT);
    line->setVerticalAlignment(engine::TextVAlignment::CENTER);
}

}  // namespace Tavrino
