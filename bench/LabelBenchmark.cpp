// What a score label whose number changes every frame costs against the same label with a
// fixed text. Both paths draw and present a frame; the changing one sets a new number first,
// so the ratio of their frame times is the price of a new text: decoding, layout and glyph
// quads, with every glyph already in the shared atlas and no texture made.

#include <SDL.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <exception>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "bench/OffscreenStage.h"
#include "engine/base/Director.h"
#include "engine/scene/GlyphAtlas.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"

namespace {

// A strip the size of the label, so that the frame is mostly the label's own work rather than
// clearing and presenting a large window.
constexpr int SURFACE_WIDTH = 480;
constexpr int SURFACE_HEIGHT = 96;
constexpr float FONT_SIZE = 60;
constexpr float FRAME_SECONDS = 1.0f / 60;
constexpr double RATIO_GOAL = 1.5;
const std::string PREFIX = "Счёт: ";
/// Six digits every frame, so both paths draw as many glyphs.
constexpr int FIRST_NUMBER = 100000;
constexpr int NUMBERS = 900000;

/// The window and a running scene with the HUD's score label: outline, shadow and all.
class Fixture {
public:
    Fixture() : stage_(SURFACE_WIDTH, SURFACE_HEIGHT) {
        engine::Scene* scene = engine::Scene::create();
        label_ =
            engine::Label::createWithTTF(PREFIX + std::to_string(FIRST_NUMBER), "fonts/Neris-Black.otf", FONT_SIZE);
        if (!label_->hasFont()) throw std::runtime_error("fonts/Neris-Black.otf is missing beside the program");
        label_->setTextColor(engine::Color4B(255, 223, 0, 255));
        label_->enableOutline(engine::Color4B(149, 30, 2, 255), 3);
        label_->enableShadow(engine::Color4B(51, 51, 51, 255), engine::Size(0, -3));
        label_->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        label_->setPosition(SURFACE_WIDTH / 2.0f, SURFACE_HEIGHT / 2.0f);
        scene->addChild(label_);
        engine::Director::getInstance().runWithScene(scene);
    }

    SDL_Renderer* getSdlRenderer() const { return stage_.getSdlRenderer(); }
    engine::Label& getLabel() const { return *label_; }

private:
    bench::OffscreenStage stage_;
    engine::Label* label_ = nullptr;
};

// Kept out of line so that callgrind can count each path's instructions per frame.
[[gnu::noinline]] void drawFrame(SDL_Renderer* sdlRenderer) {
    engine::Director::getInstance().drawFrame(FRAME_SECONDS);
    SDL_RenderPresent(sdlRenderer);
}

[[gnu::noinline]] void drawFrameWithNumber(const Fixture& fixture, int number) {
    fixture.getLabel().setString(PREFIX + std::to_string(FIRST_NUMBER + number % NUMBERS));
    drawFrame(fixture.getSdlRenderer());
}

/// Every digit is drawn into the atlas before timing starts, as the first frames of a game do.
void warmUp(const Fixture& fixture) {
    for (int digit = 0; digit < 10; ++digit) drawFrameWithNumber(fixture, digit * 111111);
}

void benchmarkFixed(benchmark::State& state, const Fixture& fixture) {
    warmUp(fixture);
    fixture.getLabel().setString(PREFIX + std::to_string(FIRST_NUMBER + 23456));
    drawFrame(fixture.getSdlRenderer());
    for (auto _ : state) drawFrame(fixture.getSdlRenderer());
}

void benchmarkChanging(benchmark::State& state, const Fixture& fixture) {
    warmUp(fixture);
    engine::GlyphAtlas& atlas = engine::GlyphAtlas::getInstance();
    const auto pages = atlas.getPagesCreated();
    const auto glyphs = atlas.getGlyphsRasterised();
    int number = 0;
    for (auto _ : state) drawFrameWithNumber(fixture, number++);
    state.counters["pages_made"] = static_cast<double>(atlas.getPagesCreated() - pages);
    state.counters["glyphs_drawn"] = static_cast<double>(atlas.getGlyphsRasterised() - glyphs);
}

/// Prints as usual and keeps each benchmark's real time per frame: the median when
/// repetitions were asked for, else the one run.
class CollectingReporter : public benchmark::ConsoleReporter {
public:
    // A reporter of our own does not see --benchmark_color; colour only for a terminal, so logs stay plain.
    CollectingReporter() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_Defaults : OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.error_occurred) continue;
            // The median comes after the repetitions it sums up, so it has the last word.
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name != "median") continue;
            realTimes_[run.run_name.function_name] = run.GetAdjustedRealTime();
        }
    }

    const double* find(const std::string& name) const {
        auto found = realTimes_.find(name);
        return found == realTimes_.end() ? nullptr : &found->second;
    }

private:
    std::map<std::string, double> realTimes_;
};

void printSummary(const CollectingReporter& reporter) {
    const double* fixed = reporter.find("fixed");
    const double* changing = reporter.find("changing");
    if (!fixed || !changing) return;
    double ratio = *changing / *fixed;
    std::printf("\n%16s  %19s  %14s\n", "fixed us/frame", "changing us/frame", "changing/fixed");
    std::printf("%16.1f  %19.1f  %14.3f\n", *fixed, *changing, ratio);
    std::printf("goal: changing/fixed <= %.1f: %s\n", RATIO_GOAL, ratio <= RATIO_GOAL ? "met" : "NOT met");
}

}  // namespace

int main(int argc, char** argv) {
    try {
        Fixture fixture;
        for (auto [name, function] : {std::pair{"fixed", &benchmarkFixed}, std::pair{"changing", &benchmarkChanging}}) {
            benchmark::RegisterBenchmark(name, function, std::cref(fixture))
                ->Unit(benchmark::kMicrosecond)
                ->UseRealTime();
        }
        benchmark::Initialize(&argc, argv);
        if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
        CollectingReporter reporter;
        benchmark::RunSpecifiedBenchmarks(&reporter);
        printSummary(reporter);
        benchmark::Shutdown();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "label_benchmark: %s\n", error.what());
        return 1;
    }
    return 0;
}
