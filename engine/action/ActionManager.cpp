/*
 * Steps actions target by target while their callbacks may change the lists. Targets and entries
 * sit in order of arrival, with an index from each node to its live target. Removal has two
 * stages: an entry is marked first, and a target with no unmarked entry is marked too and leaves
 * the index. `sweep` then erases what is marked, at once outside an update and otherwise at its
 * end, so the positions `update` is counting through stay valid.
 */
#include "engine/action/ActionManager.h"

#include <algorithm>
#include <cassert>

#include "engine/scene/Node.h"

namespace engine {

ActionManager::~ActionManager() {
    // Moved out first: a node destroyed as the actions go calls back into an empty manager.
    auto targets = std::move(targets_);
    // Lookups must find nothing while the targets are being destroyed, or they would return
    // pointers to them.
    index_.clear();
}

ActionManager::Target* ActionManager::find(const Node* node) const {
    auto found = index_.find(node);
    return found == index_.end() ? nullptr : found->second;
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    assert(action && target && "adding a null action or target");
    assert(!(action && action->getTarget()) && "the action is already running");
    // Tested again because asserts vanish when NDEBUG is defined.
    if (!action || !target || action->getTarget()) return;

    Target* entry = find(target);
    if (!entry) {
        targets_.push_back(std::make_unique<Target>());
        entry = targets_.back().get();
        entry->node = target;
        entry->paused = paused;
        index_[target] = entry;
    }
    // The entry goes in before the start, so a lookup made during `startWithTarget` already finds
    // the action. During an update it is marked fresh, since the loop there also reaches entries
    // appended behind it.
    entry->actions.push_back({action, false, updating_});
    action->startWithTarget(target);
}

template <typename Matches>
void ActionManager::removeWhere(Target& target, Matches matches, bool firstOnly) {
    // Keeps the actions alive past the sweep. The sweep may destroy `target` itself, so only this
    // list is used afterwards, and `stop` runs last, when the lists can be changed again.
    std::vector<RefPtr<Action>> stopped;
    for (Running& running : target.actions) {
        if (running.removed || !matches(*running.action)) continue;
        running.removed = true;
        stopped.push_back(running.action);
        if (firstOnly) break;
    }
    if (stopped.empty()) return;
    retireIfEmpty(target);
    if (!updating_) sweep();
    for (auto& action : stopped) action->stop();
}

// Once out of the index, the node counts as having no actions. One added later in the same update
// gets a new target at the end of the order, with its own paused state.
void ActionManager::retireIfEmpty(Target& target) {
    bool empty = std::all_of(target.actions.begin(), target.actions.end(),
                             [](const Running& running) { return running.removed; });
    if (!empty || target.removed) return;
    target.removed = true;
    index_.erase(target.node);
}

void ActionManager::removeAction(Action* action) {
    if (!action) return;
    // An action without a target finds no entry, because a null node is never indexed.
    Target* target = find(action->getTarget());
    if (target) removeWhere(*target, [action](const Action& a) { return &a == action; }, true);
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    if (Target* entry = find(target)) removeWhere(*entry, [tag](const Action& a) { return a.getTag() == tag; }, true);
}

void ActionManager::removeAllActionsByTag(int tag, Node* target) {
    if (Target* entry = find(target)) removeWhere(*entry, [tag](const Action& a) { return a.getTag() == tag; }, false);
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    if (Target* entry = find(target)) removeWhere(*entry, [](const Action&) { return true; }, false);
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    if (const Target* entry = find(target)) {
        for (const Running& running : entry->actions) {
            if (!running.removed && running.action->getTag() == tag) return running.action.get();
        }
    }
    return nullptr;
}

std::size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    const Target* entry = find(target);
    if (!entry) return 0;
    return static_cast<std::size_t>(std::count_if(entry->actions.begin(), entry->actions.end(),
                                                  [](const Running& running) { return !running.removed; }));
}

void ActionManager::pauseTarget(Node* target) {
    if (Target* entry = find(target)) entry->paused = true;
}

void ActionManager::resumeTarget(Node* target) {
    if (Target* entry = find(target)) entry->paused = false;
}

void ActionManager::update(float dt) {
    assert(!updating_ && "action manager updated from inside its own update");
    updating_ = true;
    // Indices rather than iterators: callbacks may add targets and actions as we go. Targets
    // are never destroyed before the sweep, so the pointers stay good.
    for (std::size_t i = 0; i < targets_.size(); ++i) {
        Target* target = targets_[i].get();
        if (target->removed || target->paused) continue;
        // A callback may release the last other reference to the node; it must outlive the
        // steps of its own actions.
        RefPtr<Node> keepAlive(target->node);
        for (std::size_t j = 0; j < target->actions.size(); ++j) {
            // Checked before each action: a step may pause the target or remove its last action,
            // and that ends its turn for this frame.
            if (target->removed || target->paused) break;
            if (target->actions[j].removed || target->actions[j].fresh) continue;
            RefPtr<Action> action = target->actions[j].action;
            action->step(dt);
            // Reached through the index again, because the step may have made the vector grow and
            // move. If the step removed this entry, `stop` has already been called, and the same
            // action may even be running again in a new entry.
            if (target->actions[j].removed || !action->isDone()) continue;
            // Marked before `stop`, so an attempt to remove the action from inside `stop` skips
            // this entry.
            target->actions[j].removed = true;
            retireIfEmpty(*target);
            action->stop();
        }
    }
    updating_ = false;
    sweep();
}

void ActionManager::sweep() {
    std::vector<RefPtr<Action>> released;
    std::vector<std::unique_ptr<Target>> retired;
    for (auto& target : targets_) {
        for (Running& running : target->actions) {
            if (running.removed) released.push_back(std::move(running.action));
            running.fresh = false;
        }
        std::erase_if(target->actions, [](const Running& running) { return running.removed; });
        if (target->removed) retired.push_back(std::move(target));
    }
    // Retired targets were moved out above and left null pointers in the list.
    std::erase(targets_, nullptr);
}

}  // namespace engine
