// How long a large level takes to load: a 200 × 100 level (the bench level of the step
// benchmark, grown: walls, floor, platforms with half and bounce blocks, and every kind of
// level object in turn) parsed from its text, and parsed and built into a running game (the
// game instance's construction: rules, Box2D world, blocks, objects and ball), with the
// simulator's headless level layer, silent audio and a temporary store.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdio>
#include <exception>
#include <optional>
#include <string>

#include "bench/BenchGame.h"
#include "bench/BenchLevel.h"
#include "bench/MedianReporter.h"
#include "bench/TemporaryStore.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/core/RefPtr.h"
#include "simulation/JSONLevelParser.h"
#include "simulation/LevelData.h"

namespace {

constexpr int LEVEL_WIDTH = 200;
constexpr int LEVEL_HEIGHT = 100;

const char* const PARSE = "parse";
const char* const PARSE_AND_BUILD = "parse_and_build";

// Kept out of line so that callgrind can count each part's instructions per load.
[[gnu::noinline]] engine::RefPtr<Tavrino::LevelData> parse(const std::string& text) {
    return Tavrino::JSONLevelParser::fromData(text);
}

[[gnu::noinline]] void build(std::optional<bench::BenchGame>& game, Tavrino::LevelData& level) { game.emplace(level); }

/// Every load starts from nothing; the teardown of the previous one is not timed.
void benchmarkParse(benchmark::State& state, const std::string& text) {
    for (auto _ : state) {
        engine::RefPtr<Tavrino::LevelData> level = parse(text);
        state.PauseTiming();
        level = nullptr;
        engine::AutoreleasePool::getInstance().drain();
        state.ResumeTiming();
    }
}

void benchmarkParseAndBuild(benchmark::State& state, const std::string& text) {
    for (auto _ : state) {
        engine::RefPtr<Tavrino::LevelData> level = parse(text);
        std::optional<bench::BenchGame> game;
        build(game, *level);
        state.PauseTiming();
        game.reset();
        level = nullptr;
        engine::AutoreleasePool::getInstance().drain();
        state.ResumeTiming();
    }
}

void printSummary(const bench::MedianReporter& reporter, const std::string& text) {
    const auto* parsed = reporter.find(PARSE);
    const auto* built = reporter.find(PARSE_AND_BUILD);
    if (!parsed || !built) return;
    std::printf("\nlevel %d x %d, %zu bytes of text\n", LEVEL_WIDTH, LEVEL_HEIGHT, text.size());
    std::printf("%10s  %18s  %10s\n", "parse ms", "parse + build ms", "build ms");
    std::printf("%10.2f  %18.2f  %10.2f\n", parsed->realTime, built->realTime, built->realTime - parsed->realTime);
}

}  // namespace

int main(int argc, char** argv) {
    // Only when unset: the game's sounds go nowhere.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    try {
        bench::TemporaryStore store;
        const std::string text = bench::benchLevelJson(LEVEL_WIDTH, LEVEL_HEIGHT);
        benchmark::RegisterBenchmark(PARSE, benchmarkParse, text)->Unit(benchmark::kMillisecond)->UseRealTime();
        benchmark::RegisterBenchmark(PARSE_AND_BUILD, benchmarkParseAndBuild, text)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
        benchmark::Initialize(&argc, argv);
        if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
        bench::MedianReporter reporter;
        benchmark::RunSpecifiedBenchmarks(&reporter);
        printSummary(reporter, text);
        benchmark::Shutdown();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "level_load_benchmark: %s\n", error.what());
        return 1;
    }
    return 0;
}
