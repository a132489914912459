#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/RefPtr.h"
#include "engine/scene/Layer.h"
#include "game_screen/GameGraphLayer.h"
#include "progress/PackInfo.h"
#include "services/LanguageNotice.h"
#include "services/SynchronizationListener.h"
#include "simulation/Replay.h"

namespace engine {
class Button;
class FocusNavigator;
class Widget;
}  // namespace engine

namespace Tavrino {

class LevelStrip;
class MainMenuStatusBar;
struct MainMenuLayout;
class StatusScreen;

/// The main menu: the level strip of a pack (tiles on ropes, stars under the passed ones),
/// the buttons to the store, records, the player's own levels, achievements, preferences and
/// synchronisation across the top, and the player's money and keys. Lives in the root layer
/// for the whole run and follows every change of the stored money within a frame.
///
/// Sizes are design units; the bars and the strip are scaled by the interface scale k, so
/// they are laid out in the units of a 720-unit-high screen, where a MainMenuLayout for the
/// window's shape places them.
class MainMenuLayer : public engine::Layer, public SynchronizationListener {
public:
    /// Local z-orders of the menu's own layers: the buttons bar and the skin store, the money
    /// and keys, and the screens that cover the whole menu, which stay over the money and keys
    /// when the bars are built again under them (a resize, a new language or text size).
    static constexpr int UI_FOREGROUND = 1;
    static constexpr int STATUS_BAR_Z = 4;
    static constexpr int STATUS_FOREGROUND = 5;

    /// The rows of both bars lie this far below the top edge, in scaled units; they slide in
    /// from as far above it.
    static constexpr float BAR_OFFSET = 60;
    /// Seconds the bars take to slide in; the strip settles after them.
    static constexpr float SLIDE_TIME = 0.2f;
    /// Seconds the loading screen shows before a chosen level is built.
    static constexpr float LOADING_DELAY = 0.001f;
    static constexpr const char* MENU_MUSIC = "audio/menu.mp3";

    /// The bars, sliding in from above; no level strip until `setPackSpec`.
    static MainMenuLayer* create();
    ~MainMenuLayer() override;
    bool init() override;

    /// Shows the pack's levels (retained) and brings the strip into place after the bars.
    void setPackSpec(PackInfo* pack);
    /// Refreshes money and keys and, when there is a strip, brings it back to the last opened
    /// level; the strip is built again only when what it shows has changed.
    void updateData();
    /// The menu's track, looped at full volume.
    virtual void playMusic();

    /// Starts the level with this id, after one frame with the loading screen.
    void chooseLevelButtonClicked(engine::Widget* sender, int levelId);

    /// Host replies; each is handled in the next action step.
    void synchronizationSuccess() override;
    void synchronizationFailure() override;

    void update(float dt) override;
    void onVisibleSizeChanged(const engine::Size& visibleSize) override;
    void onEnter() override;
    void onExit() override;

    /// Hears every game a level chosen from any menu builds (its first and every next one),
    /// before its first frame; for the host's recorded runs. Empty by default.
    static void setGameStartedHandler(GameGraphLayer::GameStarted handler);

    /// How far the backdrop follows the strip: the share of the strip scrolled, 0 at its start,
    /// 1 at its end and 0 when the strip fits the screen.
    static float backgroundScrollFor(float innerX, float innerWidth, float viewWidth);
    /// 0 when no level is opened; the last opened level's position in strip order otherwise.
    int getLastOpenedIndex() const { return lastOpenedIndex_; }
    /// The level strip, null before `setPackSpec`.
    LevelStrip* getScroll() const { return scroll_; }
    engine::Node* getButtonsBar() const { return buttonsBar_; }
    MainMenuStatusBar* getStatusBar() const { return statusBar_; }
    /// The loading or synchronisation screen the menu waits behind, or null.
    StatusScreen* getStatusScreen() const { return statusScreen_.get(); }
    /// The synchronisation button, null without platform synchronisation.
    engine::Button* getSyncButton() const { return syncButton_; }
    engine::Button* getStoreButton() const { return storeButton_; }
    engine::Button* getMyLevelsButton() const { return myLevelsButton_; }
    bool isStoreOpen() const { return storeOpen_; }
    /// The keyboard's and controller's way through the buttons and the opened tiles.
    engine::FocusNavigator* getFocus() const { return focus_; }

private:
    /// The layout for the menu's current size.
    MainMenuLayout layout() const;
    /// The strip's view: the menu, less the bars' band where the layout keeps one.
    engine::Size stripSize(const MainMenuLayout& place) const;
    /// Builds the buttons bar and the status bar (again), sliding in from above or in place.
    void createBars(bool slideIn);
    /// The bars and the strip built again in place, for a new size or a new language.
    void rebuildInPlace();
    /// Builds the strip of the pack's levels at the menu's size and adds it to the menu.
    void createScroll();
    /// With `delayed`, after the bars' slide-in; the strip then takes its place.
    void transformScroll(bool delayed);
    void finishScroll();
    /// Shows the text of the common bundle's `key` over the menu, taking every touch.
    void showStatus(const char* key, bool immediately);
    /// Removes the status screen if the menu still shows one; harmless when a tap has
    /// removed it already.
    void removeStatus();
    void synchronize();
    /// Opens the skin store, unless it is open already.
    void openStore();
    /// Opens the records screen, whose rows race or watch a level's best run.
    void openRecords();
    /// Starts the level with this id after one frame with the loading screen; with `watched`,
    /// the run is played back on it; `raced`, its best run races as a ghost whatever the
    /// player's switch says.
    void loadLevel(int levelId, std::optional<Replay> watched, bool raced);
    /// The player's own levels over the menu.
    void openMyLevels();
    /// A message with "OK" over the menu.
    void showInformation(const std::string& text);
    /// What keys are for and how many the player holds: the key and its count in the status
    /// bar say it, as no key is sold anywhere.
    void explainKeys();
    /// Builds the level's game screen over the hidden root layer, with the run played back
    /// on it when one is `watched`; a level that cannot be loaded leaves the menu as it is.
    void startLevel(int levelId, const Replay* watched, bool raced);

    engine::RefPtr<PackInfo> pack_;
    /// Held, so that the screen removing itself on a tap never leaves the menu pointing at
    /// freed memory.
    engine::RefPtr<StatusScreen> statusScreen_;
    engine::Button* syncButton_ = nullptr;
    engine::Button* storeButton_ = nullptr;
    engine::Button* myLevelsButton_ = nullptr;
    engine::FocusNavigator* focus_ = nullptr;
    bool focusLastOpened_ = true;
    LevelStrip* scroll_ = nullptr;
    engine::Node* topHolder_ = nullptr;
    engine::Node* buttonsBar_ = nullptr;
    std::vector<engine::Widget*> barButtons_;
    MainMenuStatusBar* statusBar_ = nullptr;
    int lastOpenedIndex_ = 0;
    int lastShownMoney_ = 0;
    bool storeOpen_ = false;
    /// Rebuilds the menu in a new language while it is up.
    LanguageNotice languageNotice_;
};

}  // namespace Tavrino
