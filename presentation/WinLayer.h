#pragma once

#include <optional>
#include <string>

#include "shell/ui/TypicalAbstractWindowLayer.h"
#include "simulation/GameProcessor.h"

namespace engine {
class Text;
}

namespace Tavrino {

struct Assists;
class CommonButton;
class CompositeLabel;
class HelpMark;
class LevelData;
class PauseSwitch;
template <typename LabelType>
class LabelCounter;

/// The win screen: a window with a cheer for a header, the stars lighting up one after the
/// other, the score counting up, then whether it is a new best and the money earned (a game that
/// pays nothing has no money line); and buttons to go on to the next level, play again or go
/// back to the menu. A game that was played (not skipped) adds a band above the buttons with its
/// time beside the maker's time, and the maker's mark when it beat that. A tap beside the window
/// changes nothing.
class WinLayer : public TypicalAbstractWindowLayer {
public:
    static constexpr float WINDOW_WIDTH = 550;
    static constexpr float WINDOW_HEIGHT = 510;
    /// Stars light up this far apart, the first one this long after `setState`.
    static constexpr float STAR_DELAY = 0.3f;
    static constexpr float STAR_FADE = 0.2f;
    /// The score counts from 0 to its value in this time.
    static constexpr float SCORE_SECONDS = 1;
    /// How much taller the window grows for the band of times.
    static constexpr float TIMES_BAND = 100;

    /// A ready screen, already sliding in; asks for an interstitial advert.
    static WinLayer* create();
    bool init() override;
    /// The window is fitted to the new screen and centred again.
    void onVisibleSizeChanged(const engine::Size& visibleSize) override;

    /// This game's time and the level's maker's time as the clock writes them (none when the
    /// level has no maker's time), and whether this game beat it; given once, before `setState`.
    void setTimes(const std::string& time, const std::optional<std::string>& makersTime, bool makersBeaten);
    /// The best result before this game.
    void setPreviousState(const GameProcessor::State& state);
    /// This game's result, given once: lights its stars and counts its score up.
    void setState(const GameProcessor::State& state);
    void setLevelData(LevelData* level) { levelData = level; }
    void setPauseSwitch(PauseSwitch* pauseSwitch) { this->pauseSwitch = pauseSwitch; }
    /// The money this game earned; none for a game that pays nothing (a level of the player's
    /// own), whose line under the score stays on the comparison with the best.
    void setReward(std::optional<int> reward);
    /// The help the game had: with any, its mark goes under the buttons (`HelpMark`).
    void setHelp(int speedPercent, const Assists& assists);

    /// On the pack's last level: the congratulations; otherwise the next level.
    void continueButtonClicked();
    /// Shows the comparison with the best and then the reward, once all three are known.
    void checkStateDifference();
    /// The win screen stays until a button is chosen.
    void hideScreen() override {}
    using TypicalAbstractWindowLayer::hideScreen;

    CommonButton* getNextButton() const { return nextButton; }
    CommonButton* getReplayButton() const { return replayButton; }
    CommonButton* getMenuButton() const { return menuButton; }
    /// The gold stars of the result (null until `setState`, or for stars not earned).
    engine::Node* getActiveStar(int i) const { return i >= 0 && i < 3 ? activeStars[i] : nullptr; }
    LabelCounter<CompositeLabel>* getScoreCounter() const { return scoreCounter; }
    /// The line under the score: the comparison, then the reward; null until shown.
    engine::Text* getDifferenceText() const { return differenceText; }
    /// The mark of a game won with help; null for one without.
    HelpMark* getHelpMark() const { return helpMark; }
    /// The line of times; null until `setTimes`.
    engine::Text* getTimesText() const { return timesText; }
    /// The maker's mark, its picture and its words; null unless this game beat the maker's time.
    engine::Node* getMakersMark() const { return makersMark; }

private:
    GameProcessor::State state;
    bool stateGiven = false;
    GameProcessor::State previousState;
    bool previousStateGiven = false;
    std::optional<int> reward;
    bool rewardGiven = false;
    LevelData* levelData = nullptr;
    PauseSwitch* pauseSwitch = nullptr;
    CommonButton* nextButton = nullptr;
    CommonButton* replayButton = nullptr;
    CommonButton* menuButton = nullptr;
    engine::Node* activeStars[3] = {nullptr, nullptr, nullptr};
    LabelCounter<CompositeLabel>* scoreCounter = nullptr;
    engine::Text* differenceText = nullptr;
    bool differenceShown = false;
    HelpMark* helpMark = nullptr;
    /// How far the band of times lifts everything above the buttons: 0, or `TIMES_BAND` and the
    /// growth of its lines in larger texts.
    float band = 0;
    engine::Text* timesText = nullptr;
    engine::Node* makersMark = nullptr;
};

}  // namespace Tavrino
