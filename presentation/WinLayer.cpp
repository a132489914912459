/*
 * Builds the screen shown after a level is won and fills it with the outcome. init() makes the
 * window and its three buttons, and the setters then add the times, stars, score, help mark and
 * the line comparing scores. setTimes() has to come before setState(), because it settles `band`,
 * the extra height that the stars, the score and the comparison line are raised by. The previous
 * state, the state and the reward may come in any order, since the comparison waits until it has
 * all three. The buttons hand the player's choice to `pauseSwitch`, except that going on after the
 * last level opens the congratulations and credits here.
 */
#include "presentation/WinLayer.h"

#include <algorithm>

#include "engine/action/ActionInstant.h"
#include "engine/action/ActionInterval.h"
#include "engine/action/FadeActions.h"
#include "engine/action/Sequence.h"
#include "engine/core/RefPtr.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Text.h"
#include "presentation/HelpMark.h"
#include "presentation/OverlayParts.h"
#include "shell/ui/TextColors.h"
#include "simulation/LevelInfo.h"
#include "services/AdManager.h"
#include "services/I18N.h"
#include "shell/ui/AbstractWindow.h"
#include "shell/ui/CompositeLabel.h"
#include "shell/ui/CreditsLayer.h"
#include "shell/ui/InformationWindow.h"
#include "shell/ui/LabelCounter.h"
#include "shell/ui/MainMenuLabel.h"
#include "simulation/LevelData.h"
#include "simulation/PauseSwitch.h"
#include "shell/ui/TTUSizing.h"
#include "simulation/TTU.h"

namespace Tavrino {

using engine::Size;
using engine::Vec2;

namespace {

// Heights count up from the window's bottom for a window without the band of times and with texts
// at their usual size. What lies above the band adds `band` and the text growth where it is
// placed, while the buttons and the help mark stay put.
constexpr float BUTTON_Y = 100;
constexpr float STAR_Y = 340;
constexpr float STAR_HEIGHT = 130;
constexpr float STAR_SPACING = 110;
constexpr float SCORE_Y = 240;
constexpr float SCORE_FONT_SIZE = 50;
// Lower and larger than the score's own line would put it: at 15 points the line could not be
// read at a phone's distance, and it touched the score.
constexpr float DIFFERENCE_Y = 165;
constexpr float DIFFERENCE_FONT_SIZE = 22;
/// In the middle of the room under the buttons.
constexpr float HELP_MARK_Y = 27;
// The band of times, above the buttons: the times' line and, under it, the maker's mark, its
// picture before its words, the two centred together.
constexpr float TIMES_Y = 224;
constexpr float TIMES_FONT_SIZE = 24;
constexpr float MARK_Y = 178;
constexpr float MARK_FONT_SIZE = 24;
constexpr float MARK_ICON_HEIGHT = 44;
constexpr float MARK_GAP = 10;
/// The band's lines keep this far from the window's sides, made smaller when a language's
/// words in large text would not fit.
constexpr float BAND_MARGIN = 30;
constexpr float BAND_ROOM = WinLayer::WINDOW_WIDTH - 2 * BAND_MARGIN;
/// A deep green on the cream window, at about 7 : 1.
constexpr engine::Color4B MARK_COLOR{24, 102, 40, 255};
/// The score's gold reads over the light window with the game's warm outline.
constexpr engine::Color4B OUTLINE{TextColors::INK, 255};
constexpr engine::Color3B SCORE_COLOR{255, 223, 0};

/// The room larger texts take over the buttons: the window grows by it, and the stars and the
/// score rise by it with the window's top. The score's line hangs from its place, so a taller
/// one rises by its whole growth to stay clear of the difference line under it.
float textRoom() { return TTU::getTextGrowth(DIFFERENCE_FONT_SIZE) + TTU::getTextGrowth(SCORE_FONT_SIZE); }

// `opacity` is 255 for the inactive stars and 0 for the gold ones, which fade in later.
engine::Sprite* star(const char* image, float x, float y, std::uint8_t opacity) {
    engine::Sprite* sprite = engine::Sprite::create(image);
    TTU::setProportionalHeight(sprite, STAR_HEIGHT);
    sprite->setPosition(x, y);
    sprite->setOpacity(opacity);
    return sprite;
}

}  // namespace

WinLayer* WinLayer::create() { return engine::createNode<WinLayer>(); }

void WinLayer::onVisibleSizeChanged(const engine::Size& visibleSize) {
    TypicalAbstractWindowLayer::onVisibleSizeChanged(visibleSize);
    OverlayParts::refitWindow(*this, WINDOW_WIDTH);
}

bool WinLayer::init() {
    if (!TypicalAbstractWindowLayer::init()) return false;
    AbstractWindow* window = AbstractWindow::create();
    if (!window) return false;
    // No band yet: setTimes() sets the size again if there are times to show.
    window->setContentSize(Size(WINDOW_WIDTH, WINDOW_HEIGHT + textRoom()));
    window->setScale(OverlayParts::windowScale(WINDOW_WIDTH));
    const std::string header =
        OverlayParts::randomPhrase(Loc::I18N::getInstance().get(Loc::I18N::ARRAYS).getArray("WinPhrases"));
    // An empty phrase leaves the window without a header.
    if (!header.empty()) window->setHeader(header);

    const float centre = WINDOW_WIDTH * 0.5f;
    using Color = CommonButton::Color;
    nextButton = OverlayParts::makeButton(Size(211, 92), "", Color::YELLOW, "graphics/common/arrow.png", 60);
    nextButton->setAnchorPoint(Vec2(0, 0.5f));
    // The row is symmetric about the centre: this button runs from 13 to 224 right of it, while
    // replay covers 13 to 105 and menu 132 to 224 on the left.
    nextButton->setPosition(Vec2(centre + 13, BUTTON_Y));
    nextButton->addClickEventListener([this](engine::Widget*) { continueButtonClicked(); });

    replayButton = OverlayParts::makeButton(Size(92, 92), "", Color::ORANGE, "graphics/common/update.png", 60);
    replayButton->setAnchorPoint(Vec2(1, 0.5f));
    replayButton->setPosition(Vec2(centre - 13, BUTTON_Y));
    replayButton->addClickEventListener([this](engine::Widget*) {
        // Removing the layer from its parent may drop the last reference to it, so this one keeps
        // it alive until the handler returns.
        engine::RefPtr<WinLayer> self(this);
        if (pauseSwitch) pauseSwitch->restartGame();
        removeFromParent();
    });

    menuButton = OverlayParts::makeButton(Size(92, 92), "", Color::ORANGE, "graphics/common/menu.png", 50);
    menuButton->setAnchorPoint(Vec2(1, 0.5f));
    menuButton->setPosition(Vec2(centre - 132, BUTTON_Y));
    menuButton->addClickEventListener([this](engine::Widget*) {
        // Leaving takes this screen away with the game screen.
        engine::RefPtr<WinLayer> self(this);
        if (pauseSwitch) pauseSwitch->quitGame();
    });

    for (CommonButton* button : {nextButton, replayButton, menuButton}) {
        window->addChild(button);
        getFocus()->addWidget(button);
    }
    setWindow(window);
    showScreen();
    AdManager::getInstance().requestShowInterstitialAd();
    return true;
}

// Works once, and only before setState(): the stars and the score are placed with the `band` of
// that moment and would not move with a later one.
void WinLayer::setTimes(const std::string& time, const std::optional<std::string>& makersTime, bool makersBeaten) {
    if (timesText || stateGiven) return;
    // Larger texts widen the band by the growth of both its lines.
    const float markGrowth = TTU::getTextGrowth(MARK_FONT_SIZE);
    const float timesGrowth = TTU::getTextGrowth(TIMES_FONT_SIZE);
    band = TIMES_BAND + markGrowth + timesGrowth;
    AbstractWindow* window = getWindow();
    // The size set in init() is replaced, not added to, so the text room is counted in again.
    window->setContentSize(Size(WINDOW_WIDTH, WINDOW_HEIGHT + band + textRoom()));
    const Loc::I18NBundle& texts = Loc::I18N::getInstance().get(Loc::I18N::COMMON);
    const float m = TTU::getFontScale();
    std::string line = texts.format("WinTimeFormat", time);
    if (makersTime) line += "   \u00b7   " + texts.format("MakersTimeFormat", *makersTime);
    timesText = engine::Text::create(line, OverlayParts::FONT_FILE, TIMES_FONT_SIZE * m);
    // The text is made `m` times larger and scaled back, so its width in window units is the
    // content width divided by `m`. With `m` 2, a content width of 1200 and a room of 540, the
    // line would take 600; the factor is 0.9 and the scale 0.45, which gives exactly 540.
    timesText->setScale(std::min(1.0f, BAND_ROOM * m / timesText->getContentSize().width) / m);
    timesText->setTextColor(engine::Color4B(TextColors::INK, 255));
    timesText->setAnchorPoint(Vec2(0.5f, 0.5f));
    // The line is anchored at its middle, so it rises by the whole growth of the mark below it but
    // only by half of its own.
    timesText->setPosition(Vec2(WINDOW_WIDTH * 0.5f, TIMES_Y + markGrowth + timesGrowth / 2));
    window->addChild(timesText);
    // The band keeps its full height without the mark, so the stars and the score stand equally
    // high either way.
    if (!makersBeaten) return;

    makersMark = engine::Node::create();
    engine::Sprite* icon = engine::Sprite::create("graphics/common/makers-mark.png");
    TTU::setProportionalHeight(icon, MARK_ICON_HEIGHT);
    icon->setAnchorPoint(Vec2(0, 0.5f));
    engine::Text* words = engine::Text::create(texts.get("MakersTimeBeaten"), OverlayParts::FONT_FILE, MARK_FONT_SIZE * m);
    words->setScale(1 / m);
    words->setTextColor(MARK_COLOR);
    words->setAnchorPoint(Vec2(0, 0.5f));
    const float iconWidth = icon->getBoundingBox().size.width;
    const float wordsWidth = words->getContentSize().width / m;
    const float markWidth = iconWidth + MARK_GAP + wordsWidth;
    // The pair is centred on the node's origin: with an icon 40 wide and words 150 wide the whole
    // is 200, the icon starts at -100 and the words at -50.
    icon->setPosition(Vec2(-markWidth * 0.5f, 0));
    words->setPosition(Vec2(-markWidth * 0.5f + iconWidth + MARK_GAP, 0));
    makersMark->addChild(icon);
    makersMark->addChild(words);
    makersMark->setPosition(Vec2(WINDOW_WIDTH * 0.5f, MARK_Y + markGrowth / 2));
    // Scaling the node shrinks icon, gap and words together about their middle. `markWidth` is
    // already in window units, so `m` plays no part here.
    makersMark->setScale(std::min(1.0f, BAND_ROOM / markWidth));
    window->addChild(makersMark);
}

void WinLayer::setPreviousState(const GameProcessor::State& value) {
    previousState = value;
    previousStateGiven = true;
    checkStateDifference();
}

void WinLayer::setState(const GameProcessor::State& value) {
    state = value;
    stateGiven = true;
    checkStateDifference();

    AbstractWindow* window = getWindow();
    const float centre = WINDOW_WIDTH * 0.5f;
    for (int i = 0; i < 3; ++i) {
        // The indices 0, 1 and 2 give offsets of -110, 0 and 110 from the centre.
        const float x = centre + STAR_SPACING * static_cast<float>(i - 1);
        window->addChild(star("graphics/common/star-inactive.png", x, STAR_Y + band + textRoom(), 255), 3);
        // With two stars earned, the first two places get a gold star over the inactive one and
        // the third keeps only the inactive one.
        if (i >= state.stars) continue;
        engine::Sprite* gold = star("graphics/common/star-active.png", x, STAR_Y + band + textRoom(), 0);
        // The delay grows with the index, so the gold stars light up one after another from the
        // left.
        gold->runAction(engine::Sequence::create(engine::DelayTime::create(STAR_DELAY * static_cast<float>(i + 1)),
                                                 engine::FadeIn::create(STAR_FADE)));
        window->addChild(gold, 4);
        activeStars[i] = gold;
    }

    const float m = TTU::getFontScale();
    CompositeLabel* score = MainMenuLabel::create(OverlayParts::FONT_FILE, SCORE_FONT_SIZE * m, Vec2(0.5f, 0.5f));
    score->setScale(1 / m);
    score->setTextColor(engine::Color4B(SCORE_COLOR.r, SCORE_COLOR.g, SCORE_COLOR.b, 255));
    score->enableOutline(OUTLINE, 3);
    score->setString("0");
    scoreCounter = LabelCounter<CompositeLabel>::create();
    scoreCounter->setLabel(score);
    scoreCounter->setPosition(centre, SCORE_Y + band + textRoom());
    scoreCounter->setDuration(SCORE_SECONDS);
    scoreCounter->setValue(state.score);
    window->addChild(scoreCounter);
}

// An empty value is an answer too: it lets the comparison appear, only without a wager after it.
void WinLayer::setReward(std::optional<int> value) {
    reward = value;
    rewardGiven = true;
    checkStateDifference();
}

void WinLayer::setHelp(int speedPercent, const Assists& assists) {
    // The old mark goes first, so a repeated call replaces it; if no new one is created, none is
    // left showing.
    if (helpMark) helpMark->removeFromParent();
    helpMark = HelpMark::create(speedPercent, assists);
    if (!helpMark) return;
    helpMark->setPosition(Vec2(WINDOW_WIDTH * 0.5f, HELP_MARK_Y));
    getWindow()->addChild(helpMark);
}

void WinLayer::checkStateDifference() {
    // Each of the three setters calls this, and the last one to arrive gets past the check.
    // `differenceShown` keeps later calls from adding a second line. As the state is required,
    // `band` can no longer change by now.
    if (!stateGiven || !previousStateGiven || !rewardGiven || differenceShown) return;
    differenceShown = true;
    const Loc::I18NBundle& texts = Loc::I18N::getInstance().get(Loc::I18N::COMMON);
    const float m = TTU::getFontScale();
    differenceText = engine::Text::create("", OverlayParts::FONT_FILE, DIFFERENCE_FONT_SIZE * m);
    differenceText->setScale(1 / m);
    differenceText->setTextColor(engine::Color4B(0, 0, 0, 255));
    differenceText->setAnchorPoint(Vec2(0.5f, 0.5f));
    differenceText->setOpacity(0);
    differenceText->setPosition(Vec2(WINDOW_WIDTH * 0.5f, DIFFERENCE_Y + band + TTU::getTextGrowth(DIFFERENCE_FONT_SIZE) / 2));
    // Only a strictly higher score is a new record: 500 after 500 shows the old high score, 501
    // the new one.
    differenceText->setString(previousState.score < state.score ? texts.get("NewHighScore")
                                                                 : texts.format("HighScoreFormat", previousState.score));
    engine::Text* line = differenceText;
    getWindow()->addChild(differenceText);
    if (!reward) {
        line->runAction(engine::Sequence::create(engine::DelayTime::create(1), engine::FadeIn::create(0.2f)));
        return;
    }
    const std::string wager = texts.format("ZaziWager", *reward);
    // The line fades in after 1 second, stays for 0.5 and is gone at 1.9 seconds; the text is
    // swapped there, while invisible, and the wager is fully in at 2.1.
    line->runAction(engine::Sequence::create(
        {engine::DelayTime::create(1), engine::FadeIn::create(0.2f), engine::DelayTime::create(0.5f),
         engine::FadeOut::create(0.2f), engine::CallFunc::create([line, wager] { line->setString(wager); }),
         engine::FadeIn::create(0.2f)}));
}

void WinLayer::continueButtonClicked() {
    // The next level rebuilds the game screen, and this screen goes with the old level.
    engine::RefPtr<WinLayer> self(this);
    // Without level data or level info the level counts as not the last, and the next one is
    // requested.
    const LevelInfo* info = levelData ? levelData->getLevelInfo() : nullptr;
    if (info && info->isLastLevel()) {
        InformationWindow* congratulations = InformationWindow::create();
        if (!congratulations) return;
        congratulations->setText(OverlayParts::commonText("Congratulations"));
        addChild(congratulations);
        if (CreditsLayer* credits = CreditsLayer::create()) addChild(credits);
        // After the last level no next one is requested, and this screen stays beneath what was
        // just added to it.
        return;
    }
    if (pauseSwitch) pauseSwitch->requestChangeNext();
}

}  // namespace Tavrino
