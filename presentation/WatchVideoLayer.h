#pragma once

#include "engine/scene/Layer.h"
#include "services/RewardedVideoListener.h"

namespace engine {
class Button;
class RadialProgress;
class Scale9Sprite;
class Sprite;
class Text;
}  // namespace engine

namespace Tavrino {

class CommonBackground;
class PlatformDelegate;

/// The second-chance offer after the last life is lost: on a dark card over the level, the
/// offer's title, a film to tap for a rewarded video inside a ring that empties in
/// `DECISION_SECONDS`, and the explanation; below it, a link to decline. An offer left alone
/// that long counts as declined. It tells its listener the outcome once, on the frame after it
/// is known: two lives for a watched video, nothing for a declined or timed-out one. A video
/// that fails after the film was tapped is said so on the card for `FAILURE_SECONDS` first.
/// While it exists it is the platform's rewarded-video listener, and it stops being one when
/// it goes, so a late answer never reaches it.
class WatchVideoLayer : public engine::Layer, public RewardedVideoListener {
public:
    /// Hears how the offer ended; the game screen.
    class RewardObtainListener {
    public:
        virtual ~RewardObtainListener() = default;
        /// The video was watched: play on with this many lives.
        virtual void rewardObtained(int lives) = 0;
        /// No video was watched.
        virtual void rewardFailedToObtain() = 0;
    };

    /// Seconds the player has to choose.
    static constexpr float DECISION_SECONDS = 3;
    /// Lives a watched video gives.
    static constexpr int REWARD_LIVES = 2;
    /// How long the card says that the video failed before the offer ends.
    static constexpr float FAILURE_SECONDS = 2.5f;
    static constexpr const char* RING_KEY = "t";
    static constexpr const char* TIMEOUT_KEY = "d";

    /// A ready offer, listening to the game's platform.
    static WatchVideoLayer* create();
    /// A ready offer listening to `platform` (tests); not owned, it must outlive the offer.
    static WatchVideoLayer* create(PlatformDelegate& platform);
    using engine::Layer::init;
    bool init(PlatformDelegate& platform);
    ~WatchVideoLayer() override;

    void setListener(RewardObtainListener* value) { listener = value; }
    /// The offer is laid out again for the new screen; its time goes on.
    void onVisibleSizeChanged(const engine::Size& visibleSize) override;

    /// The film: asks the platform for the video; the offer then waits for its answer only.
    void filmClicked();
    /// The decline link, and the end of the time to choose.
    void declineClicked();

    void rewardedVideoError() override;
    void rewardedVideoSuccess() override;
    void hasRewardedVideo(bool) override {}

    engine::Button* getFilmButton() const { return filmButton; }
    engine::Button* getDeclineButton() const { return declineButton; }
    engine::RadialProgress* getRing() const { return ring; }
    engine::Scale9Sprite* getCard() const { return card; }
    engine::Text* getTitle() const { return title; }
    engine::Text* getExplanation() const { return explanation; }
    bool isVideoRequested() const { return videoRequested; }

private:
    /// Tells the listener on the next frame, once for the whole offer.
    void tell(bool watched);
    /// The video asked for did not play: the card says so, then the offer ends.
    void sayVideoFailed();
    void layOut(const engine::Size& visibleSize);

    PlatformDelegate* platform = nullptr;
    RewardObtainListener* listener = nullptr;
    CommonBackground* dimmer = nullptr;
    engine::Scale9Sprite* card = nullptr;
    engine::Button* filmButton = nullptr;
    engine::Button* declineButton = nullptr;
    engine::RadialProgress* ring = nullptr;
    engine::Text* title = nullptr;
    engine::Text* explanation = nullptr;
    engine::Text* declineText = nullptr;
    engine::Sprite* declineArrow = nullptr;
    bool videoRequested = false;
    bool outcomeKnown = false;
    bool videoFailed = false;
};

}  // namespace Tavrino
