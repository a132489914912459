/*
 * Checks the desktop host from both ends of the bridge: first by the raw replies that selectors
 * hear, then through PlatformDepended and its listeners. Replies wait in the bridge until
 * dispatchPending(), which stands for the next frame, so the tests play frames by hand: send,
 * dispatch, look at what was heard. The tests in the middle follow the achievement record, whose
 * writing is tied to the store's commits, and the removal of half-written files at start. What the
 * host may do in the data folder depends on whether its store was opened for writing.
 */
#include "host/DesktopHost.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Value.h"
#include "engine/platform/HostBridge.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/platform/WallClock.h"
#include "services/PlatformDepended.h"
#include "services/RewardedVideoListener.h"
#include "services/SynchronizationListener.h"
#include "tests/support/TestFolder.h"

namespace Tavrino {
namespace {

using engine::Value;
using engine::ValueMap;

// An answer left as nullopt is not fixed: the host then falls back on its default or on the card
// or dialog it was given.
HostSettings answering(std::optional<VideoAnswer> video, std::optional<SyncAnswer> sync = std::nullopt) {
    HostSettings settings;
    settings.video = video;
    settings.sync = sync;
    return settings;
}

// The fixture hears only the names listed here. A reply under another name has no selector and
// would slip past the checks that nothing was heard, so a new reply has to be added to this list.
const char* const REPLIES[] = {"hasRewardedVideo",       "rewardedVideoSuccess",   "rewardedVideoError",
                               "synchronizationSuccess", "synchronizationFailure", "restoreAchievements"};

/// A desktop host on a bridge of the test's own, and a game side that writes down every reply
/// it hears.
class DesktopHostTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* reply : REPLIES) {
            bridge.addSelector("heard", reply, [this, reply](const Value& value) {
                // A map is flattened into the line, so hasRewardedVideo with the field has set to
                // true is noted as "hasRewardedVideo has=true". A value of another type adds
                // nothing to the line and is therefore not checked.
                std::string line = reply;
                if (value.getType() == Value::Type::MAP) {
                    for (const auto& [key, field] : value.asValueMap()) line += " " + key + "=" + field.asString();
                }
                heard.push_back(line);
            });
        }
    }
    void TearDown() override { bridge.setHost(nullptr); }

    // Calling this again destroys the earlier host before the new one is built, which is how a
    // test acts out another start of the game. The returned reference is good only until the next
    // call or until host is reset.
    DesktopHost& makeHost(HostSettings settings = {}) {
        host.emplace(bridge, store, std::move(settings));
        bridge.setHost(&*host);
        return *host;
    }

    /// Sends as the game does and returns what the game hears in the next frame, checking that
    /// nothing comes inside the frame of the request or in the frame after the reply.
    std::vector<std::string> request(const std::string& name, const Value& value = Value(0)) {
        heard.clear();
        bridge.send(name, value);
        EXPECT_TRUE(heard.empty()) << name << ": answered inside the frame that asked";
        bridge.dispatchPending();
        // Copied before the list is cleared, so the second dispatch is judged on its own and the
        // caller gets only what the first frame brought.
        std::vector<std::string> reply = heard;
        heard.clear();
        bridge.dispatchPending();
        EXPECT_TRUE(heard.empty()) << name << ": answered more than once";
        return reply;
    }

    engine::HostBridge bridge;
    engine::KeyValueStore store;
    // Built on the bridge and the store, and declared after both so that it is destroyed before
    // them.
    std::optional<DesktopHost> host;
    std::vector<std::string> heard;
};

TEST_F(DesktopHostTest, AnswersVideoRequestsOnceAsTheCommandLineFixes) {
    struct Case {
        const char* name;
        std::optional<VideoAnswer> video;
        const char* hasReply;
        const char* showReply;
    };
    // The error case differs from the unavailable one only in the first question: a video is
    // offered, and it is the showing that fails.
    const Case cases[] = {
        {"available", VideoAnswer::AVAILABLE, "hasRewardedVideo has=true", "rewardedVideoSuccess"},
        {"unavailable", VideoAnswer::UNAVAILABLE, "hasRewardedVideo has=false", "rewardedVideoError"},
        {"error", VideoAnswer::ERROR, "hasRewardedVideo has=true", "rewardedVideoError"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        makeHost(answering(c.video)).setVideoPlayer([](auto) { ADD_FAILURE() << "no card when the answer is fixed"; });
        EXPECT_EQ(request("hasRewardedVideo"), std::vector<std::string>{c.hasReply});
        EXPECT_EQ(request("showRewardedVideo"), std::vector<std::string>{c.showReply});
    }
}

TEST_F(DesktopHostTest, OffersAVideoByDefaultAndAnswersAsTheCardEnds) {
    for (bool watched : {true, false}) {
        SCOPED_TRACE(watched ? "watched" : "closed early");
        std::function<void(bool)> pending;
        // Keeps the host's callback instead of calling it, so the card stays up until the test
        // decides how it ends.
        makeHost().setVideoPlayer([&pending](std::function<void(bool)> done) { pending = std::move(done); });
        EXPECT_EQ(request("hasRewardedVideo"), std::vector<std::string>{"hasRewardedVideo has=true"});
        EXPECT_TRUE(request("showRewardedVideo").empty()) << "no answer while the card is up";
        // Calling an empty std::function throws, so the test stops here if the host never asked
        // for a card.
        ASSERT_TRUE(pending);
        // The card ends outside any request, so one more dispatch is needed before the reply is
        // looked for.
        pending(watched);
        bridge.dispatchPending();
        EXPECT_EQ(heard, std::vector<std::string>{watched ? "rewardedVideoSuccess" : "rewardedVideoError"});
        heard.clear();
    }
}

TEST_F(DesktopHostTest, GivesNoReplyToMessagesThatExpectNone) {
    // The do-nothing dialog takes the call that showAchievementsUI leads to; what counts is that
    // no reply follows on the bridge.
    makeHost(answering(VideoAnswer::AVAILABLE, SyncAnswer::CANCEL))
        .setAchievementsDialog([](const std::string&, const std::string&) {});
    EXPECT_TRUE(request("unlockAchievement", Value(ValueMap{{"name", Value("SmallBubbleAchievement")}})).empty());
    EXPECT_TRUE(request("showAchievementsUI").empty());
    EXPECT_TRUE(request("showInterstitialAds").empty());
    EXPECT_TRUE(request("showTheCredits").empty());
}

TEST_F(DesktopHostTest, RecordsEachAchievementOnceAndCountsInterstitials) {
    DesktopHost& desktop = makeHost();
    // The third report repeats the first. With the two malformed ones below that makes five
    // reports, which must leave just two names.
    for (const char* name : {"SmallBubbleAchievement", "LoserAchievement", "SmallBubbleAchievement"}) {
        request("unlockAchievement", Value(ValueMap{{"name", Value(name)}}));
    }
    // Malformed reports are ignored, not recorded under an empty name.
    request("unlockAchievement", Value(0));
    // This one is a map with the right key, but the name is a number, so checking that the key
    // exists is not enough.
    request("unlockAchievement", Value(ValueMap{{"name", Value(7)}}));
    request("showInterstitialAds");
    request("showInterstitialAds");
    EXPECT_EQ(desktop.getUnlockedAchievements(),
              (std::set<std::string>{"LoserAchievement", "SmallBubbleAchievement"}));
    // Interstitials are counted each time, while a repeated achievement is merged into the one
    // already there.
    EXPECT_EQ(desktop.getInterstitialCount(), 2);
}

TEST_F(DesktopHostTest, ShowsEachRecordedAchievementWithTheDateItWasFirstUnlockedHere) {
    // Dates are read in the computer's time zone; the test fixes it.
    const char* previousZone = std::getenv("TZ");
    // Copied at once, because setenv() may overwrite or free the text that getenv() pointed to.
    // The old pointer is used later only to tell whether the variable was set.
    const std::string savedZone = previousZone ? previousZone : "";
    ::setenv("TZ", "UTC", 1);
    ::tzset();
    struct Case {
        const char* language;
        const char* title;
        const char* none;
        const char* unlocked;
    };
    // Only the title and the two sentences follow the language. The dates keep their
    // year-month-day form in both cases, and so do the identifiers.
    const Case cases[] = {
        {"en", "Achievements", "No achievements unlocked on this computer yet.", "Unlocked on this computer:"},
        {"de", "Erfolge", "Auf diesem Computer sind noch keine Erfolge freigeschaltet.", "Auf diesem Computer freigeschaltet:"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        testing::TestFolder folder;
        std::int64_t now = 1798675200;  // 2026-12-31 00:00 UTC
        // The clock reads the local variable by reference, so adding to now moves the date the
        // host sees.
        engine::WallClock::setSource([&now] { return now; });
        HostSettings settings;
        settings.achievementRecordFile = folder / DesktopHost::ACHIEVEMENT_RECORD_FILE_NAME;
        settings.language = c.language;
        std::vector<std::pair<std::string, std::string>> shown;
        // Both hosts of a case get this callback and the pairs are kept in call order: shown[0] is
        // the first host's dialog with nothing unlocked, shown[1] the second host's list.
        auto remember = [&shown](const std::string& title, const std::string& text) { shown.emplace_back(title, text); };

        // The record is written by the game that writes the store.
        ASSERT_TRUE(store.open(folder / engine::KeyValueStore::FILE_NAME).ok());
        makeHost(settings).setAchievementsDialog(remember);
        EXPECT_TRUE(request("showAchievementsUI").empty()) << "the dialog is the answer; the game hears nothing";
        request("unlockAchievement", Value(ValueMap{{"name", Value("LoserAchievement")}}));
        // Two days after 2026-12-31 is 2027-01-02, the date expected for the second achievement.
        now += 86400 * 2;
        request("unlockAchievement", Value(ValueMap{{"name", Value("SmallBubbleAchievement")}}));
        // The next start of the game reports every got achievement again: the dates stay.
        now += 86400 * 30;
        // The new host has to learn the dates from the record file. The clock now stands 32 days
        // after the first unlock, so a date taken afresh would read 2027-02-01 and fail the
        // comparison.
        makeHost(settings).setAchievementsDialog(remember);
        request("unlockAchievement", Value(ValueMap{{"name", Value("LoserAchievement")}}));
        request("unlockAchievement", Value(ValueMap{{"name", Value("SmallBubbleAchievement")}}));
        request("showAchievementsUI");
        // Done before the assertions below, which may leave the test early, since the source
        // refers to a local variable that ends with this round.
        engine::WallClock::setSource(nullptr);
        // The store lets go of its file before the case's folder goes.
        store.close();

        ASSERT_EQ(shown.size(), 2u);
        EXPECT_EQ(shown[0].first, c.title);
        EXPECT_EQ(shown[0].second, c.none);
        EXPECT_EQ(shown[1].first, c.title);
        // Without the game's texts loaded the identifiers stand for the names.
        EXPECT_EQ(shown[1].second, std::string(c.unlocked) +
                                       "\n\n2026-12-31   LoserAchievement\n2027-01-02   SmallBubbleAchievement");
    }
    // A variable that was unset is unset again rather than made empty, as the two can mean
    // different time zones to the C library.
    if (previousZone) ::setenv("TZ", savedZone.c_str(), 1); else ::unsetenv("TZ");
    ::tzset();
}

TEST_F(DesktopHostTest, AsksForTheGotAchievementsOnceInTheFirstFrame) {
    // The request must not reach the game from inside start(): it is heard at the first dispatch,
    // and the second dispatch brings no repeat.
    makeHost().start();
    EXPECT_TRUE(heard.empty());
    bridge.dispatchPending();
    EXPECT_EQ(heard, std::vector<std::string>{"restoreAchievements"});
    bridge.dispatchPending();
    EXPECT_EQ(heard.size(), 1u);
}

// A file that cannot be opened gives an empty text, so a missing record reads like one without
// entries.
std::string fileText(const std::string& path) {
    std::ifstream file(path);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

TEST_F(DesktopHostTest, WritesTheAchievementRecordOnlyOnceTheStoresFlushHasCommittedWhatItWasGotWith) {
    testing::TestFolder folder;
    ASSERT_TRUE(store.open(folder / engine::KeyValueStore::FILE_NAME).ok());
    HostSettings settings;
    settings.achievementRecordFile = folder / DesktopHost::ACHIEVEMENT_RECORD_FILE_NAME;
    makeHost(settings);
    {
        // As the end of a game: the achievement's flag and its report inside one transaction.
        engine::KeyValueStore::Batch gameEnd(store);
        store.setIntegerForKey("ach_LoserAchievement_got", 7);
        ASSERT_TRUE(store.flush().ok());
        request("unlockAchievement", Value(ValueMap{{"name", Value("LoserAchievement")}}));
        // The flush above succeeded while the transaction was still open, so a successful flush()
        // alone must not be taken as leave to write the record.
        EXPECT_FALSE(std::filesystem::exists(settings.achievementRecordFile)) << "ahead of the saved progress";
    }
    // Only the end of the batch's scope lies between this check and the one before, so closing the
    // transaction is what brings the record out. rfind() from position 0 tests how the text
    // starts, which also fixes the tab after the name.
    EXPECT_EQ(fileText(settings.achievementRecordFile).rfind("LoserAchievement\t", 0), 0u);

    // Heard outside a transaction, it waits for the next flush too.
    request("unlockAchievement", Value(ValueMap{{"name", Value("SmallBubbleAchievement")}}));
    // The record already exists from the first achievement, so its text is searched here instead
    // of its existence.
    EXPECT_EQ(fileText(settings.achievementRecordFile).find("SmallBubbleAchievement"), std::string::npos);
    ASSERT_TRUE(store.flush().ok());
    EXPECT_NE(fileText(settings.achievementRecordFile).find("SmallBubbleAchievement"), std::string::npos);

    // The end of the session flushes, so the last ones heard are kept.
    request("unlockAchievement", Value(ValueMap{{"name", Value("NoCheckpointAchievement")}}));
    host.reset();
    EXPECT_NE(fileText(settings.achievementRecordFile).find("NoCheckpointAchievement"), std::string::npos);
}

TEST_F(DesktopHostTest, AGameWhoseStoreWritesNoFileWritesNoRecordAndLeavesTheDataFolderAlone) {
    struct Case {
        const char* name;
        bool opensForReading;
    };
    for (const Case& c : {Case{"a store never opened", false}, Case{"a store opened for reading", true}}) {
        SCOPED_TRACE(c.name);
        testing::TestFolder folder;
        {
            // Both cases get a real store file, so the folder looks like that of a game already
            // played. The inner scope closes this store before the fixture's one opens the same
            // file.
            engine::KeyValueStore saved(folder / engine::KeyValueStore::FILE_NAME);
            saved.setIntegerForKey("n", 1);
        }
        if (c.opensForReading) {
            ASSERT_TRUE(store.openForReading(folder / engine::KeyValueStore::FILE_NAME).ok());
        }
        // Another game's write under way in the folder, as far as this one can know.
        const std::string othersWrite = folder / "host-achievements.txt.part-99999";
        // Has the form of name that a host holding the folder removes at start, as the next test
        // shows. It must survive here because this store was not opened for writing.
        std::ofstream(othersWrite) << "LoserAchievement\t1\n";
        HostSettings settings;
        settings.achievementRecordFile = folder / DesktopHost::ACHIEVEMENT_RECORD_FILE_NAME;
        makeHost(settings).start();
        request("unlockAchievement", Value(ValueMap{{"name", Value("LoserAchievement")}}));
        // The result is dropped on purpose: whether this flush succeeds is not the question, only
        // that it brings no record out.
        static_cast<void>(store.flush());
        EXPECT_EQ(host->getUnlockedAchievements(), std::set<std::string>{"LoserAchievement"}) << "kept for the session";
        // Ending the session is the last chance for a record to be written, so the folder is
        // looked at only after it.
        host.reset();
        EXPECT_FALSE(std::filesystem::exists(settings.achievementRecordFile));
        EXPECT_TRUE(std::filesystem::exists(othersWrite));
        // The fixture's store outlives the round, so it is closed before the round's folder goes
        // and before the next case uses it.
        store.close();
    }
}

TEST_F(DesktopHostTest, TheGameThatHoldsTheDataFolderRemovesWhatKilledWritesLeftThereAtStart) {
    testing::TestFolder folder;
    ASSERT_TRUE(store.open(folder / engine::KeyValueStore::FILE_NAME).ok());
    const std::string killedRecord = folder / "host-achievements.txt.part-4242";
    const std::string killedStore = folder / "progress.sqlite.part-17";
    // Close to the pattern without matching it: a word follows ".part-" where the two names above
    // have a number, and the base name is neither the record's nor the store's.
    const std::string notes = folder / "notes.part-two";
    for (const std::string& path : {killedRecord, killedStore, notes}) std::ofstream(path) << "half";
    // The test gives the host no path here, so the folder to clean has to be found from the store
    // that is open.
    makeHost().start();
    EXPECT_FALSE(std::filesystem::exists(killedRecord));
    EXPECT_FALSE(std::filesystem::exists(killedStore));
    EXPECT_TRUE(std::filesystem::exists(notes)) << "not a write's temporary file";
    EXPECT_TRUE(std::filesystem::exists(folder / engine::KeyValueStore::FILE_NAME));
}

TEST_F(DesktopHostTest, ThroughALinkToTheStoreItCleansOnlyTheFolderOfTheFileItHolds) {
    testing::TestFolder folder;
    const std::filesystem::path held = folder.path() / "held";
    std::filesystem::create_directories(held);
    // The target is the first argument and does not exist yet, so the link leads nowhere until the
    // store is opened through it.
    std::filesystem::create_symlink(held / engine::KeyValueStore::FILE_NAME, folder / engine::KeyValueStore::FILE_NAME);
    ASSERT_TRUE(store.open((folder / engine::KeyValueStore::FILE_NAME).string()).ok());
    // The link's folder is not held by this game: a write there may be another's.
    const std::string othersWrite = (folder / "host-achievements.txt.part-99999").string();
    const std::string killedStore = (held / "progress.sqlite.part-17").string();
    for (const std::string& path : {othersWrite, killedStore}) std::ofstream(path) << "half";
    makeHost().start();
    EXPECT_TRUE(std::filesystem::exists(othersWrite));
    EXPECT_FALSE(std::filesystem::exists(killedStore));
    store.close();
}

/// Writes down what the game's screens hear from the platform.
class RecordingListener : public RewardedVideoListener, public SynchronizationListener {
public:
    void rewardedVideoError() override { answers.push_back("rewardedVideoError"); }
    void rewardedVideoSuccess() override { answers.push_back("rewardedVideoSuccess"); }
    void hasRewardedVideo(bool available) override { answers.push_back(available ? "has video" : "no video"); }
    void synchronizationSuccess() override { answers.push_back("synchronizationSuccess"); }
    void synchronizationFailure() override { answers.push_back("synchronizationFailure"); }

    // One list for both interfaces keeps the order in which video and synchronisation answers
    // arrived.
    std::vector<std::string> answers;
};

/// A host that answers each request with the replies scripted for it, all at once, as a
/// careless platform might.
class ScriptedHost : public engine::HostEndpoint {
public:
    explicit ScriptedHost(engine::HostBridge& bridge) : bridge_(bridge) {}
    // Replies are delivered from inside the handling of the request. Looking up a name without a
    // script adds an empty entry to the map, so such a request gets no reply.
    void onMessage(const std::string& name, const Value&) override {
        for (const std::string& reply : script[name]) bridge_.deliverFromHost(reply, Value(0));
    }
    std::map<std::string, std::vector<std::string>> script;

private:
    engine::HostBridge& bridge_;
};

/// The game's speaker on a bridge of the test's own.
class GameWithHostTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform.setRewardedVideoListener(&listener);
        platform.setSynchronizationListener(&listener);
    }
    void TearDown() override { bridge.setHost(nullptr); }

    engine::HostBridge bridge;
    // Takes the bridge when it is constructed, so the bridge must stay declared above it.
    PlatformDepended platform{bridge};
    RecordingListener listener;
};

TEST_F(GameWithHostTest, HearsOnlyTheFirstReplyToARequestAndNoStrayOnes) {
    ScriptedHost scripted(bridge);
    bridge.setHost(&scripted);
    // The two replies contradict each other, so the test can tell which of them was passed on.
    scripted.script["showRewardedVideo"] = {"rewardedVideoSuccess", "rewardedVideoError"};
    platform.showRewardedVideo();
    bridge.dispatchPending();
    // Late: a second answer to the same request in a later frame.
    bridge.deliverFromHost("rewardedVideoSuccess", Value(0));
    // Stray: an answer to a request never made.
    bridge.deliverFromHost("synchronizationSuccess", Value(0));
    bridge.dispatchPending();
    // Four replies were delivered in all: two scripted, one late and one stray. Only the first
    // belongs to a request still waiting for its answer.
    EXPECT_EQ(listener.answers, std::vector<std::string>{"rewardedVideoSuccess"});
}

TEST_F(GameWithHostTest, HearsTheDesktopHostInTheFrameAfterEachRequest) {
    // Never opened: with both answers fixed, these requests need no saved progress.
    engine::KeyValueStore store;
    DesktopHost desktop(bridge, store, answering(VideoAnswer::AVAILABLE, SyncAnswer::CANCEL));
    bridge.setHost(&desktop);
    platform.hasRewardedVideo();
    platform.beginSynchronizationProcess();
    EXPECT_TRUE(listener.answers.empty());
    bridge.dispatchPending();
    // Both requests were made in one frame, and their answers come in the order they were asked. A
    // fixed CANCEL reaches the game as a failure.
    EXPECT_EQ(listener.answers, (std::vector<std::string>{"has video", "synchronizationFailure"}));
    platform.showRewardedVideo();
    // The second dispatch gives a doubled reply the chance to show up; the size of 3 below is two
    // answers from before plus this one.
    bridge.dispatchPending();
    bridge.dispatchPending();
    EXPECT_EQ(listener.answers.back(), "rewardedVideoSuccess");
    EXPECT_EQ(listener.answers.size(), 3u);
}

}  // namespace
}  // namespace Tavrino
