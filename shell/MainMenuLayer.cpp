/*
 * Builds the main menu's two bars and its level strip, keeps them in step with the stored
 * progress, and turns a chosen tile or record into a running level. A new size or language goes
 * through rebuildInPlace, which makes the bars again and lets updateData decide whether the strip
 * must be made again too. Every start of a level passes through loadLevel, which puts up the
 * loading screen, and then startLevel, which adds the game screen to the scene and hides the root
 * layer. The status screen doubles as the busy mark: while one is held, loadLevel starts nothing.
 */
#include "shell/MainMenuLayer.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "engine/action/Actions.h"
#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/FocusNavigator.h"
#include "game_screen/GameGraphLayer.h"
#include "presentation/BackgroundLayer.h"
#include "game_screen/RunWatch.h"
#include "progress/screens/AchievementsLayer.h"
#include "progress/screens/RecordsLayer.h"
#include "progress/screens/StoreZaziLayer.h"
#include "progress/GameProcessManager.h"
#include "progress/UserDataHandler.h"
#include "services/Seeing.h"
#include "simulation/LevelData.h"
#include "services/AudioManager.h"
#include "services/I18N.h"
#include "services/PlatformDepended.h"
#include "shell/LevelStrip.h"
#include "shell/MainMenuLayout.h"
#include "shell/MainMenuStatusBar.h"
#include "shell/MenuImage.h"
#include "shell/MyLevelsLayer.h"
#include "shell/RootLayer.h"
#include "shell/StatusScreen.h"
#include "shell/ui/FocusRing.h"
#include "shell/ui/PreferencesLayer.h"
#include "shell/ui/InformationWindow.h"
#include "shell/ui/SynchronizationLayer.h"
#include "shell/ui/TTUSizing.h"

namespace Tavrino {

namespace {

/// The buttons' heights, in scaled units; where they stand is the layout's.
constexpr float BUTTON_HEIGHT = 55;
constexpr float STORE_BUTTON_HEIGHT = 100;
constexpr int COMMON_BUNDLE = 0;

// One handler is shared by every menu and kept in a function's static, so it exists from the first
// call on, whoever makes it. The reference lets setGameStartedHandler assign to the same object
// that startLevel reads.
GameGraphLayer::GameStarted& gameStartedHandler() {
    static GameGraphLayer::GameStarted handler;
    return handler;
}

// With the anchor at the bottom left corner the layer scales about that corner, so a child at
// (100, 50) in a layer of scale 2 placed at (0, 0) shows at (200, 100). The bars' positions in
// scaled units rely on this.
engine::Node* plainLayer(float scale, engine::Vec2 position) {
    engine::Layer* layer = engine::Layer::create();
    layer->setIgnoreAnchorPointForPosition(false);
    layer->setAnchorPoint(engine::Vec2(0, 0));
    layer->setScale(scale);
    layer->setPosition(position);
    return layer;
}

}  // namespace

MainMenuLayer* MainMenuLayer::create() { return engine::createNode<MainMenuLayer>(); }

MainMenuLayer::~MainMenuLayer() {
    PlatformDepended& platform = PlatformDepended::getInstance();
    // The listener is cleared only if it is still this menu; another one registered since then
    // keeps its place.
    if (platform.getSynchronizationListener() == this) platform.setSynchronizationListener(nullptr);
}

bool MainMenuLayer::init() {
    if (!engine::Layer::init()) return false;
    // The navigator has to exist before createBars, which adds the buttons to it.
    focus_ = FocusRing::createNavigator();
    addChild(focus_);
    createBars(true);
    // Starting from the stored amount keeps the first update from taking it for a change; the
    // refresh would settle the strip at once instead of after the bars' slide.
    lastShownMoney_ = UserDataHandler::getInstance().getMoneyAmount();
    scheduleUpdate();
    return true;
}

// Dividing the menu's size by the interface scale gives the scaled units in which forScreen
// compares widths and places the buttons.
MainMenuLayout MainMenuLayer::layout() const {
    const float k = TTU::getInterfaceScale();
    return MainMenuLayout::forScreen(getContentSize() / k);
}

void MainMenuLayer::createBars(bool slideIn) {
    const MainMenuLayout place = layout();
    // The bars are laid out at the interface scale, shrunk further on the narrowest windows.
    const float k = TTU::getInterfaceScale() * place.barsScale;
    const engine::Size visible = getContentSize();
    // The width in the bars' own units, after both scales. With an interface scale of 1 and a
    // window 360 wide, barsScale is 360 / 480 = 0.75 and this is 480, so insets from the right
    // edge still land inside the window.
    const float scaledWidth = visible.width / k;
    const float scaledHeight = visible.height / k;
    // The status bar is a child of the menu itself, not of the scaled holder, so its height is in
    // the menu's units. With a statusDrop of 100 it lies (60 + 100) * k under the top edge.
    const float statusY = visible.height - (BAR_OFFSET + place.statusDrop) * k;

    // The old buttons leave the navigator before their bar leaves the menu, so that focus cannot
    // land on a button that is gone. On the first call the list is empty and both bars are null.
    for (engine::Widget* button : barButtons_) focus_->removeWidget(button);
    barButtons_.clear();
    if (topHolder_) topHolder_->removeFromParent();
    if (statusBar_) statusBar_->removeFromParent();
    topHolder_ = plainLayer(k, engine::Vec2(0, 0));
    addChild(topHolder_, UI_FOREGROUND);
    buttonsBar_ = plainLayer(1, engine::Vec2(0, scaledHeight + (slideIn ? BAR_OFFSET : -BAR_OFFSET)));

    engine::Button* store =
        MenuImage::button("graphics/common/yobastore-icon.png", STORE_BUTTON_HEIGHT,
                          engine::Vec2(place.storeX, 0));
    store->addClickEventListener([this](engine::Widget*) { openStore(); });
    engine::Button* preferences = MenuImage::button("graphics/common/cogwheel.png", BUTTON_HEIGHT,
                                                    engine::Vec2(scaledWidth - place.preferencesInset, 0));
    preferences->addClickEventListener(
        [this](engine::Widget*) { addChild(PreferencesLayer::create(), STATUS_FOREGROUND); });
    engine::Button* achievements = MenuImage::button("graphics/common/cup.png", BUTTON_HEIGHT,
                                                     engine::Vec2(scaledWidth - place.achievementsInset, 0));
    achievements->addClickEventListener(
        [this](engine::Widget*) { addChild(AchievementsLayer::create(), STATUS_FOREGROUND); });
    engine::Button* records = MenuImage::button("graphics/common/records.png", BUTTON_HEIGHT,
                                                engine::Vec2(scaledWidth - place.recordsInset, 0));
    records->addClickEventListener([this](engine::Widget*) { openRecords(); });
    buttonsBar_->addChild(preferences);
    buttonsBar_->addChild(achievements);
    buttonsBar_->addChild(records);
    // The old button went with the old bar, so the pointer is cleared first and stays null where
    // the platform has no synchronisation.
    syncButton_ = nullptr;
    PlatformDepended& platform = PlatformDepended::getInstance();
    if (platform.isSynchronizationSupported()) {
        platform.setSynchronizationListener(this);
        syncButton_ = MenuImage::button("graphics/common/sync.png", BUTTON_HEIGHT,
                                        engine::Vec2(scaledWidth - place.syncInset, 0));
        syncButton_->addClickEventListener([this](engine::Widget*) { synchronize(); });
        buttonsBar_->addChild(syncButton_);
    }
    // The y axis points up, so the drop is negated. In the SQUARE layout the inset equals the
    // preferences button's and the drop is 100, which puts this button straight under that one.
    myLevelsButton_ = MenuImage::button("graphics/common/mylevels.png", BUTTON_HEIGHT,
                                        engine::Vec2(scaledWidth - place.myLevelsInset, -place.myLevelsDrop));
    myLevelsButton_->addClickEventListener([this](engine::Widget*) { openMyLevels(); });
    buttonsBar_->addChild(myLevelsButton_);
    buttonsBar_->addChild(store);
    storeButton_ = store;
    // In reading order, the store first; the strip's tiles come after.
    barButtons_ = {store, myLevelsButton_, records};
    if (syncButton_) barButtons_.push_back(syncButton_);
    barButtons_.push_back(achievements);
    barButtons_.push_back(preferences);
    // The store is a box; the others are round badges, and the focus rings them so.
    for (engine::Widget* button : barButtons_) {
        if (button != store) button->setFocusShape(engine::Widget::FocusShape::ROUND);
    }
    for (engine::Widget* button : barButtons_) focus_->addWidget(button);

    statusBar_ = MainMenuStatusBar::create(place.keyShift, [this] { explainKeys(); });
    statusBar_->setScale(k);
    // The shift is in scaled units, hence the factor k. On a VERY_WIDE screen 1560 units wide it
    // is 1560 - 470 - 60 - 675 = 355: the counts then end at 1030, 60 short of the centre of the
    // button at 1090.
    statusBar_->setPosition(place.statusShift * k, slideIn ? visible.height + BAR_OFFSET * k : statusY);

    topHolder_->addChild(buttonsBar_);
    addChild(statusBar_, STATUS_BAR_Z);
    if (!slideIn) return;
    const float slide = Seeing::motionSeconds(SLIDE_TIME);
    buttonsBar_->runAction(engine::MoveTo::create(slide, engine::Vec2(0, scaledHeight - BAR_OFFSET)));
    statusBar_->runAction(engine::MoveTo::create(slide, engine::Vec2(statusBar_->getPositionX(), statusY)));
}

void MainMenuLayer::onVisibleSizeChanged(const engine::Size& visibleSize) {
    engine::Layer::onVisibleSizeChanged(visibleSize);
    rebuildInPlace();
}

void MainMenuLayer::rebuildInPlace() {
    // Built again as they would be now, in place: the bars without their slide, the strip (whose
    // tiles show the levels' names) at the last opened level.
    createBars(false);
    // This comes after createBars because it writes the amounts into the status bar, which has to
    // be the new one by then.
    updateData();
}

void MainMenuLayer::onEnter() {
    engine::Layer::onEnter();
    // The menu listens only between onEnter and onExit, which stops the notice, so a change of
    // language does not rebuild a menu that is off the scene.
    languageNotice_.listen([this] { rebuildInPlace(); });
}

void MainMenuLayer::onExit() {
    languageNotice_.stop();
    engine::Layer::onExit();
}

void MainMenuLayer::setPackSpec(PackInfo* pack) {
    pack_ = pack;
    // Keys start on the last opened level, as the view does.
    focusLastOpened_ = true;
    createScroll();
    transformScroll(true);
}

// Replaces scroll_ without taking an earlier strip off the menu; updateData does that afterwards
// with the pointer it kept. The earlier strip must still be alive here, as its tiles are read to
// take them out of the navigator.
void MainMenuLayer::createScroll() {
    if (!pack_) return;
    if (scroll_) {
        for (engine::Button* tile : scroll_->getOpenedTiles()) focus_->removeWidget(tile);
    }
    const MainMenuLayout place = layout();
    scroll_ = LevelStrip::create(
        *pack_, stripSize(place),
        [this](engine::Widget* tile, int levelId) { chooseLevelButtonClicked(tile, levelId); }, place.strip);
    for (engine::Button* tile : scroll_->getOpenedTiles()) focus_->addWidget(tile);
    if (const std::optional<int> lastOpened = scroll_->getLastOpenedIndex()) lastOpenedIndex_ = *lastOpened;
    addChild(scroll_, 0);
}

engine::Size MainMenuLayer::stripSize(const MainMenuLayout& place) const {
    // In rows the strip scrolls under the bars' band, never behind the bars.
    const engine::Size visible = getContentSize();
    // Only the TALL layout sets stripTop, and forScreen has already multiplied it by barsScale, so
    // just the interface scale is left to apply. A window 360 wide gives 200 * 0.75 = 150 scaled
    // units; the other shapes give 0 and the strip takes the full height.
    return engine::Size(visible.width, visible.height - place.stripTop * TTU::getInterfaceScale());
}

// Either settles the strip now or, with `delayed`, blocks touches on it and settles it after
// SLIDE_TIME. Without a strip it does nothing.
void MainMenuLayer::transformScroll(bool delayed) {
    if (!scroll_) return;
    if (!delayed) {
        finishScroll();
        return;
    }
    scroll_->setTouchEnabled(false);
    // Run by the strip, so a strip removed meanwhile never sees it; a refresh in between has
    // placed it already.
    LevelStrip* strip = scroll_;
    strip->runAction(engine::Sequence::create(engine::DelayTime::create(SLIDE_TIME),
                                              engine::CallFunc::create([this, strip] {
                                                  if (strip == scroll_ && !strip->isSettled()) finishScroll();
                                              })));
}

// Needs a strip: both ways in from transformScroll have checked for one. The last of the opened
// tiles takes the focus, but only if focusLastOpened_ asks for it and there is a tile at all.
void MainMenuLayer::finishScroll() {
    scroll_->settle(lastOpenedIndex_);
    const std::vector<engine::Button*>& tiles = scroll_->getOpenedTiles();
    if (focusLastOpened_ && !tiles.empty()) focus_->focus(tiles.back());
}

void MainMenuLayer::updateData() {
    statusBar_->showAmounts();
    if (!scroll_) return;
    // Keys go back to the last opened level after a refresh unless they are on a button.
    engine::Widget* focused = focus_->getFocused();
    const std::vector<engine::Button*>& tiles = scroll_->getOpenedTiles();
    // Worked out before the strip may be replaced, because createScroll takes the old tiles out of
    // the navigator and the question of where the focus was could no longer be answered.
    focusLastOpened_ = !focused || std::find(tiles.begin(), tiles.end(), focused) != tiles.end();
    const MainMenuLayout place = layout();
    if (!scroll_->isShowing(*pack_, stripSize(place), place.strip)) {
        // createScroll overwrites scroll_, so the old strip is remembered here and removed only
        // after its tiles have been unregistered.
        LevelStrip* shown = scroll_;
        createScroll();
        shown->removeFromParent();
    }
    transformScroll(false);
}

void MainMenuLayer::playMusic() { AudioManager::getInstance().playMusic(MENU_MUSIC, true, 1.0f); }

void MainMenuLayer::showStatus(const char* key, bool immediately) {
    // Removing the earlier screen first keeps at most one status screen held by the menu.
    removeStatus();
    statusScreen_ = StatusScreen::create();
    statusScreen_->setText(Loc::I18N::getInstance().get(COMMON_BUNDLE).get(key));
    statusScreen_->setClickable(true);
    statusScreen_->setShouldBeShownImmediately(immediately);
    addChild(statusScreen_.get(), STATUS_FOREGROUND);
}

void MainMenuLayer::removeStatus() {
    if (!statusScreen_) return;
    statusScreen_->removeFromParent();
    statusScreen_ = nullptr;
}

// Where the platform has its own screens, the progress message stays until synchronizationSuccess
// or synchronizationFailure removes it; elsewhere the game's own layer takes over and no status
// screen is held.
void MainMenuLayer::synchronize() {
    PlatformDepended& platform = PlatformDepended::getInstance();
    if (platform.hasPlatformSynchronizationUI()) {
        showStatus("SynchronizationInProgress", false);
        platform.beginSynchronizationProcess();
    } else {
        addChild(SynchronizationLayer::create(), STATUS_FOREGROUND);
    }
}

void MainMenuLayer::openStore() {
    if (storeOpen_) return;
    StoreZaziLayer* store = StoreZaziLayer::create();
    if (!store) return;
    // Set only once the store exists; set earlier, a failed creation would leave the flag up with
    // no close callback to lower it, and the store could not be opened again.
    storeOpen_ = true;
    store->setCloseCallback([this] { storeOpen_ = false; });
    addChild(store, UI_FOREGROUND);
}

void MainMenuLayer::openMyLevels() {
    if (MyLevelsLayer* screen = MyLevelsLayer::create()) addChild(screen, STATUS_FOREGROUND);
}

void MainMenuLayer::showInformation(const std::string& text) {
    InformationWindow* information = InformationWindow::create();
    if (!information) return;
    information->setText(text);
    addChild(information, STATUS_FOREGROUND);
}

void MainMenuLayer::explainKeys() {
    showInformation(Loc::I18N::getInstance().get(COMMON_BUNDLE).format("KeysInfo",
                                                                      UserDataHandler::getInstance().getKeyAmount()));
}

void MainMenuLayer::chooseLevelButtonClicked(engine::Widget*, int levelId) { loadLevel(levelId, std::nullopt, false); }

void MainMenuLayer::openRecords() {
    if (!pack_) return;
    RecordsLayer::Actions actions;
    actions.race = [this](int levelId) { loadLevel(levelId, std::nullopt, true); };
    // The run is copied into loadLevel's optional, so the delayed start does not depend on the
    // records screen still holding it.
    actions.watch = [this](int levelId, const Replay& run) { loadLevel(levelId, run, false); };
    addChild(RecordsLayer::create(*pack_, std::move(actions)), STATUS_FOREGROUND);
}

void MainMenuLayer::loadLevel(int levelId, std::optional<Replay> watched, bool raced) {
    // While the menu waits (a level loading, a synchronisation), Enter on a tile does nothing.
    if (!pack_ || statusScreen_) return;
    showStatus("Loading", true);
    // The loading screen is drawn once before the level loads.
    runAction(engine::Sequence::create(engine::DelayTime::create(LOADING_DELAY),
                                       engine::CallFunc::create([this, levelId, watched, raced] {
                                           // The loading screen goes first, so that when
                                           // startLevel gives up on a level the menu is free to
                                           // start another.
                                           removeStatus();
                                           // The pointer leads into the replay held by this
                                           // action, so it is good only for the length of the
                                           // call.
                                           startLevel(levelId, watched ? &*watched : nullptr, raced);
                                       })));
}

void MainMenuLayer::startLevel(int levelId, const Replay* watched, bool raced) {
    engine::RefPtr<LevelData> level = pack_->getLevelDataForId(levelId);
    if (!level) {
        engine::Log::diagnostic("MENU", "level " + std::to_string(levelId) + " of " + pack_->getPackPath() +
                                            " cannot be loaded: its tile does nothing");
        return;
    }
    engine::Scene* scene = engine::Director::getInstance().getRunningScene();
    GameGraphLayer* screen = GameGraphLayer::create();
    if (!scene || !screen) return;
    // The ghost, the watched run and the host's handler are all set before initWithLevelData and
    // setup, since the handler is to hear the first game too. A watched run takes precedence: the
    // host's handler is not set for it.
    screen->setRacesBestRun(raced);
    if (watched) {
        RunWatch::attach(*scene, *screen, *level, *watched, RunWatch::Kind::WATCHED);
    } else if (gameStartedHandler()) {
        screen->setGameStartedHandler(gameStartedHandler());
    }
    screen->initWithLevelData(level.get());
    screen->setup();
    // The game screen shows the root layer again when the player leaves the level.
    if (RootLayer* root = RootLayer::findInRunningScene()) root->setVisible(false);
    // The game screen goes into the scene beside the root layer, not under it, or hiding the root
    // would hide the game as well. The root is hidden only after the early returns, so a failed
    // start leaves the menu in view.
    scene->addChild(screen);
}

void MainMenuLayer::synchronizationSuccess() {
    runAction(engine::CallFunc::create([this] {
        // The host has replaced the store: read the progress again.
        if (pack_) GameProcessManager::getInstance().restoreUserData(pack_.get());
        removeStatus();
        updateData();
        // The host's own screen has gone: the game says that the copy is made.
        showInformation(Loc::I18N::getInstance().get(COMMON_BUNDLE).get("SynchronizationDone"));
    }));
}

void MainMenuLayer::synchronizationFailure() {
    runAction(engine::CallFunc::create([this] { removeStatus(); }));
}

void MainMenuLayer::setGameStartedHandler(GameGraphLayer::GameStarted handler) {
    gameStartedHandler() = std::move(handler);
}

// The strip's inner container moves from x = 0 to -range as it scrolls. With an inner width of
// 2480 and a view of 1280 the range is 1200, and x = -600 gives 0.5. The clamp holds the result
// when the strip is pulled past an end, and the early return avoids dividing by zero.
float MainMenuLayer::backgroundScrollFor(float innerX, float innerWidth, float viewWidth) {
    const float range = innerWidth - viewWidth;
    if (range <= 0) return 0;
    return std::clamp(-innerX / range, 0.0f, 1.0f);
}

void MainMenuLayer::update(float) {
    // The amount is compared each frame, so whatever changes the money need not tell the menu. The
    // new amount is noted before the refresh, which therefore runs once for a change.
    const int money = UserDataHandler::getInstance().getMoneyAmount();
    if (money != lastShownMoney_) {
        lastShownMoney_ = money;
        updateData();
    }
    if (!scroll_) return;
    RootLayer* root = RootLayer::findInRunningScene();
    if (!root || !root->getBackgroundLayer()) return;
    root->getBackgroundLayer()->setScroll(backgroundScrollFor(scroll_->getInnerContainerPosition().x,
                                                              scroll_->getInnerContainerSize().width,
                                                              std::trunc(getContentSize().width)));
}

}  // namespace Tavrino
