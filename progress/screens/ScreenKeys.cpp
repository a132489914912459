#include "progress/screens/ScreenKeys.h"

#include <algorithm>

#include "engine/base/Director.h"
#include "engine/base/EventDispatcher.h"
#include "engine/base/EventListener.h"
#include "engine/core/RefPtr.h"
#include "engine/ui/ScrollView.h"
#include "shell/ui/TypicalAbstractWindowLayer.h"

namespace Tavrino {

namespace {

constexpr float SCROLL_SECONDS = 0.15f;

/// Scrolls the list's content to the height `innerY`, kept between the list's ends.
void scrollListTo(engine::ScrollView* list, float innerY) {
    // The inner container's y runs from (view height - content height) at the top to 0 at the end.
    const float top = std::min(0.0f, list->getContentSize().height - list->getInnerContainerSize().height);
    engine::Vec2 position = list->getInnerContainerPosition();
    position.y = std::clamp(innerY, top, 0.0f);
    list->scrollToPosition(position, SCROLL_SECONDS, true);
}

}  // namespace

void scrollListByRows(engine::ScrollView* list, float rowHeight, int rows) {
    if (list) scrollListTo(list, list->getInnerContainerPosition().y + rows * rowHeight);
}

void scrollListToShow(engine::ScrollView* list, float y) {
    if (list) scrollListTo(list, list->getContentSize().height * 0.5f - y);
}

void listenForListKeys(TypicalAbstractWindowLayer* screen, engine::ScrollView* list, float rowHeight) {
    auto* keys = engine::EventListenerKeyboard::create();
    keys->onKeyPressed = [screen, list, rowHeight](engine::KeyCode key, engine::Event*) {
        switch (key) {
            case engine::KeyCode::ESCAPE: {
                // The screen may remove itself here: it must outlive the call.
                engine::RefPtr<TypicalAbstractWindowLayer> self(screen);
                if (!screen->isHiding()) screen->hideScreen();
                break;
            }
            case engine::KeyCode::UP_ARROW:
            case engine::KeyCode::W: scrollListByRows(list, rowHeight, -1); break;
            case engine::KeyCode::DOWN_ARROW: scrollListByRows(list, rowHeight, 1); break;
            default: break;
        }
    };
    engine::Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(keys, screen);
}

}  // namespace Tavrino
