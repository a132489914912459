/*
 * Turns a window's name into a window over a scene. createWindow picks the class for the name,
 * open adds the result to the scene, and createLaunchers builds a panel whose buttons call open
 * with their own names. The names in WINDOWS and the texts in LAUNCHER_KEYS are matched by index
 * alone, so a new window needs an entry at the same place in both, as well as a branch in
 * createWindow. The list window has no ready class to show, so a sample screen with numbered cells
 * is defined here.
 */
#include "host/WindowGallery.h"

#include <algorithm>
#include <iterator>
#include <vector>

#include "engine/base/Director.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "services/I18N.h"
#include "shell/ui/AbstractListWindow.h"
#include "shell/ui/CommonButton.h"
#include "shell/ui/ConfirmationWindow.h"
#include "shell/ui/CreditsLayer.h"
#include "shell/ui/FocusRing.h"
#include "shell/ui/InformationWindow.h"
#include "shell/ui/PreferencesLayer.h"
#include "shell/ui/SynchronizationLayer.h"
#include "shell/ui/TTUSizing.h"
#include "shell/ui/TypicalAbstractWindowLayer.h"
#include "shell/ui/UIElementContainer.h"

namespace Tavrino {

using engine::Size;
using engine::Vec2;

namespace {

const Loc::I18NBundle& texts() { return Loc::I18N::getInstance()[Loc::I18N::COMMON]; }

/// A secondary screen with a list window of cells, as the store and the achievements show.
class SampleListScreen : public TypicalAbstractWindowLayer {
public:
    static constexpr int CELLS = 8;
    static constexpr float CELL_HEIGHT = 110;
    // The cell's height and a gap of 10 to the next one.
    static constexpr float CELL_STEP = 120;

    static SampleListScreen* create() { return engine::createNode<SampleListScreen>(); }

    // The window receives its cells and their placement before setup() is called, and is shown
    // only once it has been handed to the base class by setWindow.
    bool init() override {
        if (!TypicalAbstractWindowLayer::init()) return false;
        const float k = TTU::getInterfaceScale();
        AbstractListWindow* window = AbstractListWindow::create();
        if (!window) return false;
        window->setContentSize(Size(510, 600));
        window->setScale(k);
        window->setHeader(texts().get("Achievements"));
        // 8 * 120 = 960, more than the window's height of 600, so the list is longer than what
        // shows at once.
        const float innerHeight = CELLS * CELL_STEP;
        window->setInnerSize(Size(500, innerHeight));

        const char* icons[] = {"graphics/common/cup.png", "graphics/common/coin-ui.png", "graphics/common/key-ui.png",
                               "graphics/common/bubble-ui.png"};
        std::vector<engine::Node*> cells;
        for (int i = 0; i < CELLS; ++i) {
            // Cells 0, 3 and 6 get the yellow border; the same test is passed again as a flag
            // below.
            const auto type = i % 3 == 0 ? UIElementContainer::ContainerType::BORDER_YELLOW
                                         : UIElementContainer::ContainerType::BORDER;
            UIElementContainer* cell = UIElementContainer::createContainer(
                Size(480, CELL_HEIGHT), 1.5f * k, type, engine::ImageView::create(icons[i % std::size(icons)]), 70,
                i % 3 == 0, true);
            // A cell that could not be made is left out of the focus and the list alike; the later
            // captions keep their numbers.
            if (!cell) continue;
            // Sizes and offsets inside a cell are multiplied by its scale factor: at 1.5 the font
            // is 39 and the caption starts at x 210. The captions count from 1.
            engine::Text* caption = engine::Text::create(texts().format("LevelNum", std::to_string(i + 1)),
                                                         CommonButton::FONT_FILE, 26 * cell->getScaleFactor());
            caption->setTextColor(engine::Color4B(91, 91, 91, 255));
            caption->setAnchorPoint(Vec2(0, 0.5f));
            caption->setPosition(Vec2(140 * cell->getScaleFactor(), cell->getContentSize().height / 2));
            cell->addChild(caption);
            getFocus()->addWidget(cell);
            cells.push_back(cell);
        }
        window->setNodes(cells);
        // Gives the centre of cell i, counted down from the top of the inner area: cell 0 is at y
        // 900, cell 1 at 780 and cell 7 at 60, half a step from the bottom. innerHeight is
        // captured by value because the function is kept after init returns.
        window->setNodePlacementCreator(
            [innerHeight](int i) { return Vec2(250, innerHeight - CELL_STEP / 2 - CELL_STEP * i); });
        window->setup();
        setWindow(window);
        showScreen();
        return true;
    }

    // Hands the removal of this node to the base's overload that takes a callback. The using line
    // below keeps that overload visible, which this override would otherwise hide.
    void hideScreen() override {
        TypicalAbstractWindowLayer::hideScreen([this] { removeFromParent(); });
    }
    using TypicalAbstractWindowLayer::hideScreen;
};

// Null for an unknown name and also when the window itself could not be made; the caller cannot
// tell the two apart.
engine::Node* createWindow(const std::string& name) {
    if (name == "preferences") return PreferencesLayer::create();
    if (name == "credits") return CreditsLayer::create();
    if (name == "synchronization") return SynchronizationLayer::create();
    if (name == "list") return SampleListScreen::create();
    if (name == "confirmation") {
        ConfirmationWindow* dialog = ConfirmationWindow::create();
        // The inner format turns the amount into a price text, which the outer one puts into the
        // question.
        if (dialog) dialog->setText(texts().format("BuyZaziConfirmation", texts().format("ZaziFormat", 25000)));
        return dialog;
    }
    if (name == "information") {
        InformationWindow* dialog = InformationWindow::create();
        if (dialog) dialog->setText(texts().get("Congratulations"));
        return dialog;
    }
    return nullptr;
}

/// Two rows of three buttons at the bottom middle of the screen, drawn smaller on a narrow one.
class LauncherPanel : public engine::Node {
public:
    static constexpr int COLUMNS = 3;
    static constexpr Size BUTTON{300, 84};
    // Leaves 20 between the buttons of a row and 16 between the rows; the whole panel is 960 by
    // 200.
    static constexpr Size CELL{320, 100};

    bool init() override {
        if (!Node::init()) return false;
        setContentSize(Size(COLUMNS * CELL.width, 2 * CELL.height));
        setAnchorPoint(Vec2(0.5f, 0));
        // Comes after setContentSize, as the scale is worked out by dividing by the content width.
        onVisibleSizeChanged(engine::Director::getInstance().getVisibleSize());
        return true;
    }
    // Keeps a margin of 20 on each side and never enlarges: a width of 1000 or more gives scale 1,
    // a width of 760 gives 0.75. With the anchor at the bottom centre the panel stays centred, 10
    // above the lower edge, at every scale.
    void onVisibleSizeChanged(const Size& visible) override {
        setScale(std::min(1.0f, (visible.width - 40) / getContentSize().width));
        setPosition(Vec2(visible.width / 2, 10));
    }
};

/// The common text each window's button shows.
const char* const LAUNCHER_KEYS[] = {"Preferences", "Credits", "Synchronization", "Buy", "Ok", "Achievements"};

}  // namespace

bool WindowGallery::open(engine::Node* scene, const std::string& name) {
    engine::Node* window = createWindow(name);
    if (!window) return false;
    scene->addChild(window, 10);
    return true;
}

// The panel is returned without being added to the scene; that is left to the caller. The buttons
// keep the plain `scene` pointer, so the scene must live for as long as they can be clicked.
engine::Node* WindowGallery::createLaunchers(engine::Node* scene) {
    LauncherPanel* panel = engine::createNode<LauncherPanel>();
    if (!panel) return nullptr;
    engine::FocusNavigator* focus = FocusRing::createNavigator();
    panel->addChild(focus);
    const Size cell = LauncherPanel::CELL;
    for (int i = 0; i < static_cast<int>(std::size(WINDOWS)); ++i) {
        CommonButton* launcher = CommonButton::createButton(
            LauncherPanel::BUTTON, texts().get(LAUNCHER_KEYS[i]), 1.5f * TTU::getInterfaceScale(),
            CommonButton::Color::YELLOW, nullptr, 0, CommonButton::PreferredBound::HEIGHT, true);
        // The place of a button depends on i and not on how many were made, so a missing one
        // leaves its cell empty and the others where they belong.
        if (!launcher) continue;
        const int columns = LauncherPanel::COLUMNS;
        // The division i / columns is a whole-number one and gives the row, 0 being the upper:
        // button 0 is centred at (160, 150) and button 4 at (480, 50).
        launcher->setPosition(Vec2(cell.width * (i % columns + 0.5f), cell.height * (1.5f - i / columns)));
        const std::string name = WINDOWS[i];
        launcher->addClickEventListener([scene, name](engine::Widget*) { open(scene, name); });
        panel->addChild(launcher);
        focus->addWidget(launcher);
    }
    return panel;
}

}  // namespace Tavrino
