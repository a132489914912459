#pragma once

#include <cstddef>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/action/Action.h"
#include "engine/core/RefPtr.h"

namespace engine {

class Node;

/// Runs the actions of every node: steps them each frame, stops and drops the finished ones.
/// It retains its actions but not its targets, so a node's destructor must remove the node's
/// actions (Node's does); while a target's actions step, the manager holds a reference to it.
///
/// Order is fixed: targets in the order their first action came in, each target's actions
/// in the order they were added. Callbacks run by the actions may change anything here:
/// stop their own action or others, start new ones (first stepped in the next update),
/// pause targets, remove or release nodes.
class ActionManager {
public:
    ActionManager() = default;
    ~ActionManager();
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;

    /// Retains `action` and starts it on `target`. `paused` is the target's state when it has
    /// no actions yet; a target with actions keeps its state. An action already running (on
    /// any node, or inside another action) is refused.
    void addAction(Action* action, Node* target, bool paused);
    /// Stops the action and drops it; nothing happens if it is not running here.
    void removeAction(Action* action);
    /// Removes the target's first action with this tag.
    void removeActionByTag(int tag, Node* target);
    void removeAllActionsByTag(int tag, Node* target);
    void removeAllActionsFromTarget(Node* target);

    /// The target's first running action with this tag, or null.
    Action* getActionByTag(int tag, const Node* target) const;
    /// Counts the paused ones and those that have not had their first step yet.
    std::size_t getNumberOfRunningActionsInTarget(const Node* target) const;

    void pauseTarget(Node* target);
    void resumeTarget(Node* target);

    /// Steps every action of every unpaused target by `dt` seconds.
    void update(float dt);

private:
    struct Running {
        RefPtr<Action> action;
        bool removed = false;  ///< stopped; dropped at the end of the update
        bool fresh = false;    ///< added during the update, so first stepped in the next
    };
    struct Target {
        Node* node = nullptr;
        std::vector<Running> actions;
        bool paused = false;
        bool removed = false;  ///< no actions left; dropped at the end of the update
    };

    Target* find(const Node* node) const;
    /// Stops and removes the target's live actions that match `matches`, or only the first.
    template <typename Matches>
    void removeWhere(Target& target, Matches matches, bool firstOnly);
    /// Marks the removed actions' target removed once it has none left.
    void retireIfEmpty(Target& target);
    /// Drops everything marked removed. The references are let go last, once the lists are
    /// whole again: letting go of an action may destroy a node, whose destructor calls back.
    void sweep();

    std::vector<std::unique_ptr<Target>> targets_;
    std::unordered_map<const Node*, Target*> index_;  ///< live targets only
    bool updating_ = false;
};

}  // namespace engine
