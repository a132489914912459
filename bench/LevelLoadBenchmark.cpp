// How long a large level takes to load: a 200 × 100 level (the bench level of the step
// benchmark, grown: walls, floor, platforms with half and bounce blocks, and every kind of
// level object in turn) parsed from its text, and parsed and built into a running game (the
// game instance's construction: rules, Box2D world, blocks, objects and ball), with the
// simulator's headless level layer, silent audio and a temporary store.
#include <stdlib.h>

#include <cstdio>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "bench/BenchGame.h"
#include "bench/BenchLevel.h"
#include "bench/TakingTurns.h"
#include "bench/TemporaryStore.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/core/RefPtr.h"
#include "simulation/JSONLevelParser.h"
#include "simulation/LevelData.h"

namespace {

constexpr int LEVEL_WIDTH = 200;
constexpr int LEVEL_HEIGHT = 100;

}  // namespace

int main(int argc, char** argv) {
    const bench::TurnOptions options = bench::TurnOptions::parse(argc, argv, "level_load_benchmark", 5, 10);
    // Only when unset: the game's sounds go nowhere.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    try {
        bench::TemporaryStore store;
        const std::string text = bench::benchLevelJson(LEVEL_WIDTH, LEVEL_HEIGHT);
        // Every load starts from nothing; the loads of a turn stay until the side's next turn,
        // whose preparation tears them down, untimed and uncounted.
        std::vector<engine::RefPtr<Tavrino::LevelData>> levels;
        std::vector<std::unique_ptr<bench::BenchGame>> games;
        auto tearDown = [&] {
            games.clear();
            levels.clear();
            engine::AutoreleasePool::getInstance().drain();
        };
        bench::TakingTurns turns("load", options);
        turns.add(
            "parse_and_build",
            [&](int loads) {
                for (int i = 0; i < loads; ++i) {
                    levels.push_back(Tavrino::JSONLevelParser::fromData(text).value());
                    games.push_back(std::make_unique<bench::BenchGame>(*levels.back()));
                }
            },
            tearDown);
        turns.add(
            "parse",
            [&](int loads) {
                for (int i = 0; i < loads; ++i) levels.push_back(Tavrino::JSONLevelParser::fromData(text).value());
            },
            tearDown);
        turns.run();
        tearDown();
        std::printf("level %d x %d, %zu bytes of text; build is the difference of the two\n", LEVEL_WIDTH, LEVEL_HEIGHT,
                    text.size());
        turns.compare("200 x 100 level's load", "parse_and_build", "parse");
    } catch (const std::exception& error) {
        std::fprintf(stderr, "level_load_benchmark: %s\n", error.what());
        return 1;
    }
    engine::AutoreleasePool::getInstance().drain();
    return 0;
}
