#pragma once

#include <string>

#include "progress/AchievementFamilies.h"

namespace Tavrino {

// The game's 25 achievements. Each `NAME` is the achievement's stable identifier in storage,
// localisation and host messages: it must never change.

/// 5 bubbles collected; pays 500.
class SmallBubbleAchievement : public BubbleBasedAchievement {
public:
    inline static const std::string NAME = "SmallBubbleAchievement";
    SmallBubbleAchievement() : BubbleBasedAchievement(5) { reward = 500; }
    const std::string& getName() const override { return NAME; }
};

/// 10 bubbles collected; pays 1000.
class MediumBubbleAchievement : public BubbleBasedAchievement {
public:
    inline static const std::string NAME = "MediumBubbleAchievement";
    MediumBubbleAchievement() : BubbleBasedAchievement(10) { reward = 1000; }
    const std::string& getName() const override { return NAME; }
};

/// 15 bubbles collected; pays 3000.
class BigBubbleAchievement : public BubbleBasedAchievement {
public:
    inline static const std::string NAME = "BigBubbleAchievement";
    BigBubbleAchievement() : BubbleBasedAchievement(15) { reward = 3000; }
    const std::string& getName() const override { return NAME; }
};

/// 10000 money earned; pays 2500.
class SmallEarnAchievement : public EarnBasedAchievement {
public:
    inline static const std::string NAME = "SmallEarnAchievement";
    SmallEarnAchievement() : EarnBasedAchievement(10000) { reward = 2500; }
    const std::string& getName() const override { return NAME; }
};

/// 50000 money earned; pays 5000.
class MediumEarnAchievement : public EarnBasedAchievement {
public:
    inline static const std::string NAME = "MediumEarnAchievement";
    MediumEarnAchievement() : EarnBasedAchievement(50000) { reward = 5000; }
    const std::string& getName() const override { return NAME; }
};

/// 75000 money earned; pays 7500.
class BigEarnAchievement : public EarnBasedAchievement {
public:
    inline static const std::string NAME = "BigEarnAchievement";
    BigEarnAchievement() : EarnBasedAchievement(75000) { reward = 7500; }
    const std::string& getName() const override { return NAME; }
};

/// 5000 money spent; pays 1000.
class SmallSpendAchievement : public SpendBasedAchievement {
public:
    inline static const std::string NAME = "SmallSpendAchievement";
    SmallSpendAchievement() : SpendBasedAchievement(5000) { reward = 1000; }
    const std::string& getName() const override { return NAME; }
};

/// 50000 money spent; pays 3000.
class MediumSpendAchievement : public SpendBasedAchievement {
public:
    inline static const std::string NAME = "MediumSpendAchievement";
    MediumSpendAchievement() : SpendBasedAchievement(50000) { reward = 3000; }
    const std::string& getName() const override { return NAME; }
};

/// 100000 money spent; pays 7500.
class BigSpendAchievement : public SpendBasedAchievement {
public:
    inline static const std::string NAME = "BigSpendAchievement";
    BigSpendAchievement() : SpendBasedAchievement(100000) { reward = 7500; }
    const std::string& getName() const override { return NAME; }
};

/// 5 other achievements got; pays 2500.
class SmallAchievementForAchievement : public AchievementForAchievement {
public:
    inline static const std::string NAME = "SmallAchievementForAchievement";
    SmallAchievementForAchievement() : AchievementForAchievement(5) { reward = 2500; }
    const std::string& getName() const override { return NAME; }
};

/// 1000 blocks rolled; pays 500.
class SmallRollAchievement : public RollBasedAchievement {
public:
    inline static const std::string NAME = "SmallRollAchievement";
    SmallRollAchievement() : RollBasedAchievement(1000.0f) { reward = 500; }
    const std::string& getName() const override { return NAME; }
};

/// 3000 blocks rolled; pays 1000.
class MediumRollAchievement : public RollBasedAchievement {
public:
    inline static const std::string NAME = "MediumRollAchievement";
    MediumRollAchievement() : RollBasedAchievement(3000.0f) { reward = 1000; }
    const std::string& getName() const override { return NAME; }
};

/// 7000 blocks rolled; pays 7500.
class BigRollAchievement : public RollBasedAchievement {
public:
    inline static const std::string NAME = "BigRollAchievement";
    BigRollAchievement() : RollBasedAchievement(7000.0f) { reward = 7500; }
    const std::string& getName() const override { return NAME; }
};

/// A rising speed of 25 or more; pays 500.
class SmallHighAchievement : public HighBasedAchievement {
public:
    inline static const std::string NAME = "SmallHighAchievement";
    SmallHighAchievement() : HighBasedAchievement(25.0f) { reward = 500; }
    const std::string& getName() const override { return NAME; }
};

/// 5 levels with three stars; pays 1000.
class SmallThreeStarsAchievement : public StarsCountBasedAchievement {
public:
    inline static const std::string NAME = "SmallThreeStarsAchievement";
    SmallThreeStarsAchievement() : StarsCountBasedAchievement(5, 3) { reward = 1000; }
    const std::string& getName() const override { return NAME; }
};

/// 15 levels with three stars; pays 5000.
class MediumThreeStarsAchievement : public StarsCountBasedAchievement {
public:
    inline static const std::string NAME = "MediumThreeStarsAchievement";
    MediumThreeStarsAchievement() : StarsCountBasedAchievement(15, 3) { reward = 5000; }
    const std::string& getName() const override { return NAME; }
};

/// 25 levels with three stars; pays 10000.
class BigThreeStarsAchievement : public StarsCountBasedAchievement {
public:
    inline static const std::string NAME = "BigThreeStarsAchievement";
    BigThreeStarsAchievement() : StarsCountBasedAchievement(25, 3) { reward = 10000; }
    const std::string& getName() const override { return NAME; }
};

/// A key spent; pays 1500.
class SmallKeySpendBasedAchievement : public KeySpendBasedAchievement {
public:
    inline static const std::string NAME = "SmallKeySpendAchievement";
    SmallKeySpendBasedAchievement() : KeySpendBasedAchievement(1) { reward = 1500; }
    const std::string& getName() const override { return NAME; }
};

/// The maker's time beaten on 1 level; pays 500.
class SmallMakersAchievement : public MakersTimeBasedAchievement {
public:
    inline static const std::string NAME = "SmallMakersAchievement";
    SmallMakersAchievement() : MakersTimeBasedAchievement(1) { reward = 500; }
    const std::string& getName() const override { return NAME; }
};

/// The maker's time beaten on 5 levels; pays 2500.
class MediumMakersAchievement : public MakersTimeBasedAchievement {
public:
    inline static const std::string NAME = "MediumMakersAchievement";
    MediumMakersAchievement() : MakersTimeBasedAchievement(5) { reward = 2500; }
    const std::string& getName() const override { return NAME; }
};

/// The maker's time beaten on 15 levels; pays 7500.
class BigMakersAchievement : public MakersTimeBasedAchievement {
public:
    inline static const std::string NAME = "BigMakersAchievement";
    BigMakersAchievement() : MakersTimeBasedAchievement(15) { reward = 7500; }
    const std::string& getName() const override { return NAME; }
};

/// The maker's time beaten on every level of the base pack (`LEVELS`); pays 15000.
class AllMakersAchievement : public MakersTimeBasedAchievement {
public:
    inline static const std::string NAME = "AllMakersAchievement";
    /// The base pack's levels, every one of which has a maker's time.
    static constexpr int LEVELS = 30;
    AllMakersAchievement() : MakersTimeBasedAchievement(LEVELS) { reward = 15000; }
    const std::string& getName() const override { return NAME; }
};

/// Lose a game without passing a ring; pays 100.
class LoserAchievement : public GameResultBasedAchievement {
public:
    inline static const std::string NAME = "LoserAchievement";
    LoserAchievement() { reward = 100; }
    const std::string& getName() const override { return NAME; }
    std::string getTexture() const override { return "graphics/yobas/lazy.png"; }
    void notifyWithGameResult(GameProcessor::State* state) override;
};

/// Win a game without reaching a checkpoint; pays 1000. A made-up result (checkpoints -1)
/// does not count.
class NoCheckpointAchievement : public GameResultBasedAchievement {
public:
    inline static const std::string NAME = "NoCheckpointAchievement";
    NoCheckpointAchievement() { reward = 1000; }
    const std::string& getName() const override { return NAME; }
    void notifyWithGameResult(GameProcessor::State* state) override;
};

/// Lose a game after catching all its bubbles; pays 100. The rules say "bubblelose" when the
/// last life goes with every bubble caught (and on any last life in a level without bubbles),
/// but a second chance may still win that game: the mark waits for the game's result.
class AllBubblesLostAchievement : public GameResultBasedAchievement {
public:
    inline static const std::string NAME = "AllBubblesLostAchievement";
    AllBubblesLostAchievement() { reward = 100; }
    const std::string& getName() const override { return NAME; }
    std::string getTexture() const override { return "graphics/common/bubble.png"; }
    /// Got when the game was lost after its mark; any result clears the mark.
    void notifyWithGameResult(GameProcessor::State* state) override;
    /// A restore clears the mark too: it may be left from a game heard while got.
    void setGot(bool value) override;
    /// What hears "bubblelose" and marks the game that is ending.
    Notifiable& getAllCaughtMark() { return allCaught_; }
    bool isMarked() const { return allCaught_.marked; }

private:
    struct Mark : Notifiable {
        void notify(void*) override { marked = true; }
        bool marked = false;
    };
    Mark allCaught_;
};

}  // namespace Tavrino
