#pragma once

#include <cmath>
#include <limits>
#include <string>

#include "engine/scene/Node.h"

namespace Tavrino {

/// A number that counts up to its target: the score of the heads-up display and of the win
/// screen. `LabelType` is any label with `setString` (the engine's text widget, or
/// `CompositeLabel`); the counter holds the label as its child and writes plain decimal
/// integers into it.
template <typename LabelType>
class LabelCounter : public engine::Node {
public:
    /// A counter at 0 with no label, rate 1 per second and duration 0.
    static LabelCounter* create() { return engine::createNode<LabelCounter>(); }

    /// Replaces the label written into; the old one is removed from the counter.
    void setLabel(LabelType* value) {
        if (label) removeChild(label);
        label = value;
        if (label) addChild(label);
    }
    LabelType* getLabel() const { return label; }

    /// The time, in seconds, that counting from 0 to the next value takes; the next
    /// `setValue` fixes the rate from it.
    void setDuration(float seconds) {
        duration = seconds;
        rateFixed = false;
    }

    /// Counts from the value shown to v at the rate fixed by the last duration; a value below
    /// the one shown appears at once.
    void setValue(int v) {
        target = v;
        if (!rateFixed) {
            // Without a duration there is no time to count in: the value appears at once.
            rate = duration > 0 ? static_cast<float>(v) / duration : std::numeric_limits<float>::infinity();
            rateFixed = true;
        }
        scheduleUpdate();
    }

    int getTarget() const { return target; }
    /// The value shown, before rounding down.
    float getCurrent() const { return current; }
    /// Units per second.
    float getRate() const { return rate; }

    void update(float dt) override {
        if (current < target && rate > 0) {
            // Never past the target, so the last frame of a count does not show a larger
            // number than the one it settles on.
            current = std::fmin(current + rate * dt, static_cast<float>(target));
            show(static_cast<long long>(std::floor(current)));
            if (current < target) return;
        }
        current = static_cast<float>(target);
        show(target);
        unscheduleUpdate();
    }

private:
    void show(long long value) {
        if (label) label->setString(std::to_string(value));
    }

    LabelType* label = nullptr;
    int target = 0;
    float current = 0;
    float rate = 1;
    float duration = 0;
    bool rateFixed = false;
};

}  // namespace Tavrino
