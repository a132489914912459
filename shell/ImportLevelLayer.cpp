/*
 * Builds a list window with one button for each share file, or a note naming the folder when there
 * are no buttons. A click starts the slide-out and then hands the file's full path to the caller's
 * callback. The layer removes itself once the hide finishes. When the visible size changes, the
 * window is fitted first and the note laid out from its new size.
 */
#include "shell/ImportLevelLayer.h"

#include <filesystem>

#include "engine/ui/FocusNavigator.h"
#include "engine/ui/Text.h"
#include "progress/screens/ContainerTexts.h"
#include "progress/screens/ListScreenLayout.h"
#include "services/I18N.h"
#include "shell/ui/AbstractListWindow.h"
#include "shell/ui/CommonButton.h"
#include "shell/ui/TextColors.h"
#include "shell/ui/TTUSizing.h"

namespace Tavrino {

using engine::Size;
using engine::Vec2;

namespace {

constexpr float NOTE_FONT_SIZE = 24;
constexpr float NOTE_MARGIN = 50;
constexpr float FIRST_BUTTON_DROP = 60;

}  // namespace

ImportLevelLayer* ImportLevelLayer::create(const std::vector<std::string>& files, const std::string& folder, Chosen chosen) {
    return engine::createNode<ImportLevelLayer>(files, folder, std::move(chosen));
}

bool ImportLevelLayer::init(const std::vector<std::string>& files, const std::string& folder, Chosen chosen) {
    if (!TypicalAbstractWindowLayer::init()) return false;
    const float k = TTU::getInterfaceScale();
    listWindow_ = ListScreenLayout::makeWindow(getContentSize(), Size(WINDOW_WIDTH, WINDOW_HEIGHT), ContainerTexts::localized(Loc::I18N::COMMON, "ImportTitle"));
    if (!listWindow_) return false;

    const float width = listWindow_->getContentSize().width;
    std::vector<engine::Node*> nodes;
    for (const std::string& file : files) {
        // The label is the file name without folder or last extension: "a/Dunes.txt" reads
        // "Dunes".
        CommonButton* button = CommonButton::createButton(Size(BUTTON_WIDTH, BUTTON_HEIGHT),
                                                          std::filesystem::path(file).stem().string(), 1.5f * k,
                                                          CommonButton::Color::YELLOW, nullptr, 0,
                                                          CommonButton::PreferredBound::HEIGHT, true);
        if (!button) continue;
        // `file` and `chosen` are captured by copy, since the listener outlives the references
        // passed to init. Clicks during the slide-out are ignored, so a second one cannot choose
        // again.
        button->addClickEventListener([this, file, chosen](engine::Widget*) {
            if (isHiding()) return;
            hideScreen();
            chosen(file);
        });
        buttons_.push_back(button);
        nodes.push_back(button);
    }
    // Counts the buttons made, not the files, so a skipped one leaves no gap. Three buttons need 3
    // * 92 + 60 = 336; at that inner height they are placed at 286, 194 and 102.
    listWindow_->setInnerSize(Size(width, buttons_.size() * BUTTON_PITCH + FIRST_BUTTON_DROP));
    const float innerHeight = listWindow_->getInnerSize().height;
    listWindow_->setNodePlacementCreator(
        [width, innerHeight](int i) { return Vec2(width * 0.5f, innerHeight - FIRST_BUTTON_DROP + 10 - i * BUTTON_PITCH); });
    listWindow_->setNodes(nodes);
    listWindow_->setup();
    if (buttons_.empty()) {
        note_ = ContainerTexts::addParagraph(listWindow_,
                                             Loc::I18N::getInstance()[Loc::I18N::COMMON].format("ImportNone", folder),
                                             NOTE_FONT_SIZE, TextColors::INK, Size(), Vec2());
        placeNote();
    }
    setWindow(listWindow_);
    listWindow_->setPosition(Vec2(getContentSize().width * 0.5f, getContentSize().height));
    showScreen(ListScreenLayout::forScreen(getContentSize(), Size(WINDOW_WIDTH, WINDOW_HEIGHT)).restPosition);
    for (CommonButton* button : buttons_) getFocus()->addWidget(button);
    return true;
}

void ImportLevelLayer::placeNote() {
    if (!note_) return;
    const Size& size = listWindow_->getContentSize();
    // A margin is kept on both sides: a window 710 wide leaves 610 for the text.
    note_->setTextAreaSize(Size(size.width - 2 * NOTE_MARGIN, size.height - AbstractListWindow::HEADER_BAND - NOTE_MARGIN));
    note_->setPosition(Vec2(NOTE_MARGIN, size.height - AbstractListWindow::HEADER_BAND));
}

void ImportLevelLayer::hideScreen() {
    // Calls the inherited overload that takes a callback, not itself; removal waits for that
    // callback.
    hideScreen([this] { removeFromParent(); });
}

void ImportLevelLayer::onVisibleSizeChanged(const Size& visibleSize) {
    TypicalAbstractWindowLayer::onVisibleSizeChanged(visibleSize);
    ListScreenLayout::fit(*listWindow_, visibleSize, Size(WINDOW_WIDTH, WINDOW_HEIGHT), isHiding());
    placeNote();
}

}  // namespace Tavrino
