/*
 * Draws the status strip's plate and, over it, the text on one line that shrinks to fit.
 */
#include "editor/EditorStatusLine.h"

#include "editor/EditorChrome.h"
#include "editor/EditorLayout.h"
#include "engine/scene/Label.h"

namespace Tavrino {

void EditorStatusLine::build(EditorChrome& chrome, const engine::Rect& strip, const std::string& text) {
    using L = EditorLayout;
    chrome.plate(strip, EditorChrome::DARK_PLATE);
    // Without a text the bare plate stays, so the strip keeps its place.
    if (text.empty()) return;
    engine::Label* line = chrome.text(text, engine::Vec2(strip.getMinX() + L::MARGIN, strip.getMidY()),
                                      strip.size.width - 2 * L::MARGIN, L::PANEL_FONT, EditorChrome::WHITE);
    // The label was placed at the strip's middle height, so it must hang from its own left middle
    // to be centred there.
    line->setAnchorPoint(engine::Vec2(0, 0.5f));
    line->setOverflow(engine::LabelOverflow::SHRINK);
    line->setDimensions(strip.size.width - 2 * L::MARGIN, strip.size.height);
    line->setVerticalAlignment(engine::TextVAlignment::CENTER);
}

}  // namespace Tavrino
