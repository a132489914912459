/*
 * Reads and writes a level's fastest run as separate entries in the user data store, holding no
 * state of its own. Reading, writing and removing all take their keys from `keyOf`, so they agree
 * on the names. `keepIfFaster` asks `get` what is kept, so an entry that `get` rejects counts as
 * no run and the next valid win replaces it.
 */
#include "progress/BestRuns.h"

#include <charconv>
#include <sstream>

#include "progress/UserDataHandler.h"

namespace Tavrino {

namespace {

constexpr const char* STEPS_PART = "steps";
constexpr const char* SPLITS_PART = "splits";
constexpr const char* SKIN_PART = "skin";
constexpr const char* REPLAY_PART = "replay";
constexpr const char* MADE_PART = "made";

UserDataHandler& data() { return UserDataHandler::getInstance(); }

/// LEVELKEY_best_KIND_PART.
std::string keyOf(const LevelInfo& level, BestRuns::Kind kind, const char* part) {
    // These words are part of the stored keys: changing one would leave the runs already kept
    // under it unread.
    const char* kindName = kind == BestRuns::Kind::UNASSISTED ? "plain" : "assisted";
    return UserDataHandler::defaultFormat(
        UserDataHandler::defaultFormat(UserDataHandler::defaultFormat(UserDataHandler::formatLevelData(level), "best"), kindName),
        part);
}

std::string textOf(const std::vector<int>& steps) {
    std::string text;
    // {90, 240} becomes "90 240"; an empty list becomes "", which `splitsOf` reads back as an
    // empty list, so a run without checkpoints stays valid.
    for (int step : steps) text += (text.empty() ? "" : " ") + std::to_string(step);
    return text;
}

/// The splits as written by `textOf`; none when the text is damaged.
std::optional<std::vector<int>> splitsOf(const std::string& text) {
    std::istringstream words(text);
    std::vector<int> steps;
    for (std::string word; words >> word;) {
        int step = 0;
        auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), step);
        // The whole word must be a non-negative int. "12x" stops before the x and a number too
        // large for int sets the error; either one rejects the entire list, not just that word.
        if (error != std::errc() || end != word.data() + word.size() || step < 0) return std::nullopt;
        steps.push_back(step);
    }
    return steps;
}

}  // namespace

std::optional<BestRuns::Run> BestRuns::get(const LevelInfo& level, Kind kind) {
    Run run;
    run.steps = data().getInt(keyOf(level, kind, STEPS_PART), 0, UserDataHandler::SHIFT);
    run.replay = data().getString(keyOf(level, kind, REPLAY_PART), "");
    run.skin = data().getString(keyOf(level, kind, SKIN_PART), "");
    std::optional<std::vector<int>> splits = splitsOf(data().getString(keyOf(level, kind, SPLITS_PART), ""));
    if (run.steps <= 0 || run.replay.empty() || !splits) return std::nullopt;
    run.checkpointSteps = std::move(*splits);
    const std::string made = data().getString(keyOf(level, kind, MADE_PART), "");
    std::int64_t seconds = 0;
    auto [end, error] = std::from_chars(made.data(), made.data() + made.size(), seconds);
    // An absent or unreadable date only leaves `madeAt` empty; the run itself still counts.
    if (!made.empty() && error == std::errc() && end == made.data() + made.size()) run.madeAt = seconds;
    return run;
}

bool BestRuns::keepIfFaster(const LevelInfo& level, Kind kind, const Run& run) {
    if (run.steps <= 0 || run.replay.empty()) return false;
    const std::optional<Run> kept = get(level, kind);
    // A tie keeps the earlier run: with 500 steps kept, another 500 is refused and 499 replaces
    // it.
    if (kept && kept->steps <= run.steps) return false;
    data().setInt(keyOf(level, kind, STEPS_PART), run.steps, UserDataHandler::SHIFT);
    data().setString(keyOf(level, kind, SPLITS_PART), textOf(run.checkpointSteps));
    data().setString(keyOf(level, kind, SKIN_PART), run.skin);
    data().setString(keyOf(level, kind, REPLAY_PART), run.replay);
    if (run.madeAt) {
        data().setString(keyOf(level, kind, MADE_PART), std::to_string(*run.madeAt));
    } else {
        // Otherwise the replaced run's date would remain and be read as this run's.
        data().remove(keyOf(level, kind, MADE_PART));
    }
    data().flush();
    return true;
}

void BestRuns::setAside(const LevelInfo& level, Kind kind) {
    for (const char* part : {STEPS_PART, SPLITS_PART, SKIN_PART, REPLAY_PART, MADE_PART}) data().remove(keyOf(level, kind, part));
    data().flush();
}

}  // namespace Tavrino
