/*
 * Hangs a keyboard listener on a control that filters each press first by focus, then by meaning,
 * and swallows only the presses it turns into a step.
 */
#include "shell/ui/StepKeys.h"

#include "engine/base/Director.h"
#include "engine/base/EventDispatcher.h"
#include "engine/base/EventListener.h"
#include "engine/base/KeyCode.h"
#include "engine/ui/MenuKeys.h"
#include "engine/ui/Widget.h"

namespace Tavrino {

void StepKeys::attach(engine::Widget* widget, std::function<void(int)> step) {
    auto* keys = engine::EventListenerKeyboard::create();
    keys->onKeyPressed = [widget, step = std::move(step)](engine::KeyCode key, engine::Event* event) {
        // Each attached control has its own listener, so without this check an unfocused one could
        // take the key.
        if (!widget->isFocused()) return;
        const engine::MenuKeys::Meaning meaning = engine::MenuKeys::meaningOf(key);
        const int direction = meaning == engine::MenuKeys::Meaning::LEFT    ? -1
                              : meaning == engine::MenuKeys::Meaning::RIGHT ? 1
                                                                            : 0;
        if (direction == 0) return;
        // The control is drawn over the screen's focus, so it hears the key first and keeps it.
        event->stopPropagation();
        // Comes last: the step may rebuild the whole screen, as a text size change does, and
        // replace this widget.
        step(direction);
    };
    engine::Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(keys, widget);
}

}  // namespace Tavrino
