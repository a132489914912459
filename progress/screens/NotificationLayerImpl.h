#pragma once

#include <deque>

#include "engine/core/RefPtr.h"
#include "progress/NotificationLayer.h"

namespace Tavrino {

/// The banner overlay: each newly got achievement gets a banner that slides down from above
/// the top edge into the band over the windows, stays 1.5 s and slides back up; banners queue and show one after another, in
/// the order the achievements were got. The layer is scaled by the interface scale, or less
/// where a banner would not fit the screen's width; the shell anchors it at (0, 0) and puts it
/// over every screen at Z_ORDER.
class NotificationLayerImpl : public NotificationLayer {
public:
    /// The overlay's z-order in the main scene, above every screen.
    static constexpr int Z_ORDER = 1000;
    static constexpr float SLIDE_SECONDS = 0.2f;
    static constexpr float SHOWN_SECONDS = 1.5f;
    /// The pause after a banner has slid out before the next slides in.
    static constexpr float GAP_SECONDS = 0.3f;
    /// A banner's real size. It is opaque: a screen's dimmer under it would grey it.
    static constexpr float BANNER_WIDTH = 495;
    static constexpr float BANNER_HEIGHT = 83;
    /// The share of the screen's width a banner may take at most.
    static constexpr float MAX_WIDTH_SHARE = 0.96f;
    /// A waiting banner's centre lies this far above the top edge; a shown one this far below,
    /// so that it stays in the band above the windows' top edges and their headers.
    static constexpr float HIDDEN_RISE = 150;
    static constexpr float SHOWN_DROP = 50;

    static NotificationLayerImpl* create();
    bool init() override;

    /// Queues a banner for the achievement; it shows at once when no other banner is queued.
    void notifyAboutAchievement(Achievement* achievement) override;
    /// Adds the banner and runs its slide in, stay and slide out; then the next one queued.
    void showNotification(engine::Node* banner);

    /// The banners waiting or on screen, oldest (the one showing) first.
    const std::deque<engine::RefPtr<engine::Node>>& getQueue() const { return queue_; }
    /// The node the banners move in: it sits at the middle of the top edge, so a banner's
    /// place in it is its place relative to that point.
    engine::Node* getTrack() const { return track_; }

    /// Keeps the banners at the top middle of the new screen, wherever they are in their slide.
    void onVisibleSizeChanged(const engine::Size& visibleSize) override;

private:
    void placeTrack();
    void finishFirst();

    engine::Node* track_ = nullptr;
    std::deque<engine::RefPtr<engine::Node>> queue_;
};

}  // namespace Tavrino
