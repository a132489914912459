#pragma once

#include "engine/action/ActionInterval.h"

namespace engine {

/// Scales the node to the given x and y scales, ending on them exactly.
class ScaleTo final : public ActionInterval {
public:
    static ScaleTo* create(float duration, float scale) { return create(duration, scale, scale); }
    static ScaleTo* create(float duration, float scaleX, float scaleY);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    ScaleTo* clone() const override;

private:
    ScaleTo(float duration, float scaleX, float scaleY) : ActionInterval(duration), endX_(scaleX), endY_(scaleY) {}

    float startX_ = 1, startY_ = 1;
    float endX_, endY_;
};

/// Multiplies the node's scales by the given factors over the duration, from their values at
/// the start. Scale changes that run at the same time add up, as moves do.
class ScaleBy final : public ActionInterval {
public:
    static ScaleBy* create(float duration, float factor) { return create(duration, factor, factor); }
    static ScaleBy* create(float duration, float factorX, float factorY);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    ScaleBy* clone() const override;

private:
    ScaleBy(float duration, float factorX, float factorY)
        : ActionInterval(duration), factorX_(factorX), factorY_(factorY) {}

    float factorX_, factorY_;
    float startX_ = 1, startY_ = 1;
    float endX_ = 1, endY_ = 1;
    float previousX_ = 1, previousY_ = 1;  ///< the scales this action last set
};

}  // namespace engine
