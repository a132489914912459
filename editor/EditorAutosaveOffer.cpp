/*
 * Draws a question over the whole visible area with two buttons side by side beneath it, each
 * handing its own true or false to the caller's callback through EditorChrome.
 */
#include "editor/EditorAutosaveOffer.h"

#include <algorithm>

#include "editor/EditorChrome.h"
#include "editor/EditorLayout.h"
#include "editor/EditorTexts.h"
#include "engine/scene/Label.h"

namespace Tavrino {

void EditorAutosaveOffer::build(EditorChrome& chrome, const engine::Size& visible, const std::function<void(bool)>& answer) {
    using L = EditorLayout;
    using engine::Rect;
    chrome.plate(Rect(0, 0, visible.width, visible.height), EditorChrome::COVER);
    // This has to come before the two button() calls, since it would drop them as well; without
    // it, presses beside them would still reach the buttons underneath.
    chrome.dropButtons();
    const float width = std::min(visible.width - 4 * L::MARGIN, 900.0f);
    const float left = (visible.width - width) / 2;
    engine::Label* question = chrome.text(EditorTexts::get("OfferTitle"), engine::Vec2(left, visible.height * 0.65f), width,
                                          L::TOOL_FONT + 2, EditorChrome::WHITE);
    // y counts up and the question hangs down from 0.65 of the height, so a question wrapped onto
    // more lines pushes the buttons lower.
    const float below = visible.height * 0.65f - question->getContentSize().height - 3 * L::GAP;
    const float buttonWidth = (width - L::GAP) / 2;
    const float height = L::BUTTON_HEIGHT * 1.4f;
    chrome.button(Rect(left, below - height, buttonWidth, height), EditorTexts::get("OfferRestore") + "  Enter", true,
                  [answer] { answer(true); }, L::TOOL_FONT);
    chrome.button(Rect(left + buttonWidth + L::GAP, below - height, buttonWidth, height),
                  EditorTexts::get("OfferDiscard") + "  Esc", false, [answer] { answer(false); }, L::TOOL_FONT);
}

}  // namespace Tavrino
