/*
 * Plays the screen's part for the rules: it counts simulation steps, keeps the final result and
 * makes a lost life last a set number of frames. notify starts that countdown, and endFrame, which
 * must run once per frame after the game's update, moves it on and then tells the resolver. reset
 * clears the ball, countdown and result but leaves the step count running.
 */
#include "simulation/HeadlessRenderer.h"

#include <fmt/format.h>

#include <cmath>

#include "simulation/BallHandler.h"
#include "simulation/RendererResolver.h"

namespace Tavrino {

HeadlessRenderer::HeadlessRenderer(float frameLength, std::ostream* traceOut) : frameTime(frameLength), trace(traceOut) {}

void HeadlessRenderer::updateBallPosition(engine::Vec2 position) {
    ++steps;
    if (trace && ball) {
        *trace << fmt::format("step {} x {:.9g} y {:.9g} vx {:.9g} vy {:.9g}\n", steps, position.x, position.y,
                              ball->getHorisontalSpeed(), ball->getVerticalSpeed());
    }
}

void HeadlessRenderer::reset() {
    ball = nullptr;
    lifeLostFramesLeft.reset();
    result.reset();
}

void HeadlessRenderer::notify(int signal, void* data) {
    if (trace) *trace << fmt::format("signal {} at step {}\n", signal, steps);
    switch (signal) {
        case GAME_OVER:
        case LEVEL_WON:
            // Copied, so the result no longer depends on the caller's data after the signal.
            result = *static_cast<GameProcessor::State*>(data);
            break;
        case LIFE_LOST:
            lifeLostFramesLeft = framesFor(LIFE_LOST_TIME);
            break;
        default:
            break;
    }
}

void HeadlessRenderer::endFrame() {
    if (lifeLostFramesLeft && --*lifeLostFramesLeft <= 0) {
        lifeLostFramesLeft.reset();
        if (resolver) resolver->resolve(1);
    }
}

std::int64_t HeadlessRenderer::framesFor(float seconds) const {
    // Rounded, not truncated: 2 s at 1/60 s a frame gives 120 even when the float quotient falls
    // just short.
    return static_cast<std::int64_t>(std::llround(static_cast<double>(seconds) / static_cast<double>(frameTime)));
}

}  // namespace Tavrino
