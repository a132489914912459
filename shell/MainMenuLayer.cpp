#include "shell/MainMenuLayer.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>

#include "engine/action/Actions.h"
#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/ScrollView.h"
#include "game_screen/GameGraphLayer.h"
#include "presentation/BackgroundLayer.h"
#include "progress/screens/AchievementsLayer.h"
#include "progress/screens/StoreZaziLayer.h"
#include "progress/GameProcessManager.h"
#include "simulation/LevelInfo.h"
#include "progress/UserDataHandler.h"
#include "simulation/LevelData.h"
#include "services/AudioManager.h"
#include "services/I18N.h"
#include "services/PlatformDepended.h"
#include "shell/RootLayer.h"
#include "shell/StatusScreen.h"
#include "shell/ui/CompositeLabel.h"
#include "shell/ui/FocusRing.h"
#include "shell/ui/PreferencesLayer.h"
#include "shell/ui/SynchronizationLayer.h"
#include "shell/ui/MainMenuLabel.h"
#include "shell/ui/TTUSizing.h"
#include "simulation/TTU.h"

namespace Tavrino {

namespace {

constexpr float BUTTON_HEIGHT = 55;
constexpr float STORE_BUTTON_HEIGHT = 100;
constexpr float ICON_HEIGHT = 60;
constexpr float PLUS_HEIGHT = 25;
constexpr float LABEL_FONT_SIZE = 40;
constexpr float STAR_HEIGHT = 60;
constexpr float ROPE_HEIGHT = 140;
constexpr float TILE_TITLE_SIZE = 180;
constexpr engine::Color3B OPENED_TITLE{165, 103, 41};
constexpr engine::Color3B LOCKED_TITLE{114, 65, 0};
/// Tiles over ropes over stars.
constexpr int TILE_Z = 2;
constexpr int ROPE_Z = 1;
constexpr int STAR_Z = 0;
constexpr int TILE_FRAMES = 6;
constexpr int STARS = 3;
constexpr int COMMON_BUNDLE = 0;

GameGraphLayer::GameStarted& gameStartedHandler() {
    static GameGraphLayer::GameStarted handler;
    return handler;
}

/// Level names are words, and a long one at the title size would run over its neighbours:
/// the title keeps its size when it fits the tile's face, else it breaks between words and
/// shrinks until it fits.
void fitTitleToTile(engine::Button* tile) {
    engine::Label* title = tile->getTitleLabel();
    if (!title) return;
    const engine::Size face(tile->getContentSize().width * 0.8f, tile->getContentSize().height * 0.6f);
    auto fitScale = [&] {
        const engine::Size text = title->getContentSize();
        if (text.width <= 0 || text.height <= 0) return 1.0f;
        return std::min({1.0f, face.width / text.width, face.height / text.height});
    };
    const float oneLine = fitScale();
    // Lines about half as long, but never narrower than the longest word, which never breaks.
    const std::string text = tile->getTitleText();
    float lineWidth = title->getContentSize().width * 0.55f;
    std::istringstream words(text);
    for (std::string word; words >> word;) {
        title->setString(word);
        lineWidth = std::max(lineWidth, title->getContentSize().width + 1);
    }
    title->setString(text);
    title->setHorizontalAlignment(engine::TextHAlignment::CENTER);
    title->setMaxLineWidth(lineWidth);
    const float twoLines = fitScale();
    if (twoLines <= oneLine) {
        title->setMaxLineWidth(0);
        title->setScale(oneLine);
    } else {
        title->setScale(twoLines);
    }
}

engine::Button* imageButton(const std::string& image, float height, engine::Vec2 position) {
    engine::Button* button = engine::Button::create(image);
    button->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    TTU::setProportionalHeight(button, height);
    button->setPosition(position);
    return button;
}

engine::Sprite* image(const std::string& file, float height, engine::Vec2 position) {
    engine::Sprite* sprite = engine::Sprite::create(file);
    if (!sprite) sprite = engine::Sprite::create();
    sprite->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    TTU::setProportionalHeight(sprite, height);
    sprite->setPosition(position);
    return sprite;
}

CompositeLabel* titleLabel(float fontScale, engine::Vec2 position) {
    CompositeLabel* label = MainMenuLabel::create(MainMenuLayer::FONT_FILE, LABEL_FONT_SIZE * fontScale,
                                                  engine::Vec2(0, 0.5f));
    label->setScale(1 / fontScale);
    label->setAnchorPoint(engine::Vec2(0, 0.5f));
    label->setPosition(position);
    return label;
}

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
    if (platform.getSynchronizationListener() == this) platform.setSynchronizationListener(nullptr);
}

bool MainMenuLayer::init() {
    if (!engine::Layer::init()) return false;
    focus_ = FocusRing::createNavigator();
    addChild(focus_);
    createBars(true);
    lastShownMoney_ = UserDataHandler::getInstance().getMoneyAmount();
    scheduleUpdate();
    return true;
}

void MainMenuLayer::createBars(bool slideIn) {
    const float k = TTU::getInterfaceScale();
    const engine::Size visible = getContentSize();
    const float scaledWidth = visible.width / k;
    const float scaledHeight = visible.height / k;
    // On a narrow (portrait) screen the money and keys take the row below the buttons, from
    // the left edge, where the buttons would cover them.
    const bool narrow = scaledWidth < NARROW_WIDTH;
    const float statusY = visible.height - (BAR_OFFSET + (narrow ? NARROW_ROW_DROP : 0)) * k;

    for (engine::Widget* button : barButtons_) focus_->removeWidget(button);
    barButtons_.clear();
    if (topHolder_) topHolder_->removeFromParent();
    if (statusBar_) statusBar_->removeFromParent();
    topHolder_ = plainLayer(k, engine::Vec2(0, 0));
    addChild(topHolder_, UI_FOREGROUND);
    buttonsBar_ = plainLayer(1, engine::Vec2(0, scaledHeight + (slideIn ? BAR_OFFSET : -BAR_OFFSET)));
    statusBar_ = plainLayer(k, engine::Vec2(narrow ? -NARROW_STATUS_SHIFT * k : 0,
                                            slideIn ? visible.height + BAR_OFFSET * k : statusY));

    engine::Button* store = imageButton("graphics/common/yobastore-icon.png", STORE_BUTTON_HEIGHT, engine::Vec2(70, 0));
    store->addClickEventListener([this](engine::Widget*) { openStore(); });
    engine::Button* preferences =
        imageButton("graphics/common/cogwheel.png", BUTTON_HEIGHT, engine::Vec2(scaledWidth - 70, 0));
    preferences->addClickEventListener(
        [this](engine::Widget*) { addChild(PreferencesLayer::create(), STATUS_FOREGROUND); });
    engine::Button* achievements = imageButton("graphics/common/cup.png", BUTTON_HEIGHT, engine::Vec2(scaledWidth - 170, 0));
    achievements->addClickEventListener(
        [this](engine::Widget*) { addChild(AchievementsLayer::create(), STATUS_FOREGROUND); });
    buttonsBar_->addChild(preferences);
    buttonsBar_->addChild(achievements);
    syncButton_ = nullptr;
    PlatformDepended& platform = PlatformDepended::getInstance();
    if (platform.isSynchronizationSupported()) {
        platform.setSynchronizationListener(this);
        syncButton_ = imageButton("graphics/common/sync.png", BUTTON_HEIGHT, engine::Vec2(scaledWidth - 270, 0));
        syncButton_->addClickEventListener([this](engine::Widget*) { synchronize(); });
        buttonsBar_->addChild(syncButton_);
    }
    buttonsBar_->addChild(store);
    storeButton_ = store;
    // In reading order, the store first; the strip's tiles come after.
    barButtons_ = {store};
    if (syncButton_) barButtons_.push_back(syncButton_);
    barButtons_.push_back(achievements);
    barButtons_.push_back(preferences);
    for (engine::Widget* button : barButtons_) focus_->addWidget(button);

    createStatusBarContent(narrow ? -NARROW_KEY_SHIFT : 0);

    topHolder_->addChild(buttonsBar_);
    addChild(statusBar_, STATUS_FOREGROUND);
    if (!slideIn) return;
    buttonsBar_->runAction(engine::MoveTo::create(SLIDE_TIME, engine::Vec2(0, scaledHeight - BAR_OFFSET)));
    statusBar_->runAction(engine::MoveTo::create(SLIDE_TIME, engine::Vec2(statusBar_->getPositionX(), statusY)));
}

void MainMenuLayer::onVisibleSizeChanged(const engine::Size& visibleSize) {
    engine::Layer::onVisibleSizeChanged(visibleSize);
    // Built again as they would be at this size, in place: the bars without their slide, the
    // strip at the last opened level.
    createBars(false);
    updateData();
}

void MainMenuLayer::createStatusBarContent(float keyShift) {
    const float m = TTU::getFontScale();
    UserDataHandler& progress = UserDataHandler::getInstance();
    statusBar_->addChild(image("graphics/common/coin-ui.png", ICON_HEIGHT, engine::Vec2(180, 0)));
    moneyLabel_ = titleLabel(m, engine::Vec2(225, 5));
    moneyLabel_->setString(std::to_string(progress.getMoneyAmount()));
    statusBar_->addChild(moneyLabel_);

    // The key and its count open the store, where the money to continue a level is earned.
    engine::Button* keyIcon = imageButton("graphics/common/key-ui.png", ICON_HEIGHT, engine::Vec2(480 + keyShift, 0));
    keyIcon->addClickEventListener([this](engine::Widget*) { openStore(); });
    statusBar_->addChild(keyIcon);
    keyLabel_ = titleLabel(m, engine::Vec2(525 + keyShift, 5));
    keyLabel_->setString(std::to_string(progress.getKeyAmount()));
    statusBar_->addChild(keyLabel_);

    // Invisible but touchable over the key count.
    engine::Button* keyArea = engine::Button::create("graphics/sand/water.png");
    TTU::setSpriteSize(keyArea, engine::Size(150, ICON_HEIGHT));
    keyArea->setAnchorPoint(engine::Vec2(0, 0.5f));
    keyArea->setPosition(engine::Vec2(525 + keyShift, 5));
    keyArea->setOpacity(0);
    keyArea->addClickEventListener([this](engine::Widget*) { openStore(); });
    statusBar_->addChild(keyArea);

    plusTemplate_ = engine::Button::create("graphics/common/add.png");
    TTU::setProportionalHeight(plusTemplate_.get(), PLUS_HEIGHT);
    keyPlusSign_ = plusTemplate_->clone();
    statusBar_->addChild(keyPlusSign_);
    placePlusSign();
}

void MainMenuLayer::placePlusSign() {
    const float m = TTU::getFontScale();
    const engine::Vec2 at = keyLabel_->getPosition();
    const engine::Size text = keyLabel_->getContentSize();
    keyPlusSign_->setPosition(at.x + text.width / m, at.y + text.height * 0.25f / m);
}

void MainMenuLayer::setPackSpec(PackInfo* pack) {
    pack_ = pack;
    // Keys start on the last opened level, as the view does.
    focusLastOpened_ = true;
    createScroll();
    transformScroll(true);
}

void MainMenuLayer::createScroll() {
    if (!pack_) return;
    const float k = TTU::getInterfaceScale();
    const float width = std::trunc(getContentSize().width);
    const int n = static_cast<int>(pack_->getLevels().size());

    scroll_ = engine::ScrollView::create();
    scroll_->setDirection(engine::ScrollView::Direction::HORIZONTAL);
    scroll_->setContentSize(getContentSize());
    // The container's size is in the view's units; its scale k lays the strip out in
    // unscaled units, so a tile at 275 × i sits at 275 × k × i in the view and the strip
    // ends one margin after its last tile.
    scroll_->setInnerContainerSize(engine::Size((width + TILE_STEP * n + STRIP_MARGIN) * k, STRIP_HEIGHT * k));
    scroll_->getInnerContainer()->setScale(k);
    scroll_->setScrollBarEnabled(false);
    scroll_->setInertiaScrollEnabled(true);
    scroll_->setAnchorPoint(engine::Vec2(0, 0));
    scroll_->setPosition(engine::Vec2(0, 0));

    for (engine::Button* tile : openedTiles_) focus_->removeWidget(tile);
    openedTiles_.clear();
    strip_ = engine::Node::create();
    strip_->setPosition(width, 0);
    ++stripsBuilt_;
    int index = 0;
    for (auto& [id, level] : pack_->getLevels()) {
        addTile(level, index, index == n - 1);
        ++index;
    }
    scroll_->addChild(strip_);
    addChild(scroll_, 0);
}

void MainMenuLayer::addTile(const LevelInfo& level, int index, bool last) {
    const float raise = index % 2 == 1 ? TILE_RAISE : 0;
    const std::string frame = std::to_string(index % TILE_FRAMES + 1) + ".png";
    const bool opened = level.getOpened();
    if (opened) lastOpenedIndex_ = index;

    engine::Button* tile =
        engine::Button::create((opened ? "l" : "lc") + frame, "", "", engine::TextureResType::PLIST);
    tile->setTitleFontName(FONT_FILE);
    tile->setTitleText(level.getLevelName());
    tile->setTitleFontSize(TILE_TITLE_SIZE);
    tile->setTitleColor(opened ? OPENED_TITLE : LOCKED_TITLE);
    fitTitleToTile(tile);
    tile->setAnchorPoint(engine::Vec2(0, 0));
    tile->setPosition(STRIP_MARGIN + TILE_STEP * index, 200 + raise);
    TTU::setProportionalHeight(tile, TILE_HEIGHT);
    if (opened) {
        const int id = level.getId();
        tile->addClickEventListener([this, id](engine::Widget* sender) { chooseLevelButtonClicked(sender, id); });
        openedTiles_.push_back(tile);
        focus_->addWidget(tile);
    } else {
        // A drag that starts on a locked tile scrolls the strip.
        tile->setTouchEnabled(false);
    }
    strip_->addChild(tile, TILE_Z);

    if (level.getPassed()) {
        for (int s = 0; s < STARS; ++s) {
            const char* star = s < level.getStars() ? "graphics/common/star-m2-active.png"
                                                    : "graphics/common/star-m2-inactive.png";
            engine::Sprite* sprite = image(star, STAR_HEIGHT, engine::Vec2(220 + TILE_STEP * index + 50 * s, 160 + raise));
            strip_->addChild(sprite, STAR_Z);
        }
    }
    if (!last) {
        // The rope after the 1st, 3rd, ... tile is the odd one.
        engine::Sprite* rope = engine::Sprite::createWithSpriteFrameName(index % 2 == 0 ? "rope-odd.png" : "rope-even.png");
        if (!rope) rope = engine::Sprite::create();
        rope->setAnchorPoint(engine::Vec2(0, 0));
        rope->setPosition(335 + TILE_STEP * index, 250);
        TTU::setProportionalHeight(rope, ROPE_HEIGHT);
        strip_->addChild(rope, ROPE_Z);
    }
}

void MainMenuLayer::transformScroll(bool delayed) {
    if (!scroll_) return;
    if (!delayed) {
        finishScroll();
        return;
    }
    scroll_->setTouchEnabled(false);
    const int strip = stripsBuilt_;
    runAction(engine::Sequence::create(engine::DelayTime::create(SLIDE_TIME), engine::CallFunc::create([this, strip] {
                                           // A refresh in between has built and placed a strip of its own.
                                           if (strip == stripsBuilt_) finishScroll();
                                       })));
}

void MainMenuLayer::finishScroll() {
    const float k = TTU::getInterfaceScale();
    const float width = std::trunc(getContentSize().width);
    scroll_->setTouchEnabled(true);
    engine::Size inner = scroll_->getInnerContainerSize();
    inner.width -= width * k;
    scroll_->setInnerContainerSize(inner);
    strip_->setPosition(0, 0);
    const float x = std::min(inner.width - width, TILE_STEP * k * lastOpenedIndex_);
    scroll_->setInnerContainerPosition(engine::Vec2(-std::max(x, 0.0f), 0));
    if (focusLastOpened_ && !openedTiles_.empty()) focus_->focus(openedTiles_.back());
}

void MainMenuLayer::updateData() {
    UserDataHandler& progress = UserDataHandler::getInstance();
    moneyLabel_->setString(std::to_string(progress.getMoneyAmount()));
    keyLabel_->setString(std::to_string(progress.getKeyAmount()));
    placePlusSign();
    if (!scroll_) return;
    // Keys go back to the last opened level after a refresh unless they are on a button.
    engine::Widget* focused = focus_->getFocused();
    focusLastOpened_ = !focused || std::find(openedTiles_.begin(), openedTiles_.end(), focused) != openedTiles_.end();
    scroll_->removeFromParent();
    createScroll();
    transformScroll(false);
}

void MainMenuLayer::playMusic() { AudioManager::getInstance().playMusic(MENU_MUSIC, true, 1.0f); }

void MainMenuLayer::showStatus(const char* key, bool immediately) {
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
    storeOpen_ = true;
    store->setCloseCallback([this] { storeOpen_ = false; });
    addChild(store, UI_FOREGROUND);
}

void MainMenuLayer::chooseLevelButtonClicked(engine::Widget*, int levelId) {
    // While the menu waits (a level loading, a synchronisation), Enter on a tile does nothing.
    if (!pack_ || statusScreen_) return;
    showStatus("Loading", true);
    // The loading screen is drawn once before the level loads.
    runAction(engine::Sequence::create(engine::DelayTime::create(LOADING_DELAY),
                                       engine::CallFunc::create([this, levelId] {
                                           removeStatus();
                                           startLevel(levelId);
                                       })));
}

void MainMenuLayer::startLevel(int levelId) {
    engine::RefPtr<LevelData> level = pack_->getLevelDataForId(levelId);
    if (!level) {
        engine::Log::diagnostic("MENU", "level " + std::to_string(levelId) + " of " + pack_->getPackPath() +
                                            " cannot be loaded: its tile does nothing");
        return;
    }
    engine::Scene* scene = engine::Director::getInstance().getRunningScene();
    GameGraphLayer* screen = GameGraphLayer::create();
    if (!scene || !screen) return;
    if (gameStartedHandler()) screen->setGameStartedHandler(gameStartedHandler());
    screen->initWithLevelData(level.get());
    screen->setup();
    // The game screen shows the root layer again when the player leaves the level.
    if (RootLayer* root = RootLayer::findInRunningScene()) root->setVisible(false);
    scene->addChild(screen);
}

void MainMenuLayer::synchronizationSuccess() {
    runAction(engine::CallFunc::create([this] {
        // The host has replaced the store: read the progress again.
        if (pack_) GameProcessManager::getInstance().restoreUserData(pack_.get());
        removeStatus();
        updateData();
    }));
}

void MainMenuLayer::synchronizationFailure() {
    runAction(engine::CallFunc::create([this] { removeStatus(); }));
}

void MainMenuLayer::setGameStartedHandler(GameGraphLayer::GameStarted handler) {
    gameStartedHandler() = std::move(handler);
}

float MainMenuLayer::backgroundScrollFor(float innerX, float innerWidth, float viewWidth) {
    const float range = innerWidth - viewWidth;
    if (range <= 0) return 0;
    return std::clamp(-innerX / range, 0.0f, 1.0f);
}

void MainMenuLayer::update(float) {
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
