#pragma once

#include "engine/action/ActionInterval.h"

namespace engine {

/// Turns the node to an angle in degrees, clockwise, the short way round, and ends on that
/// angle exactly (which may differ from the way there by whole turns).
class RotateTo final : public ActionInterval {
public:
    static RotateTo* create(float duration, float degrees);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    RotateTo* clone() const override;

private:
    RotateTo(float duration, float degrees) : ActionInterval(duration), end_(degrees) {}

    float end_;
    float start_ = 0;
    float turn_ = 0;  ///< the signed way from start to end, at most half a turn
};

/// Turns the node by an angle in degrees, clockwise for positive angles. Turns that run at
/// the same time add up, as moves do.
class RotateBy final : public ActionInterval {
public:
    static RotateBy* create(float duration, float degrees);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    RotateBy* clone() const override;

private:
    RotateBy(float duration, float degrees) : ActionInterval(duration), turn_(degrees) {}

    float turn_;
    float start_ = 0;
    float end_ = 0;
    float previous_ = 0;  ///< the rotation this action last set
};

}  // namespace engine
