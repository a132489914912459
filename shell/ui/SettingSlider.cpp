#include "shell/ui/SettingSlider.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/scene/ColorLayer.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/ui/Text.h"
#include "services/I18N.h"
#include "services/Setting.h"
#include "services/Settings.h"
#include "shell/ui/CommonButton.h"
#include "shell/ui/StepKeys.h"
#include "shell/ui/TTUSizing.h"

namespace Tavrino {

using engine::Size;
using engine::Vec2;

namespace {

/// The empty part of the track, dark against the light window; the filled part in the buttons'
/// orange.
const engine::Color4B TRACK_COLOR(92, 58, 32, 255);
const engine::Color4B FILLED_COLOR(236, 128, 24, 255);
/// The knob is a small orange button face: its nine-patch needs this much room, so it is drawn
/// at that size and scaled down.
const Size KNOB_FACE(60, 112);
/// Room kept between the knob at the track's end and the value.
constexpr float VALUE_GAP = 8;

}  // namespace

SettingSlider* SettingSlider::create(const Setting& setting) { return engine::createNode<SettingSlider>(setting); }

bool SettingSlider::init(const Setting& setting) {
    if (!engine::Widget::init()) return false;
    setting_ = &setting;
    ignoreContentAdaptWithSize(false);
    setContentSize(Size(WIDTH, HEIGHT));
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setTouchEnabled(true);
    setSwallowTouches(true);

    const float middle = HEIGHT / 2;
    auto* track = engine::ColorLayer::create(TRACK_COLOR, TRACK_LENGTH, TRACK_THICKNESS);
    filled_ = engine::ColorLayer::create(FILLED_COLOR, 0, TRACK_THICKNESS);
    auto* knob = engine::Scale9Sprite::create(CommonButton::ORANGE_FACE, engine::Rect(29, 29, 1, 1));
    const float fontScale = TTU::getFontScale();
    valueText_ = engine::Text::create("", CommonButton::FONT_FILE, VALUE_FONT_SIZE * fontScale);
    if (!track || !filled_ || !knob || !valueText_) return false;
    track->setPosition(Vec2(0, middle - TRACK_THICKNESS / 2));
    filled_->setPosition(track->getPosition());
    knob->setContentSize(KNOB_FACE);
    knob->setScale(KNOB_WIDTH / KNOB_FACE.width);
    knob->setAnchorPoint(Vec2(0.5f, 0.5f));
    knob_ = knob;
    valueText_->setAnchorPoint(Vec2(1, 0.5f));
    valueText_->setPosition(Vec2(WIDTH, middle));
    valueText_->setTextColor(engine::Color4B(0, 0, 0, 255));
    addChild(track);
    addChild(filled_);
    addChild(knob_);
    addChild(valueText_);

    value_ = Settings::getInstance().getNumber(setting.name);
    showValue();
    addTouchEventListener([this](engine::Widget*, engine::TouchEventType event) {
        if (event == engine::TouchEventType::BEGAN) setValue(valueAt(getTouchBeganPosition()));
        if (event == engine::TouchEventType::MOVED) setValue(valueAt(getTouchMovePosition()));
    });
    StepKeys::attach(this, [this](int direction) { step(direction); });
    return true;
}

void SettingSlider::step(int steps) { setValue(value_ + steps * setting_->step); }

int SettingSlider::valueAt(const Vec2& worldPoint) const {
    const float share = std::clamp(convertToNodeSpace(worldPoint).x / TRACK_LENGTH, 0.0f, 1.0f);
    const int steps = (setting_->maximum - setting_->minimum) / setting_->step;
    return setting_->minimum + static_cast<int>(std::lround(share * static_cast<float>(steps))) * setting_->step;
}

void SettingSlider::setValue(int value) {
    value = std::clamp(value, setting_->minimum, setting_->maximum);
    if (value == value_) return;
    value_ = value;
    // Checked against the same range: it cannot be refused.
    static_cast<void>(Settings::getInstance().setValue(*setting_, std::to_string(value)));
    showValue();
}

void SettingSlider::showValue() {
    const float range = static_cast<float>(setting_->maximum - setting_->minimum);
    const float share = range > 0 ? static_cast<float>(value_ - setting_->minimum) / range : 0;
    filled_->setContentSize(Size(TRACK_LENGTH * share, TRACK_THICKNESS));
    knob_->setPosition(Vec2(TRACK_LENGTH * share, HEIGHT / 2));
    valueText_->setString(Loc::I18N::getInstance()[Loc::I18N::COMMON].format(setting_->valueKeys.front(), value_));
    // A large text size would reach under the knob: the value is drawn smaller, clear of it.
    const float fontScale = TTU::getFontScale();
    const float room = WIDTH - TRACK_LENGTH - KNOB_WIDTH / 2 - VALUE_GAP;
    const float width = valueText_->getContentSize().width / fontScale;
    valueText_->setScale((width > room ? room / width : 1.0f) / fontScale);
}

}  // namespace Tavrino
