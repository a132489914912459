#pragma once

#include <cstddef>
#include <concepts>
#include <vector>

#include "engine/action/ActionInterval.h"
#include "engine/core/RefPtr.h"

namespace engine {

/// Runs actions one after the other; lasts as long as all of them together. Each part starts
/// when its turn comes, from the node's state at that moment, and parts whose time falls
/// within one frame all run in that frame, in order. A sequence only moves forwards: an ease
/// that swings back does not undo finished parts.
class Sequence final : public ActionInterval {
public:
    /// Null actions are left out.
    static Sequence* create(const std::vector<FiniteTimeAction*>& actions);
    template <typename... Actions>
        requires(std::convertible_to<Actions, FiniteTimeAction*> && ...)
    static Sequence* create(Actions... actions) {
        return create(std::vector<FiniteTimeAction*>{actions...});
    }

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    Sequence* clone() const override;

private:
    explicit Sequence(std::vector<RefPtr<FiniteTimeAction>> parts);

    std::vector<RefPtr<FiniteTimeAction>> parts_;
    std::vector<double> ends_;  ///< when each part ends, in seconds from the start
    std::size_t current_ = 0;   ///< the first part not yet finished
    bool currentStarted_ = false;
};

}  // namespace engine
