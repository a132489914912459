#include "simulation/HeadlessRenderer.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "simulation/BallHandler.h"
#include "simulation/Effect.h"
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
            result = *static_cast<GameProcessor::State*>(data);
            break;
        case LIFE_LOST:
            lifeLostFramesLeft = framesFor(LIFE_LOST_TIME);
            break;
        default:
            break;
    }
}

void HeadlessRenderer::schedule(Callback callback, const std::string& key, float interval, unsigned repeat,
                                float delay) {
    Timer timer;
    timer.callback = std::move(callback);
    timer.periodFrames = std::max<std::int64_t>(framesFor(interval), 1);
    timer.dueFrame = frame + framesFor(delay) + timer.periodFrames;
    timer.callsLeft = repeat + 1;
    timer.interval = interval;
    timer.order = timersMade++;
    // A key that is still pending is replaced, and its time starts again.
    timers[key] = std::move(timer);
}

void HeadlessRenderer::endFrame() {
    ++frame;
    runDueTimers();
    if (lifeLostFramesLeft && --*lifeLostFramesLeft <= 0) {
        lifeLostFramesLeft.reset();
        if (resolver) resolver->resolve(1);
    }
}

std::int64_t HeadlessRenderer::framesFor(float seconds) const {
    return static_cast<std::int64_t>(std::llround(static_cast<double>(seconds) / static_cast<double>(frameTime)));
}

void HeadlessRenderer::runDueTimers() {
    // Due timers run in the order they were made; a call may schedule or replace timers.
    std::vector<std::pair<std::uint64_t, std::string>> due;
    for (const auto& [key, timer] : timers) {
        if (timer.dueFrame <= frame) due.emplace_back(timer.order, key);
    }
    std::sort(due.begin(), due.end());
    for (const auto& [order, key] : due) {
        auto found = timers.find(key);
        if (found == timers.end() || found->second.order != order) continue;
        Timer& timer = found->second;
        Callback callback = timer.callback;
        float interval = timer.interval;
        if (--timer.callsLeft == 0) {
            timers.erase(found);
        } else {
            timer.dueFrame += timer.periodFrames;
        }
        callback(interval);
    }
}

}  // namespace Tavrino
