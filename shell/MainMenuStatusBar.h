#pragma once

#include <functional>

#include "engine/scene/Layer.h"

namespace engine {
class Widget;
}  // namespace engine

namespace Tavrino {

class CompositeLabel;

/// The main menu's row of money and keys: the coin and the money count, the key and the key
/// count. Keys are not sold, so there is no plus sign: the key and its count tell what keys
/// are for.
///
/// A plain layer scaled by the interface scale k, so its content is laid out in the units of
/// a 720-unit-high screen; the menu places and slides it.
class MainMenuStatusBar : public engine::Layer {
public:
    /// Centres of the coin and the key, left ends of their counts; the counts sit a little
    /// above the icons' centre line for the font's optical centre.
    static constexpr float COIN_X = 180;
    static constexpr float MONEY_X = 225;
    static constexpr float KEY_X = 480;
    static constexpr float KEY_COUNT_X = 525;
    static constexpr float COUNT_RAISE = 5;
    static constexpr float ICON_HEIGHT = 60;
    /// The invisible area over the key count that takes its taps.
    static constexpr float KEY_AREA_WIDTH = 150;
    /// The counts' font size before the font scale.
    static constexpr float COUNT_FONT_SIZE = 40;
    static constexpr const char* FONT_FILE = "fonts/Neris-Black.otf";

    /// The row with the stored money and keys; `keyShift` moves the key and its count along the
    /// bar. `onKeyTapped` is called for a tap on the key or its count.
    static MainMenuStatusBar* create(float keyShift, std::function<void()> onKeyTapped);
    bool init(float keyShift, std::function<void()> onKeyTapped);
    using engine::Layer::init;

    /// Shows the stored money and keys, touching only a count that changed.
    void showAmounts();

    CompositeLabel* getMoneyLabel() const { return moneyLabel_; }
    CompositeLabel* getKeyLabel() const { return keyLabel_; }
    /// The invisible area over the key count.
    engine::Widget* getKeyArea() const { return keyArea_; }

private:
    std::function<void()> onKeyTapped_;
    CompositeLabel* moneyLabel_ = nullptr;
    CompositeLabel* keyLabel_ = nullptr;
    engine::Widget* keyArea_ = nullptr;
};

}  // namespace Tavrino
