/*
 * Checks the mark that says with what help a game was played: none at full speed without assists,
 * otherwise words built from both. The English texts are loaded first, as the expected words are
 * English.
 */
#include "presentation/HelpMark.h"

#include <gtest/gtest.h>

#include "engine/core/RefPtr.h"
#include "services/I18N.h"
#include "services/TextBundles.h"
#include "simulation/Assists.h"
#include "tests/progress/support/TemporaryUserData.h"

namespace Tavrino {
namespace {

class HelpMarkTest : public TemporaryUserData {
protected:
    void SetUp() override {
        TemporaryUserData::SetUp();
        loadTextBundles(Loc::I18N::getInstance(), "en");
    }
};

TEST_F(HelpMarkTest, SaysWhatHelpTheGameHadAndIsNoneWithout) {
    struct Case {
        int speed;
        Assists assists;
        const char* words;  ///< null for no mark
    };
    // Assists are not listed one by one, so two of them still read "Assisted"; the speed is added
    // only below 100.
    const Case cases[] = {
        {100, {}, nullptr},
        {100, {.moreLives = true}, "Assisted"},
        {100, {.moreLives = true, .safeHits = true}, "Assisted"},
        {60, {}, "60% speed"},
        {90, {.safeHits = true}, "Assisted, 90% speed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.words ? c.words : "no help");
        engine::RefPtr<HelpMark> mark(HelpMark::create(c.speed, c.assists));
        // Whether there is a mark must match whether words are expected; without one, the rest is
        // skipped.
        ASSERT_EQ(mark != nullptr, c.words != nullptr);
        if (!mark) continue;
        EXPECT_EQ(mark->getWords(), c.words);
        EXPECT_EQ(mark->getChildrenCount(), 2u) << "the ring and the line";
        EXPECT_GT(mark->getContentSize().width, HelpMark::ICON_HEIGHT + HelpMark::GAP);
    }
}

}  // namespace
}  // namespace Tavrino
