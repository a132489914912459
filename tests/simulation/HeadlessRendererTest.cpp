#include "simulation/HeadlessRenderer.h"

#include <gtest/gtest.h>

#include <vector>

#include "simulation/GameInstance.h"
#include "simulation/RendererResolver.h"

namespace Tavrino {
namespace {

constexpr float FRAME = GameInstance::DELTA;

class CountingResolver : public RendererResolver {
public:
    void resolve(int value) override { values.push_back(value); }
    std::vector<int> values;
};

TEST(HeadlessRenderer, RunsTimersAfterTheirTimeOnTheFrameClock) {
    struct Case {
        const char* name;
        float interval;
        unsigned repeat;
        float delay;
        std::vector<int> frames;
    };
    const Case cases[] = {
        {"once, after ten seconds", 10.0f, 0, 0, {600}},
        {"three times, half a second apart", 0.5f, 2, 0, {30, 60, 90}},
        {"once, after a delay", 1.0f, 0, 0.5f, {90}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HeadlessRenderer renderer(FRAME, nullptr);
        std::vector<int> calls;
        int frame = 0;
        renderer.schedule([&](float) { calls.push_back(frame); }, "t", c.interval, c.repeat, c.delay);
        for (frame = 1; frame <= 700; ++frame) renderer.endFrame();
        EXPECT_EQ(calls, c.frames);
    }
}

TEST(HeadlessRenderer, ASecondTimerUnderTheSameKeyReplacesTheFirst) {
    HeadlessRenderer renderer(FRAME, nullptr);
    std::vector<int> calls;
    renderer.schedule([&](float) { calls.push_back(1); }, "s", 1.0f, 0, 0);
    for (int frame = 0; frame < 30; ++frame) renderer.endFrame();
    renderer.schedule([&](float) { calls.push_back(2); }, "s", 1.0f, 0, 0);
    for (int frame = 0; frame < 59; ++frame) renderer.endFrame();
    EXPECT_TRUE(calls.empty());
    renderer.endFrame();
    EXPECT_EQ(calls, std::vector<int>{2});
    for (int frame = 0; frame < 120; ++frame) renderer.endFrame();
    EXPECT_EQ(calls, std::vector<int>{2});
}

TEST(HeadlessRenderer, GivesPlayBackTwoSecondsAfterALostLife) {
    HeadlessRenderer renderer(FRAME, nullptr);
    CountingResolver resolver;
    renderer.setResolver(&resolver);
    int lives = 1;
    renderer.notify(RendererListener::LIFE_LOST, &lives);
    for (int frame = 0; frame < 119; ++frame) renderer.endFrame();
    EXPECT_TRUE(resolver.values.empty());
    renderer.endFrame();
    EXPECT_EQ(resolver.values, std::vector<int>{1});
    for (int frame = 0; frame < 200; ++frame) renderer.endFrame();
    EXPECT_EQ(resolver.values, std::vector<int>{1});
}

TEST(HeadlessRenderer, KeepsTheResultOfAFinishedGame) {
    for (int signal : {RendererListener::GAME_OVER, RendererListener::LEVEL_WON}) {
        SCOPED_TRACE(signal);
        HeadlessRenderer renderer(FRAME, nullptr);
        GameProcessor::State state;
        state.score = 4200;
        state.passed = signal == RendererListener::LEVEL_WON;
        unsigned score = 1;
        renderer.notify(RendererListener::SCORE_CHANGED, &score);
        EXPECT_FALSE(renderer.getResult());
        renderer.notify(signal, &state);
        ASSERT_TRUE(renderer.getResult());
        EXPECT_EQ(renderer.getResult()->score, 4200);
        EXPECT_EQ(renderer.getResult()->passed, state.passed);
    }
}

}  // namespace
}  // namespace Tavrino
