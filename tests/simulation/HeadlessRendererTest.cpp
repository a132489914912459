/*
 * Drives the headless renderer by hand: the tests send it the signals a game would send and call
 * endFrame once per simulated frame. One follows the timed return of play through a resolver that
 * records what it receives, the other the result the renderer keeps.
 */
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

TEST(HeadlessRenderer, GivesPlayBackTwoSecondsAfterALostLife) {
    HeadlessRenderer renderer(FRAME, nullptr);
    CountingResolver resolver;
    renderer.setResolver(&resolver);
    int lives = 1;
    renderer.notify(RendererListener::LIFE_LOST, &lives);
    // Two seconds are 120 frames here: 119 calls must leave the resolver alone, and the 120th
    // resolves with 1.
    for (int frame = 0; frame < 119; ++frame) renderer.endFrame();
    EXPECT_TRUE(resolver.values.empty());
    renderer.endFrame();
    EXPECT_EQ(resolver.values, std::vector<int>{1});
    // 200 more frames outlast a second wait of 120, so a repeated call to the resolver would show
    // up here.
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
        // A score change alone gives no result; one appears with the closing signal.
        EXPECT_FALSE(renderer.getResult());
        renderer.notify(signal, &state);
        ASSERT_TRUE(renderer.getResult());
        EXPECT_EQ(renderer.getResult()->score, 4200);
        EXPECT_EQ(renderer.getResult()->passed, state.passed);
    }
}

}  // namespace
}  // namespace Tavrino
