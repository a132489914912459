// The whole game's kill test, with scripts/kill-test: a level won as the game screen records a
// win, in a process killed at a random moment. What the store then holds must be the state
// before the win or the state after it, never a part of one.
//   win_kill DATA_DIR REPLAY  plays the base pack's first level with the replay, records the
//                             win, prints "won" and waits to be killed, as a game stays on its
//                             win screen
//   win_kill DATA_DIR         prints what the store holds of a first win, in one line
#include <unistd.h>

#include <cstdio>
#include <optional>
#include <string>

#include "engine/core/RefPtr.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/KeyValueStore.h"
#include "progress/ContentRegistration.h"
#include "progress/GameProcessManager.h"
#include "progress/HistoryListener.h"
#include "simulation/LevelInfo.h"
#include "progress/PackInfo.h"
#include "progress/UserDataHandler.h"
#include "simulation/DefaultGameProcessor.h"
#include "simulation/LevelData.h"
#include "simulation/HeadlessRun.h"
#include "simulation/Replay.h"

namespace {

using namespace Tavrino;

constexpr const char* BASE_PACK = "data/levels/brastelin.standard";

/// Records a won game as the game screen's end of a game does: the history events, the result,
/// then the reward, in one store transaction.
void recordWin(LevelInfo& level, GameProcessor::State state, int reward, float distance) {
    UserDataHandler::Transaction gameEnd;
    HistoryListener::getInstance().notify("distance", &distance);
    HistoryListener::getInstance().notify("gamestate", &state);
    UserDataHandler::getInstance().setLevelProgressState(level, state);
    UserDataHandler::getInstance().addMoney(reward);
}

/// Everything a first win of level 1 changes, as stored.
std::string storedWin(PackInfo& pack) {
    UserDataHandler& progress = UserDataHandler::getInstance();
    GameProcessor::State stored;
    progress.isLevelOpened(*pack.getLevel(1), &stored);
    return "score " + std::to_string(stored.score) + " stars " + std::to_string(stored.stars) + " level2 " +
           std::to_string(progress.isLevelOpened(*pack.getLevel(2), nullptr)) + " count3 " +
           std::to_string(progress.getStarsCount(3)) + " money " +
           std::to_string(progress.getInt("yobas", -1, UserDataHandler::SHIFT)) + " earned " +
           std::to_string(progress.getInt("d_earned", 0, UserDataHandler::SHIFT)) + " achievements " +
           std::to_string(progress.getInt("d_ach", 0, UserDataHandler::SHIFT));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2 && argc != 3) {
        std::fputs("usage: win_kill DATA_DIR [REPLAY]\n", stderr);
        return 2;
    }
    if (!engine::KeyValueStore::setDataDirectory(argv[1]).ok()) return 1;
    registerContent();
    engine::RefPtr<PackInfo> pack = GameProcessManager::getInstance().loadPackSpec(BASE_PACK);
    GameProcessManager::getInstance().restoreUserData(pack.get());
    if (argc == 2) {
        std::printf("%s\n", storedWin(*pack).c_str());
        return 0;
    }

    const engine::Result<std::string> text = engine::FileUtils::getInstance().readUserFile(argv[2]);
    if (!text) {
        std::fprintf(stderr, "win_kill: %s\n", text.error().c_str());
        return 1;
    }
    const engine::Result<Replay> replay = Replay::fromText(*text);
    if (!replay) {
        std::fprintf(stderr, "win_kill: %s: %s\n", argv[2], replay.error().c_str());
        return 1;
    }
    LevelInfo& level = *pack->getLevel(1);
    engine::RefPtr<LevelData> data = pack->getLevelDataForLevelInfo(level);
    const HeadlessRun::Result played = HeadlessRun::play(*data, &*replay, {});
    if (!played.finished || !played.state.passed) return 1;
    recordWin(level, played.state, played.reward, played.ballPosition.x);
    std::puts("won");
    std::fflush(stdout);
    for (;;) ::pause();
}
