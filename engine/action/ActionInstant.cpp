#include "engine/action/ActionInstant.h"

namespace engine {

void ActionInstant::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    done_ = false;
}

void ActionInstant::step(float) {
    // Marked first: the work may start this same action again, and that new run has not
    // happened yet.
    done_ = true;
    update(1);
}

CallFunc* CallFunc::create(std::function<void()> function) {
    return autoreleased(new CallFunc(std::move(function)));
}

void CallFunc::update(float) {
    if (function_) function_();
}

CallFunc* CallFunc::clone() const { return withTagOf(create(function_)); }

}  // namespace engine
