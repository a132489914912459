#pragma once

#include <concepts>
#include <cstdint>
#include <vector>

#include "engine/action/ActionInterval.h"
#include "engine/core/RefPtr.h"

namespace engine {

/// Runs actions side by side; lasts as long as the longest, and each of the others finishes
/// on its own time. Like a sequence it only moves forwards under an ease.
class Spawn final : public ActionInterval {
public:
    /// Null actions are left out.
    static Spawn* create(const std::vector<FiniteTimeAction*>& actions);
    template <typename... Actions>
        requires(std::convertible_to<Actions, FiniteTimeAction*> && ...)
    static Spawn* create(Actions... actions) {
        return create(std::vector<FiniteTimeAction*>{actions...});
    }

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    Spawn* clone() const override;

private:
    enum class State : std::uint8_t { WAITING, RUNNING, FINISHED };

    explicit Spawn(std::vector<RefPtr<FiniteTimeAction>> parts);

    std::vector<RefPtr<FiniteTimeAction>> parts_;
    std::vector<State> states_;
};

}  // namespace engine
