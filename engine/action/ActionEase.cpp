/*
 * Starts and stops the wrapped action together with the ease, which takes over that action's
 * duration as its own.
 */
#include "engine/action/ActionEase.h"

namespace engine {

ActionEase::ActionEase(ActionInterval* action) : ActionInterval(action->getDuration()), inner_(action) {}

void ActionEase::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    inner_->startWithTarget(target);
}

void ActionEase::stop() {
    inner_->stop();
    ActionInterval::stop();
}

}  // namespace engine
