/*
 * Checks that the bits packed into one special number are read independently. Each row sets a
 * combination of flags and lists the answer expected from every question, so a flag that leaks
 * into another question's answer fails the row.
 */
#include "simulation/LevelInfo.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace Tavrino {
namespace {

TEST(LevelInfoSpecial, AnswersEachQuestionFromItsOwnFlag) {
    const struct Case {
        std::int32_t special;
        bool lastLevel;
        bool videoOnLoss;
        bool interstitialOnLoss;
        // Defaults to false, so that only the rows with TEACHES_CONTROLS need to give a fifth
        // value.
        bool teaches = false;
    } cases[] = {
        {0, false, true, true},
        {LevelInfo::NO_INTERSTITIAL_ON_LOSS, false, true, false},
        {LevelInfo::LAST_LEVEL, true, true, true},
        {LevelInfo::NO_VIDEO_OFFER, false, false, true},
        {LevelInfo::NO_INTERSTITIAL_ON_LOSS | LevelInfo::NO_VIDEO_OFFER, false, false, false},
        // A last level that also keeps its losses quiet still ends the pack.
        {LevelInfo::LAST_LEVEL | LevelInfo::NO_VIDEO_OFFER, true, false, true},
        {LevelInfo::LAST_LEVEL | LevelInfo::NO_INTERSTITIAL_ON_LOSS, true, true, false},
        {LevelInfo::TEACHES_CONTROLS, false, true, true, true},
        {LevelInfo::TEACHES_CONTROLS | LevelInfo::NO_VIDEO_OFFER, false, false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("special " + std::to_string(c.special));
        // A fresh object for each row keeps the flags of the row before out of the answers.
        LevelInfo level;
        level.setSpecial(c.special);
        EXPECT_EQ(level.isLastLevel(), c.lastLevel);
        EXPECT_EQ(level.offersVideoOnLoss(), c.videoOnLoss);
        EXPECT_EQ(level.showsInterstitialOnLoss(), c.interstitialOnLoss);
        EXPECT_EQ(level.teachesControls(), c.teaches);
    }
}

}  // namespace
}  // namespace Tavrino
