#pragma once

#include <functional>

#include "engine/scene/Layer.h"

namespace engine {
class RadialProgress;
class Text;
}  // namespace engine

namespace Tavrino {

class CommonButton;

/// The desktop's rewarded video: a card over the whole game for `DURATION` seconds, with a
/// ring and the seconds left counting down, a play tip in the player's language and a close
/// button. It keeps every touch and key from the game below while it is up. Watched to the
/// end, it tells its outcome true; closed early (button or Escape), false. Either way once,
/// and then it removes itself.
class VideoCard : public engine::Layer {
public:
    /// How long the card stays up, in seconds.
    static constexpr float DURATION = 5;
    /// Drawn over every screen of the game, the achievement banners too.
    static constexpr int Z_ORDER = 2000;
    /// The card's texts: "Title", "WatchToTheEnd", "Close" and the array "Tips".
    static constexpr const char* TEXTS = "data/i18n/videocard";

    using Outcome = std::function<void(bool watched)>;

    /// A card showing the tip of number `tipIndex` (taken modulo the tips there are).
    static VideoCard* create(Outcome outcome, int tipIndex);
    using engine::Layer::init;
    bool init(Outcome outcome, int tipIndex);

    void update(float dt) override;
    /// The card stays in the middle of the new screen, as large as fits.
    void onVisibleSizeChanged(const engine::Size& visibleSize) override;
    /// Closes the card early: the video counts as not watched.
    void closeClicked();

    float getSecondsLeft() const { return secondsLeft; }
    engine::Text* getTip() const { return tip; }
    CommonButton* getCloseButton() const { return closeButton; }

private:
    void finish(bool watched);
    /// Each part above the one below it, as tall as it is at the text size in force, and the
    /// card as tall as they need.
    void layOut();
    void placeCard(const engine::Size& visibleSize);

    Outcome outcome;
    float secondsLeft = DURATION;
    bool finished = false;
    engine::Node* card = nullptr;
    engine::Text* title = nullptr;
    engine::RadialProgress* ring = nullptr;
    engine::Text* countdown = nullptr;
    engine::Text* tip = nullptr;
    engine::Text* watch = nullptr;
    CommonButton* closeButton = nullptr;
};

}  // namespace Tavrino
