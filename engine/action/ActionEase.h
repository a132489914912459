#pragma once

#include <cassert>

#include "engine/action/ActionInterval.h"
#include "engine/action/EaseFunctions.h"
#include "engine/core/RefPtr.h"

namespace engine {

/// Runs an interval action on a bent clock: same duration, its progress passed through a
/// curve. The curves are in EaseFunctions.h.
class ActionEase : public ActionInterval {
public:
    void startWithTarget(Node* target) override;
    void stop() override;
    ActionEase* clone() const override = 0;

    ActionInterval* getInnerAction() const { return inner_.get(); }

protected:
    explicit ActionEase(ActionInterval* action);

private:
    RefPtr<ActionInterval> inner_;
};

/// An ease with a curve of its own: `EaseSineIn::create(MoveBy::create(1, {0, 40}))`.
template <float (*CURVE)(float)>
class Ease final : public ActionEase {
public:
    static Ease* create(ActionInterval* action) {
        assert(action && "easing a null action");
        return action ? autoreleased(new Ease(action)) : nullptr;
    }
    void update(float t) override { getInnerAction()->update(CURVE(t)); }
    Ease* clone() const override { return withTagOf(create(getInnerAction()->clone())); }

private:
    using ActionEase::ActionEase;
};

/// An ease whose curve takes one setting, such as the power of `EaseIn` or the period of
/// `EaseElasticOut`: `EaseIn::create(action, 3)`.
/// The default comes as a function: clang 14 takes no float template arguments yet.
template <float (*CURVE)(float, float), float (*DEFAULT_SETTING)()>
class EaseWithSetting final : public ActionEase {
public:
    static EaseWithSetting* create(ActionInterval* action, float setting = DEFAULT_SETTING()) {
        assert(action && "easing a null action");
        return action ? autoreleased(new EaseWithSetting(action, setting)) : nullptr;
    }
    void update(float t) override { getInnerAction()->update(CURVE(t, setting_)); }
    EaseWithSetting* clone() const override { return withTagOf(create(getInnerAction()->clone(), setting_)); }
    float getSetting() const { return setting_; }

private:
    EaseWithSetting(ActionInterval* action, float setting) : ActionEase(action), setting_(setting) {}

    float setting_;
};

namespace ease {
constexpr float quadraticRate() { return 2.0f; }
constexpr float elasticPeriod() { return ELASTIC_PERIOD; }
}  // namespace ease

/// The power eases; the setting is the rate, the power of t (default 2, quadratic).
using EaseIn = EaseWithSetting<ease::powerIn, ease::quadraticRate>;
using EaseOut = EaseWithSetting<ease::powerOut, ease::quadraticRate>;
using EaseInOut = EaseWithSetting<ease::powerInOut, ease::quadraticRate>;

using EaseSineIn = Ease<ease::sineIn>;
using EaseSineOut = Ease<ease::sineOut>;
using EaseSineInOut = Ease<ease::sineInOut>;

using EaseExponentialIn = Ease<ease::exponentialIn>;
using EaseExponentialOut = Ease<ease::exponentialOut>;
using EaseExponentialInOut = Ease<ease::exponentialInOut>;

using EaseBackIn = Ease<ease::backIn>;
using EaseBackOut = Ease<ease::backOut>;
using EaseBackInOut = Ease<ease::backInOut>;

/// The spring eases; the setting is the period, as a fraction of the duration.
using EaseElasticIn = EaseWithSetting<ease::elasticIn, ease::elasticPeriod>;
using EaseElasticOut = EaseWithSetting<ease::elasticOut, ease::elasticPeriod>;
using EaseElasticInOut = EaseWithSetting<ease::elasticInOut, ease::elasticPeriod>;

using EaseBounceIn = Ease<ease::bounceIn>;
using EaseBounceOut = Ease<ease::bounceOut>;
using EaseBounceInOut = Ease<ease::bounceInOut>;

}  // namespace engine
