/*
 * Lays the help page over the whole window: a cover, a title and two texts, side by side in a wide
 * window and one under the other otherwise. The texts are built, measured and, if they run too
 * low, removed and built again smaller. An area as large as the window then gets `hide`.
 */
#include "editor/EditorHelp.h"

#include <algorithm>

#include "editor/EditorChrome.h"
#include "editor/EditorLayout.h"
#include "editor/EditorTexts.h"
#include "engine/scene/Label.h"

namespace Tavrino {

namespace {

// Twelve steps of 0.92 bring the font down to about 37 percent of its first size.
constexpr float SHRINK = 0.92f;
constexpr int MAX_SHRINKS = 12;

}  // namespace

void EditorHelp::build(EditorChrome& chrome, const engine::Size& visible, const std::function<void()>& hide) {
    using L = EditorLayout;
    using engine::Vec2;
    chrome.plate(engine::Rect(0, 0, visible.width, visible.height), EditorChrome::COVER);
    const bool wide = visible.width >= visible.height;
    const float width = visible.width - 4 * L::MARGIN;
    float top = visible.height - 2 * L::MARGIN;
    engine::Label* title =
        chrome.text(EditorTexts::get("HelpTitle"), Vec2(2 * L::MARGIN, top), width, L::TOOL_FONT + 4, EditorChrome::WHITE);
    top -= title->getContentSize().height + L::GAP;
    const float columnWidth = wide ? width / 2 - L::MARGIN : width;
    // Smaller until both columns fit above the window's foot: larger text or a narrow window
    // would otherwise run the last keys off it.
    float fontSize = wide ? L::PANEL_FONT : L::SMALL_FONT;
    for (int attempt = 0;; ++attempt) {
        engine::Label* first =
            chrome.text(EditorTexts::get("HelpKeys"), Vec2(2 * L::MARGIN, top), columnWidth, fontSize, EditorChrome::WHITE);
        const float firstBottom = top - first->getContentSize().height - L::GAP;
        engine::Label* second = chrome.text(EditorTexts::get("HelpMore"),
                                            wide ? Vec2(2 * L::MARGIN + width / 2, top) : Vec2(2 * L::MARGIN, firstBottom),
                                            columnWidth, fontSize, EditorChrome::WHITE);
        // `firstBottom` already has the gap to the next text taken off, so it is added back to get
        // the real lower edge. The last attempt is kept even if it does not fit, so the page is
        // never left without its texts.
        const float bottom = std::min(firstBottom + L::GAP, second->getPositionY() - second->getContentSize().height);
        if (bottom >= L::MARGIN || attempt == MAX_SHRINKS) break;
        first->removeFromParent();
        second->removeFromParent();
        fontSize *= SHRINK;
    }
    chrome.area(engine::Rect(0, 0, visible.width, visible.height), hide);
}

}  // namespace Tavrino
