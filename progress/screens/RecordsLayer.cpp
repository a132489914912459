/*
 * Lists a pack's kept runs in a sliding window and lets the player race, watch or export them. The
 * list is read once in init, which builds the rows, starts the slide in and then wires the
 * buttons. Racing and watching leave the screen first and call the given action once it is
 * removed, while exporting stays and reports in a note on top. Closing without a choice takes the
 * same way out with nothing to follow.
 */
#include "progress/screens/RecordsLayer.h"

#include <utility>

#include "engine/ui/FocusNavigator.h"
#include "engine/ui/Text.h"
#include "progress/PackInfo.h"
#include "progress/RunExport.h"
#include "progress/screens/ContainerTexts.h"
#include "progress/screens/ListScreenLayout.h"
#include "progress/screens/RecordRow.h"
#include "services/I18N.h"
#include "shell/ui/AbstractListWindow.h"
#include "shell/ui/CommonButton.h"
#include "shell/ui/InformationWindow.h"
#include "shell/ui/TextColors.h"
#include "shell/ui/TTUSizing.h"
#include "simulation/LevelInfo.h"

namespace Tavrino {

using engine::Size;
using engine::Vec2;

namespace {

const Loc::I18NBundle& common() { return Loc::I18N::getInstance().get(Loc::I18N::COMMON); }

/// The note of an empty list: its font size and how far it keeps from the window's sides.
constexpr float NOTE_FONT_SIZE = 24;
// Taken off on both sides: a window 1000 wide leaves 880 for the text.
constexpr float NOTE_MARGIN = 60;

}  // namespace

RecordsLayer* RecordsLayer::create(PackInfo& pack, Actions actions) {
    return engine::createNode<RecordsLayer>(pack, std::move(actions));
}

bool RecordsLayer::init(PackInfo& pack, Actions actions) {
    if (!TypicalAbstractWindowLayer::init()) return false;
    // Kept as a pointer and used again when exporting, so the pack must outlive the screen.
    pack_ = &pack;
    actions_ = std::move(actions);
    records_ = RunListing::list(pack);
    const float k = TTU::getInterfaceScale();
    listWindow_ = ListScreenLayout::makeWindow(getContentSize(), Size(WINDOW_WIDTH, WINDOW_HEIGHT), common().get("Records"));
    if (!listWindow_) return false;

    std::vector<engine::Node*> nodes;
    for (const RunListing::Record& record : records_) {
        RecordRow* row = RecordRow::createRow(Size(ROW_WIDTH, ROW_HEIGHT), k * 1.5f, record);
        if (!row) continue;
        rows_.push_back(row);
        nodes.push_back(row);
    }
    const float width = listWindow_->getContentSize().width;
    listWindow_->setInnerSize(Size(width, rows_.size() * ROW_PITCH + 50));
    // Read back from the window, so that the rows are placed by the height it really has.
    const float innerHeight = listWindow_->getInnerSize().height;
    // Counts down from the top: the first row's centre lies 20 and half a row below it, each
    // further one ROW_PITCH lower. The sizes are captured by value, so the function does not
    // depend on init's locals.
    listWindow_->setNodePlacementCreator(
        [width, innerHeight](int i) { return Vec2(width * 0.5f, innerHeight - 20 - ROW_HEIGHT / 2 - i * ROW_PITCH); });
    listWindow_->setNodes(nodes);
    listWindow_->setup();
    if (rows_.empty()) {
        // Added to the window itself and not to the list's nodes, so a change of screen size has
        // to place it again.
        emptyNote_ = ContainerTexts::addParagraph(listWindow_, common().get("RecordsNone"), NOTE_FONT_SIZE, TextColors::INK,
                                                  Size(width - 2 * NOTE_MARGIN, WINDOW_HEIGHT / 2),
                                                  Vec2(NOTE_MARGIN, listWindow_->getContentSize().height - 150));
    }

    setWindow(listWindow_);
    // The window's anchor is its bottom middle, so it starts just above the screen and slides down
    // to its rest.
    listWindow_->setPosition(Vec2(getContentSize().width * 0.5f, getContentSize().height));
    showScreen(getRestPosition());
    // Row by row, in reading order: race, watch, export.
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        const RunListing::Record record = records_[i];
        const int id = record.level->getId();
        if (CommonButton* race = rows_[i]->getButton(RecordRow::RACE)) {
            race->addClickEventListener([this, id](engine::Widget*) {
                // The action is copied into the closure, which runs after the layer has been
                // removed and must not reach for actions_. When no action was given, the button
                // just closes the screen.
                leaveFor([race = actions_.race, id] {
                    if (race) race(id);
                });
            });
        }
        if (CommonButton* watch = rows_[i]->getButton(RecordRow::WATCH)) {
            watch->addClickEventListener([this, id, replay = record.replay](engine::Widget*) {
                // The replay travels by value for the same reason.
                leaveFor([watch = actions_.watch, id, replay] {
                    if (watch) watch(id, replay);
                });
            });
        }
        if (CommonButton* exporting = rows_[i]->getButton(RecordRow::EXPORT)) {
            exporting->addClickEventListener([this, record](engine::Widget*) {
                InformationWindow* note = InformationWindow::create();
                // The export runs only to fill the note, so without a note no file is written.
                if (!note) return;
                note->setText(exportRun(record));
                addChild(note, 1);
            });
        }
        for (int action = RecordRow::RACE; action <= RecordRow::EXPORT; ++action) {
            if (CommonButton* button = rows_[i]->getButton(static_cast<RecordRow::Action>(action))) getFocus()->addWidget(button);
        }
    }
    return true;
}

// Finds the folder, then writes the run, and turns a failure of either step into the same message
// with that step's error. The text on success names what the write gave back.
std::string RecordsLayer::exportRun(const RunListing::Record& record) {
    const engine::Result<std::string> folder = RunExport::exportsFolder();
    if (!folder) return common().format("RecordsExportFailed", folder.error());
    const engine::Result<std::string> written = RunExport::write(RunListing::runFileOf(*pack_, record), *folder);
    if (!written) return common().format("RecordsExportFailed", written.error());
    return common().format("RecordsExported", *written);
}

// `then` is called unchecked, so it must not be empty; the listeners pass wrappers that test the
// action themselves.
void RecordsLayer::leaveFor(std::function<void()> then) {
    // The screen goes first: what follows may replace the menu under it.
    hideScreen([this, then = std::move(then)] {
        // The screen and this function go with it.
        const std::function<void()> next = then;
        // From here on no member may be touched, only the local copy.
        removeFromParent();
        next();
    });
}

Vec2 RecordsLayer::getRestPosition() const {
    // Worked out from the layer's current size at each call, by the same rule that sized the
    // window.
    return ListScreenLayout::forScreen(getContentSize(), Size(WINDOW_WIDTH, WINDOW_HEIGHT)).restPosition;
}

// Goes through the overload with a callback, so that the screen is removed after its slide out and
// not at once.
void RecordsLayer::hideScreen() {
    hideScreen([this] { removeFromParent(); });
}

void RecordsLayer::onVisibleSizeChanged(const Size& visibleSize) {
    TypicalAbstractWindowLayer::onVisibleSizeChanged(visibleSize);
    // A window already sliding out is resized but not moved, so it does not jump back to its rest.
    ListScreenLayout::fit(*listWindow_, visibleSize, Size(WINDOW_WIDTH, WINDOW_HEIGHT), isHiding());
    // The note hangs 150 under the window's top, and the fit above may have changed the height.
    if (emptyNote_) emptyNote_->setPosition(Vec2(NOTE_MARGIN, listWindow_->getContentSize().height - 150));
}

}  // namespace Tavrino
