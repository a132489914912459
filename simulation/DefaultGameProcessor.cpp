/*
 * Keeps the rules of a running game: reports of level objects become score, lives, rings, timed
 * effects, checkpoints and the final win or loss. They come in through `stateChanged`, which
 * changes the game state and the ball record, updates the physics where needed and tells the
 * renderer listener. A lost life leaves the game waiting until `resolve` puts the ball back at the
 * last checkpoint. `update` only measures the ball's movement for the history. The star and reward
 * methods calculate from scores and change nothing.
 */
#include "simulation/DefaultGameProcessor.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <string>

#include "simulation/BuiltInIds.h"
#include "simulation/Effect.h"
#include "simulation/GameEvents.h"
#include "simulation/GameInstance.h"
#include "simulation/LevelData.h"
#include "simulation/LevelInfo.h"
#include "simulation/PhysicsWrapper.h"
#include "simulation/RendererListener.h"
#include "simulation/Scheduler.h"

namespace Tavrino {

namespace {

// Object kinds the rules look objects up by.
constexpr int RING_ID = 2;
constexpr int CHECKPOINT_ID = 8;
constexpr int BUBBLE_ID = 9;
constexpr int EXIT_ID = 10;

// The checkpoint signal: a checkpoint was taken, earlier ones stop looking current.
constexpr int CHECKPOINT_TAKEN = 1;

// The history's events that the rules report step by step, named once rather than every step.
const std::string DISTANCE_EVENT = "distance";
const std::string SPEED_EVENT = "speed";
const std::string HIGH_EVENT = "high";

// The distance is handed to the history in pieces of this many blocks.
constexpr double DISTANCE_PIECE = 10.0;

struct EffectDescription {
    int code;
    const char* timerKey;
};

// Indexed by `EffectKind`, so the rows must stay in the order of that enum; a swapped row would
// run an effect under another one's timer key and code.
constexpr EffectDescription EFFECT_DESCRIPTIONS[] = {
    {StateReceiver::LEVITATION, BuiltInIds::LEVITATION_BADGE},
    {StateReceiver::SPEED, BuiltInIds::SPEED_BADGE},
    {StateReceiver::HELIUM, BuiltInIds::HELIUM_BADGE},
};

}  // namespace

DefaultGameProcessor::DefaultGameProcessor(GameInstance& game, LevelData& level, BallHandler& ballRecord,
                                           Scheduler* timers)
    : levelData(level),
      ball(ballRecord),
      physics(*game.getPhysicsWpapper()),
      scheduler(timers),
      rendererListener(*game.getRendererListener()),
      gameInstance(game),
      history(&GameEvents::history()) {
    rendererListener.setResolver(this);
    reset();
}

void DefaultGameProcessor::reset() {
    state = State();
    // The start position is a cell's corner and the ball is placed by its centre, so half a block
    // is added: cell (3, 4) gives (3.5, 4.5).
    checkpointPosition = levelData.getStartPosition() +
                         engine::Vec2(BuiltInIds::BLOCK_HALF_SIZE, BuiltInIds::BLOCK_HALF_SIZE);
    checkpointSize = levelData.getBallType();
    ball.setSize(levelData.getBallType());
    ball.setPosition(checkpointPosition);
    // Equal to the new position, so the first `update` does not count the way from the old place
    // as distance or speed.
    lastPosition = checkpointPosition;
    peakSpeed = 0;
    movedByRules = false;
    state.rings = 0;
    state.lives = gameInstance.getAssists().moreLives ? MORE_LIVES_FACTOR * START_LIVES : START_LIVES;
    bubblesCaught = 0;
    // The ball is a fresh one on every start, so effects of the last game are over; their
    // timers, if still pending, must not touch the new game.
    for (RunningEffect& effect : effects) {
        effect.running = false;
        ++effect.generation;
    }
    emitSignal(EXIT_ID, getTotalRingNum());
}

void DefaultGameProcessor::emitSignal(int objectId, int value) {
    for (const auto& object : levelData.getDrawables()) {
        if (object->getId() == objectId) object->emitSignal(value);
    }
}

int DefaultGameProcessor::getTotalRingNum() const { return static_cast<int>(levelData.getRingNum()); }

void DefaultGameProcessor::stateChanged(int code, int, int, void* data) {
    switch (code) {
        case BALL_HIT:
        case BALL_HIT_TOO:
            loseLife();
            break;
        case RING_PASSED:
            state.rings += 1;
            emitSignal(EXIT_ID, getTotalRingNum() - state.rings);
            state.score += POINTS_FOR_RING;
            notifyScore();
            rendererListener.notify(RendererListener::RING_PASSED, &state.rings);
            break;
        case BALL_GROW: {
            ball.setSize(BallHandler::BIG);
            engine::Vec2 p = ball.getPosition();
            // Without a position from the inflater the ball's own is used, and only the lift of
            // 0.2 remains. With the inflater at (4, 4) and the ball at (5, 4), the new place is
            // (5.35, 3.8); level y grows downwards, so the smaller y is higher.
            engine::Vec2 c = data ? *static_cast<const engine::Vec2*>(data) : p;
            // Pushed away from the inflater as far as it grew, and lifted clear of it.
            ball.setPosition(engine::Vec2(c.x + (p.x - c.x) * BuiltInIds::BallSizes::BIG,
                                          c.y + (p.y - c.y) * BuiltInIds::BallSizes::BIG -
                                              2 * BuiltInIds::POSSIBLE_THRESHOLD));
            // The call carries no values, so size and position must be in the ball record before
            // it.
            physics.updateBallData(true);
            rendererListener.notify(RendererListener::BALL_GREW, nullptr);
            // The push is not the ball's own movement, and `update` must not take it for a speed
            // peak.
            movedByRules = true;
            break;
        }
        case BALL_SHRINK:
            ball.setSize(BallHandler::SMALL);
            physics.updateBallData(true);
            rendererListener.notify(RendererListener::BALL_SHRANK, nullptr);
            break;
        case LEVITATION:
            startEffect(LEVITATION_EFFECT);
            break;
        case SPEED:
            startEffect(SPEED_EFFECT);
            break;
        case HELIUM:
            startEffect(HELIUM_EFFECT);
            break;
        case CHECKPOINT_REACHED: {
            state.checkpoints += 1;
            engine::Vec2 corner = data ? *static_cast<const engine::Vec2*>(data) : ball.getPosition();
            checkpointPosition = corner + engine::Vec2(BuiltInIds::BLOCK_HALF_SIZE, BuiltInIds::BLOCK_HALF_SIZE);
            checkpointSize = ball.getSize();
            emitSignal(CHECKPOINT_ID, CHECKPOINT_TAKEN);
            state.score += POINTS_FOR_CP;
            notifyScore();
            break;
        }
        case EXTRA_LIFE:
            state.lives += 1;
            // Counts catches, not lives: losing a life does not lower it, so at game over it can
            // be compared with the bubbles in the level.
            bubblesCaught += 1;
            rendererListener.notify(RendererListener::LIFE_GAINED, &state.lives);
            break;
        case EXIT_REACHED:
            gameInstance.setGameState(FINISHED);
            // The remaining lives are worth points, so they must be in the score before the stars
            // are worked out from it.
            state.score += state.lives * POINTS_FOR_LIFE + POINTS_FOR_EXIT;
            state.stars = getStarsForScore();
            notifyScore();
            state.passed = true;
            rendererListener.notify(RendererListener::LEVEL_WON, &state);
            break;
        default:
            break;
    }
}

void DefaultGameProcessor::loseLife() {
    // With safe hits a hit plays out as a lost life, back to the checkpoint, but keeps the count.
    if (!gameInstance.getAssists().safeHits) state.lives -= 1;
    ball.setSpeed(engine::Vec2(0, 0));
    // Every running effect ends with the life, also the last one, so that a continued game
    // starts clean.
    bool effectWasRunning = cancelEffects();
    if (state.lives > 0) {
        if (effectWasRunning) rendererListener.notify(RendererListener::EFFECT_CANCELLED, nullptr);
        // Set before the notification: a listener that calls `resolve` from within it leaves the
        // game running, while in the other order WAITING would overwrite that.
        gameInstance.setGameState(WAITING);
        rendererListener.notify(RendererListener::LIFE_LOST, &state.lives);
        return;
    }
    gameInstance.setGameState(FINISHED);
    rendererListener.notify(RendererListener::GAME_OVER, &state);
    if (bubblesCaught >= static_cast<unsigned>(countObjects(BUBBLE_ID))) {
        unsigned caught = bubblesCaught;
        history->notify("bubblelose", &caught);
    }
}

void DefaultGameProcessor::startEffect(EffectKind kind) {
    switch (kind) {
        case LEVITATION_EFFECT:
            ball.setLevitationEnabled(true);
            break;
        case SPEED_EFFECT:
            ball.setSpeedMultiplier(BuiltInIds::ENHANCED_SPEED);
            break;
        case HELIUM_EFFECT:
            ball.setGravityMultiplier(BuiltInIds::REVERSED_GRAVITY);
            // Gravity is applied by the physics world, which must be told of the new multiplier;
            // the ball keeps its size and place, so the flag is false.
            physics.updateBallData(false);
            break;
        case EFFECT_KINDS:
            return;
    }
    RunningEffect& effect = effects[kind];
    effect.running = true;
    // The timer remembers the number of its own pick-up. If it holds 4 and a second pick-up makes
    // the count 5, a late call with 4 finds no match and leaves the effect running.
    unsigned generation = ++effect.generation;
    const EffectDescription& description = EFFECT_DESCRIPTIONS[kind];
    if (scheduler) {
        // A second pick-up of the same kind replaces the pending timer, so its time starts again.
        scheduler->schedule(
            [this, kind, generation](float) {
                if (effects[kind].generation == generation) endEffect(kind);
            },
            description.timerKey, BuiltInIds::DEFAULT_EFFECT_TIME, 0, 0);
    }
    Effect started(description.code, BuiltInIds::DEFAULT_EFFECT_TIME, nullptr);
    rendererListener.notify(RendererListener::EFFECT_STARTED, &started);
}

// Puts the ball's value back and clears the running flag. Both a timer that ran out and
// `cancelEffects` come here; the renderer is not told, so `loseLife` reports a cancelled effect
// itself.
void DefaultGameProcessor::endEffect(EffectKind kind) {
    switch (kind) {
        case LEVITATION_EFFECT:
            lev(0);
            break;
        case SPEED_EFFECT:
            spd(0);
            break;
        case HELIUM_EFFECT:
            hlm(0);
            break;
        case EFFECT_KINDS:
            break;
    }
}

bool DefaultGameProcessor::cancelEffects() {
    bool anyRunning = false;
    for (int kind = 0; kind < EFFECT_KINDS; ++kind) {
        RunningEffect& effect = effects[kind];
        if (!effect.running) continue;
        anyRunning = true;
        endEffect(static_cast<EffectKind>(kind));
        // Makes a timer still pending for this effect stale, so it cannot end one picked up in the
        // next life.
        ++effect.generation;
    }
    return anyRunning;
}

void DefaultGameProcessor::lev(float) {
    ball.setLevitationEnabled(false);
    effects[LEVITATION_EFFECT].running = false;
}

void DefaultGameProcessor::spd(float) {
    ball.setSpeedMultiplier(BuiltInIds::DEFAULT_SPEED);
    effects[SPEED_EFFECT].running = false;
}

void DefaultGameProcessor::hlm(float) {
    ball.setGravityMultiplier(BuiltInIds::DEFAULT_GRAVITY);
    physics.updateBallData(false);
    effects[HELIUM_EFFECT].running = false;
}

float DefaultGameProcessor::takeDistance() {
    const float rest = static_cast<float>(state.distance);
    state.distance = 0;
    return rest;
}

void DefaultGameProcessor::continueWithLives(int lives) {
    // Only a lost game continues: a won one, or one still running, keeps its lives.
    if (state.passed || state.lives > 0 || lives <= 0 || gameInstance.getGameState() != FINISHED) return;
    state.lives = lives;
    resolve(1);
}

// Brings the ball back after a lost life: the record gets the checkpoint's place and size first,
// then the physics is updated, and only then does the game run again. The argument has no effect.
void DefaultGameProcessor::resolve(int) {
    ball.setPosition(checkpointPosition);
    ball.setSize(checkpointSize);
    physics.updateBallData(true);
    movedByRules = true;
    gameInstance.setGameState(RUNNING);
}

void DefaultGameProcessor::update(float dt) {
    engine::Vec2 p = ball.getPosition();
    engine::Vec2 d(std::abs(lastPosition.x - p.x), std::abs(lastPosition.y - p.y));
    lastPosition = p;

    // Only horizontal movement counts. At 9.8, a step of 0.3 gives 10.1: a piece of 10 is sent and
    // 0.1 stays for the next one.
    state.distance += d.x;
    if (state.distance > DISTANCE_PIECE) {
        float piece = static_cast<float>(DISTANCE_PIECE);
        history->notify(DISTANCE_EVENT, &piece);
        state.distance -= DISTANCE_PIECE;
    }

    float v = dt > 0 ? d.length() / dt : 0;
    // The history hears the peak of an acceleration when the ball starts to slow down; a
    // step in which the rules put the ball somewhere says nothing about its speed.
    if (peakSpeed > v) {
        float peak = peakSpeed;
        history->notify(SPEED_EVENT, &peak);
        peakSpeed = 0;
    } else if (!movedByRules) {
        peakSpeed = v;
    }

    if (ball.getVerticalSpeed() < 0) {
        float rising = -ball.getVerticalSpeed();
        history->notify(HIGH_EVENT, &rising);
    }
    movedByRules = false;
}

int DefaultGameProcessor::countObjects(int objectId) const {
    const auto objects = levelData.getDrawables();
    return static_cast<int>(
        std::count_if(objects.begin(), objects.end(), [objectId](const auto& object) { return object->getId() == objectId; }));
}

DefaultGameProcessor::StarScores DefaultGameProcessor::getScoreForStars() const {
    int bubbles = countObjects(BUBBLE_ID);
    const LevelInfo* info = levelData.getLevelInfo();
    if (info && info->getBubblesForMaxStars() != -1) bubbles = info->getBubblesForMaxStars();
    // With 2 bubbles, 5 rings and 2 checkpoints this is 7 * 1000 + 2 * 500 = 8000, so three stars
    // need 9000 and two need 7500.
    int collectables = (bubbles + countObjects(RING_ID)) * 1000 + countObjects(CHECKPOINT_ID) * 500;
    StarScores scores;
    scores.threeStarScore = collectables + 1000;
    scores.twoStarScore = collectables - 500;
    scores.oneStarScore = 0;
    return scores;
}

// A score equal to a limit earns the higher count: with limits of 9000 and 7500, 7500 gives two
// stars and 7499 gives one. The result is never below one.
int DefaultGameProcessor::getStarsForScore() const {
    StarScores scores = getScoreForStars();
    if (state.score >= scores.threeStarScore) return 3;
    if (state.score < scores.twoStarScore) return 1;
    return 2;
}

// Pays only for stars not earned before: going from 1 star to 3 adds entries 1 and 2 of the table.
// When that sum is 0, a win gets the completion reward. A null `current` means the game's own
// state.
int DefaultGameProcessor::getReward(const State& previous, const State* current) const {
    const State& result = current ? *current : state;
    // Star counts may come from the store: never index past the table.
    const int starMax = static_cast<int>(STAR_REWARDS.size());
    int earnedBefore = std::clamp(previous.stars, 0, starMax);
    int earnedNow = std::clamp(result.stars, 0, starMax);
    int sum = 0;
    for (int star = earnedBefore; star < earnedNow; ++star) sum += STAR_REWARDS[star];
    if (sum == 0 && result.passed) return COMPLETION_REWARD;
    return sum;
}

// Builds a state as if the level had been won with this many stars, holding the threshold score
// for them. With 0 stars it is not passed; above 3 the stars are kept but the score stays at its
// default.
GameProcessor::State DefaultGameProcessor::getForceState(int stars) const {
    State forced;
    forced.passed = stars > 0;
    forced.checkpoints = -1;
    if (stars > 0) {
        forced.stars = stars;
        StarScores scores = getScoreForStars();
        if (stars == 1) forced.score = scores.oneStarScore;
        else if (stars == 2) forced.score = scores.twoStarScore;
        else if (stars == 3) forced.score = scores.threeStarScore;
    }
    return forced;
}

void DefaultGameProcessor::notifyScore() {
    unsigned score = static_cast<unsigned>(state.score);
    rendererListener.notify(RendererListener::SCORE_CHANGED, &score);
}

}  // namespace Tavrino
