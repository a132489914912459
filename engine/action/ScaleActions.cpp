/*
 * Interval actions that set a node's x and y scales by interpolating between values captured when
 * the action starts. ScaleTo overwrites whatever others did to the scales meanwhile, while ScaleBy
 * first works out what others added since its last update and moves its own range along.
 */
#include "engine/action/ScaleActions.h"

#include <cmath>

#include "engine/scene/Node.h"

namespace engine {

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY) {
    return autoreleased(new ScaleTo(duration, scaleX, scaleY));
}

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
}

void ScaleTo::update(float t) { target_->setScale(std::lerp(startX_, endX_, t), std::lerp(startY_, endY_, t)); }

ScaleTo* ScaleTo::clone() const { return withTagOf(create(getDuration(), endX_, endY_)); }

ScaleBy* ScaleBy::create(float duration, float factorX, float factorY) {
    return autoreleased(new ScaleBy(duration, factorX, factorY));
}

void ScaleBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startX_ = previousX_ = target->getScaleX();
    startY_ = previousY_ = target->getScaleY();
    endX_ = startX_ * factorX_;
    endY_ = startY_ * factorY_;
}

// From scale 1 with factor 2 the range is 1 to 2, and t 0.5 sets 1.5. If something else then makes
// it 1.8, the next update shifts the range to 1.3 to 2.3, so the same t keeps 1.8.
void ScaleBy::update(float t) {
    float byOthersX = target_->getScaleX() - previousX_;
    float byOthersY = target_->getScaleY() - previousY_;
    startX_ += byOthersX;
    endX_ += byOthersX;
    startY_ += byOthersY;
    endY_ += byOthersY;
    previousX_ = std::lerp(startX_, endX_, t);
    previousY_ = std::lerp(startY_, endY_, t);
    target_->setScale(previousX_, previousY_);
}

ScaleBy* ScaleBy::clone() const { return withTagOf(create(getDuration(), factorX_, factorY_)); }

}  // namespace engine
