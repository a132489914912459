/*
 * Builds the achievements screen as a scrolling window with a row for each achievement, which
 * slides in from the top edge of the screen. init() gives the window its inner size, placement
 * rule and rows before the window's own setup(), then places it at its starting point before
 * showScreen() moves it to rest. A later change of the visible size refits the same window and
 * moves the corner button with it.
 */
#include "progress/screens/AchievementsLayer.h"

#include "engine/ui/Button.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/ScrollView.h"
#include "progress/Achievement.h"
#include "progress/HistoryListener.h"
#include "progress/screens/AchievementUIElementContainer.h"
#include "progress/screens/ContainerTexts.h"
#include "progress/screens/ListScreenLayout.h"
#include "services/I18N.h"
#include "services/PlatformDepended.h"
#include "shell/ui/AbstractListWindow.h"
#include "shell/ui/TTUSizing.h"
#include "simulation/TTU.h"

namespace Tavrino {

using engine::Size;
using engine::Vec2;

AchievementsLayer* AchievementsLayer::create() { return engine::createNode<AchievementsLayer>(); }

bool AchievementsLayer::init() {
    if (!TypicalAbstractWindowLayer::init()) return false;
    const float k = TTU::getInterfaceScale();
    listWindow_ = ListScreenLayout::makeWindow(getContentSize(), Size(WINDOW_WIDTH, WINDOW_HEIGHT), ContainerTexts::localized(Loc::I18N::COMMON, "Achievements"));
    if (!listWindow_) return false;

    std::vector<engine::Node*> nodes;
    for (Achievement* achievement : HistoryListener::getInstance().getAchievements()) {
        AchievementUIElementContainer* row =
            AchievementUIElementContainer::createContainer(Size(ROW_WIDTH, ROW_HEIGHT), k * 1.5f, achievement);
        // A row that could not be made is skipped in both lists, so the remaining rows close up
        // without a gap.
        if (!row) continue;
        rows_.push_back(row);
        nodes.push_back(row);
    }
    const float width = listWindow_->getContentSize().width;
    // Three rows give 3 * 150 + 50 = 500. The first centre lies 85 below the top, at 415, which
    // leaves 20 above a row 130 high; the last lies at 115, which leaves 50 below it.
    listWindow_->setInnerSize(Size(width, rows_.size() * ROW_PITCH + 50));
    // Read back from the window, so the rows hang from the top of the height it really has.
    const float innerHeight = listWindow_->getInnerSize().height;
    listWindow_->setNodePlacementCreator(
        [width, innerHeight](int i) { return Vec2(width * 0.5f, innerHeight - 85 - i * ROW_PITCH); });
    listWindow_->setNodes(nodes);
    listWindow_->setup();

    PlatformDepended& platform = PlatformDepended::getInstance();
    if (platform.hasPlatformAchievementUI()) {
        platformButton_ = engine::Button::create(CUP_IMAGE);
        if (platformButton_) {
            TTU::setProportionalHeight(platformButton_, 40);
            platformButton_->setAnchorPoint(Vec2(0.5f, 0.5f));
            platformButton_->setPosition(Vec2(width - 70, listWindow_->getContentSize().height - 60));
            platformButton_->addClickEventListener(
                [](engine::Widget*) { PlatformDepended::getInstance().showPlatformAchievementUI(); });
            listWindow_->addChild(platformButton_);
        }
    }

    setWindow(listWindow_);
    // It comes down from just above the screen, not from far above.
    listWindow_->setPosition(Vec2(getContentSize().width * 0.5f, getContentSize().height));
    showScreen(getRestPosition());
    // The rows take the keyboard's focus one by one, which scrolls the list; the cup comes last.
    for (AchievementUIElementContainer* row : rows_) getFocus()->addWidget(row);
    if (platformButton_) getFocus()->addWidget(platformButton_);
    return true;
}

// Worked out anew from the layer's present size on each call, so it is not tied to the size at
// init().
Vec2 AchievementsLayer::getRestPosition() const {
    return ListScreenLayout::forScreen(getContentSize(), Size(WINDOW_WIDTH, WINDOW_HEIGHT)).restPosition;
}

void AchievementsLayer::hideScreen() {
    // The removal goes as a callback to the base's overload, which the using declaration in the
    // header keeps visible beside this one.
    hideScreen([this] { removeFromParent(); });
}

void AchievementsLayer::onVisibleSizeChanged(const Size& visibleSize) {
    TypicalAbstractWindowLayer::onVisibleSizeChanged(visibleSize);
    const ListScreenLayout layout = ListScreenLayout::fit(*listWindow_, visibleSize, Size(WINDOW_WIDTH, WINDOW_HEIGHT), isHiding());
    // The offsets of 70 and 60 from the top right corner must match those in init(), or the button
    // would jump on the first resize.
    if (platformButton_) platformButton_->setPosition(Vec2(layout.windowSize.width - 70, layout.windowSize.height - 60));
}

}  // namespace Tavrino
