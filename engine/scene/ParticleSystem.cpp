/*
 * Simulates a pool of short-lived squares and hands them to the renderer as one list of triangles.
 * Each update first ages, removes and moves the living particles, then lets emit add new ones at
 * the current rate; draw rebuilds its vertex arrays from the pool. New speed, size or colour
 * settings reach only particles born later, while gravity and blend mode affect the living at
 * once. Every random number comes from nextSpread, so the order of the draws is part of the
 * result. The pool never outgrows maxParticles.
 */
#include "engine/scene/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/base/Log.h"
#include "engine/render/Renderer.h"

namespace engine {

namespace {

using Color = ParticleEmitterDescription::Color;

// Clamping keeps both ends of a particle's colour change in range: 0.9 with variance 0.3 and
// spread 0.5 would be 1.05 and becomes 1.
Color spreadColor(const Color& base, const Color& variance, float r, float g, float b, float a) {
    return {std::clamp(base.r + variance.r * r, 0.0f, 1.0f), std::clamp(base.g + variance.g * g, 0.0f, 1.0f),
            std::clamp(base.b + variance.b * b, 0.0f, 1.0f), std::clamp(base.a + variance.a * a, 0.0f, 1.0f)};
}

// Scales the tint by the channel and rounds to nearest: 0.5 of 255 is 127.5 and gives 128. The
// clamp is needed because update adds to colours without limiting them, and the result must fit a
// byte.
std::uint8_t toByte(float channel, std::uint8_t tint) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(channel, 0.0f, 1.0f) * tint));
}

int clampedCount(int count) { return std::clamp(count, 1, ParticleEmitterDescription::MAX_PARTICLES); }

}  // namespace

ParticleSystem* ParticleSystem::create(const std::string& plistAssetPath) {
    const Result<ParticleEmitterDescription> description = ParticleEmitterDescription::fromFile(plistAssetPath);
    if (!description) {
        Log::diagnosticOnce("PARTICLES", description.error());
        return nullptr;
    }
    return createWithDescription(*description);
}

ParticleSystem* ParticleSystem::createWithTotalParticles(int count) {
    ParticleEmitterDescription description;
    description.maxParticles = clampedCount(count);
    return createWithDescription(description);
}

ParticleSystem* ParticleSystem::createWithDescription(const ParticleEmitterDescription& description) {
    return createNode<ParticleSystem>(description);
}

bool ParticleSystem::init(const ParticleEmitterDescription& description) {
    setDescription(description);
    // Seeding must come before the first emit: a generator left at 0 stays at 0, and every spread
    // would then be -1.
    setRandomSeed(DEFAULT_RANDOM_SEED);
    scheduleUpdate();
    return true;
}

void ParticleSystem::setDescription(const ParticleEmitterDescription& description) {
    description_ = description;
    setTotalParticles(description.maxParticles);
}

void ParticleSystem::setTotalParticles(int count) {
    description_.maxParticles = clampedCount(count);
    // Cuts from the end of the pool, which need not hold the youngest, as removal in update moves
    // the last particle into earlier slots. Reserving the full count means emit never reallocates.
    if (particles_.size() > static_cast<std::size_t>(description_.maxParticles)) particles_.resize(description_.maxParticles);
    particles_.reserve(description_.maxParticles);
}

void ParticleSystem::setLife(float seconds, float variance) {
    description_.life = seconds;
    description_.lifeVariance = variance;
}

void ParticleSystem::setAngle(float degrees, float variance) {
    description_.angle = degrees;
    description_.angleVariance = variance;
}

void ParticleSystem::setSpeed(float speed, float variance) {
    description_.speed = speed;
    description_.speedVariance = variance;
}

void ParticleSystem::setRadialAcceleration(float acceleration, float variance) {
    description_.radialAcceleration = acceleration;
    description_.radialAccelerationVariance = variance;
}

void ParticleSystem::setTangentialAcceleration(float acceleration, float variance) {
    description_.tangentialAcceleration = acceleration;
    description_.tangentialAccelerationVariance = variance;
}

void ParticleSystem::setStartSize(float size, float variance) {
    description_.startSize = size;
    description_.startSizeVariance = variance;
}

void ParticleSystem::setEndSize(float size, float variance) {
    description_.endSize = size;
    description_.endSizeVariance = variance;
}

void ParticleSystem::setStartColor(const Color& color, const Color& variance) {
    description_.startColor = color;
    description_.startColorVariance = variance;
}

void ParticleSystem::setEndColor(const Color& color, const Color& variance) {
    description_.endColor = color;
    description_.endColorVariance = variance;
}

void ParticleSystem::setRandomSeed(std::uint32_t seed) {
    // Spread nearby seeds apart; xorshift must never hold 0.
    randomState_ = seed * 0x9E3779B9u + 0x7F4A7C15u;
    if (randomState_ == 0) randomState_ = 1;
}

float ParticleSystem::nextSpread() {
    std::uint32_t x = randomState_;
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    randomState_ = x;
    // The top 24 bits, 0 to 16777215, fit a float exactly. Scaled they run from 0 to just under 2,
    // so 8388608 gives 0 and 1 is never reached.
    return static_cast<float>(x >> 8) * (2.0f / 16777216.0f) - 1.0f;
}

void ParticleSystem::resetSystem() {
    // The generator is left as it is, so a restart draws new numbers; replaying the same particles
    // also takes a call to setRandomSeed.
    particles_.clear();
    active_ = true;
    elapsed_ = 0;
    emitCounter_ = 0;
}

void ParticleSystem::stopSystem() {
    active_ = false;
    emitCounter_ = 0;
}

void ParticleSystem::emit() {
    const ParticleEmitterDescription& d = description_;
    // Every particle draws the same numbers in the same order, whatever it turns out to be,
    // so one seed always gives one sequence of particles. Each draw is a statement of its own:
    // the order of a call's arguments differs between compilers. (The order, y before x and
    // alpha before red, is the one the reference pictures were made with.)
    const float life = d.life + d.lifeVariance * nextSpread();
    const float spreadY = nextSpread();
    const float spreadX = nextSpread();
    const Vec2 position(d.positionVariance.x * spreadX, d.positionVariance.y * spreadY);
    const float direction = (d.angle + d.angleVariance * nextSpread()) * std::numbers::pi_v<float> / 180;
    const float speed = d.speed + d.speedVariance * nextSpread();
    const float radial = d.radialAcceleration + d.radialAccelerationVariance * nextSpread();
    const float tangential = d.tangentialAcceleration + d.tangentialAccelerationVariance * nextSpread();
    const float startSize = std::max(0.0f, d.startSize + d.startSizeVariance * nextSpread());
    const float endSpread = nextSpread();
    const float endSize = d.endSize < 0 ? startSize : std::max(0.0f, d.endSize + d.endSizeVariance * endSpread);
    auto spreadOf = [this](const Color& base, const Color& variance) {
        const float a = nextSpread();
        const float b = nextSpread();
        const float g = nextSpread();
        const float r = nextSpread();
        return spreadColor(base, variance, r, g, b, a);
    };
    const Color start = spreadOf(d.startColor, d.startColorVariance);
    const Color end = spreadOf(d.endColor, d.endColorVariance);
    // Comes after all the draws, so an unborn particle uses up as many numbers as a living one,
    // and before the divisions by life.
    if (life <= 0) return;

    Particle p;
    p.position = position;
    p.velocity = Vec2(std::cos(direction), std::sin(direction)) * speed;
    p.radialAcceleration = radial;
    p.tangentialAcceleration = tangential;
    p.size = startSize;
    // Changes are per second and reach the end value just as timeLeft runs out: 24 shrinking to 4
    // over 0.8 seconds is -25 a second.
    p.sizeChange = (endSize - startSize) / life;
    p.color = start;
    p.colorChange = {(end.r - start.r) / life, (end.g - start.g) / life, (end.b - start.b) / life, (end.a - start.a) / life};
    p.timeLeft = life;
    particles_.push_back(p);
}

void ParticleSystem::update(float dt) {
    const ParticleEmitterDescription& d = description_;
    // i advances only past a survivor: after a removal the same slot holds the former last
    // particle, which has not been aged yet.
    for (std::size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.timeLeft -= dt;
        if (p.timeLeft <= 0) {
            // Order does not matter to additive flames or to a blur of sparks; the swap keeps
            // removal cheap.
            p = particles_.back();
            particles_.pop_back();
            continue;
        }
        // Measured from the system's origin, not the birth point. Exactly at the origin there is
        // no direction, so both vectors are zero and only gravity acts.
        float distance = p.position.length();
        Vec2 outwards = distance > 0 ? p.position / distance : Vec2();
        // A quarter turn counter-clockwise: outwards (1, 0) gives (0, 1).
        Vec2 across(-outwards.y, outwards.x);
        p.velocity += (d.gravity + outwards * p.radialAcceleration + across * p.tangentialAcceleration) * dt;
        // Uses the velocity just updated; swapping the two steps would change the paths a given
        // seed produces.
        p.position += p.velocity * dt;
        p.size = std::max(0.0f, p.size + p.sizeChange * dt);
        p.color.r += p.colorChange.r * dt;
        p.color.g += p.colorChange.g * dt;
        p.color.b += p.colorChange.b * dt;
        p.color.a += p.colorChange.a * dt;
        ++i;
    }

    if (active_) {
        // With no rate set, 120 particles living 0.8 seconds need 150 a second. setLife accepts 0,
        // and the inner test keeps that from being divided by.
        const float rate = d.emissionRate > 0 ? d.emissionRate : (d.life > 0 ? d.maxParticles / d.life : 0);
        // Carries fractions between frames: 160 a second over 1/64 second adds 2.5, so two are
        // born now and three next time. Each attempt takes one off, even if emit gives up, so the
        // loop ends.
        emitCounter_ += rate * dt;
        while (emitCounter_ >= 1 && particles_.size() < static_cast<std::size_t>(d.maxParticles)) {
            emit();
            emitCounter_ -= 1;
        }
        // A full pool does not save up particles to burst out later.
        emitCounter_ = std::min(emitCounter_, 1.0f);
        elapsed_ += dt;
        // Tested after emission, so a duration of 0 still lets one update emit. Any negative
        // duration runs on until stopSystem is called.
        if (d.duration >= 0 && elapsed_ >= d.duration) stopSystem();
    }

    if (!active_ && particles_.empty() && autoRemoveOnFinish_) {
        // This may be the last reference to the system: nothing of it may be touched after.
        removeFromParent();
    }
}

void ParticleSystem::draw(Renderer& renderer, const AffineTransform& transform, const Color4B& color) {
    if (particles_.empty()) return;
    vertices_.clear();
    indices_.clear();
    // A square's half sides in device pixels follow the node's scale and rotation.
    const Vec2 unitX(transform.a, transform.b), unitY(transform.c, transform.d);
    for (const Particle& p : particles_) {
        const Vec2 centre = transform.apply(p.position);
        const Vec2 halfX = unitX * (p.size / 2), halfY = unitY * (p.size / 2);
        const SDL_Color tint{toByte(p.color.r, color.r), toByte(p.color.g, color.g), toByte(p.color.b, color.b),
                             toByte(p.color.a, color.a)};
        const int first = static_cast<int>(vertices_.size());
        // Bottom-left, bottom-right, top-left, top-right of the picture.
        const Vec2 corners[4] = {centre - halfX - halfY, centre + halfX - halfY, centre - halfX + halfY,
                                 centre + halfX + halfY};
        const SDL_FPoint uv[4] = {{0, 1}, {1, 1}, {0, 0}, {1, 0}};
        for (int k = 0; k < 4; ++k) vertices_.push_back({{corners[k].x, corners[k].y}, tint, uv[k]});
        // Two triangles sharing the diagonal from bottom-right to top-left. first was taken before
        // the corners were added, so the third particle gets 8, 9, 10 and 10, 9, 11.
        indices_.insert(indices_.end(), {first, first + 1, first + 2, first + 2, first + 1, first + 3});
    }
    renderer.drawTriangles(texture_.get(), description_.blend, vertices_.data(), static_cast<int>(vertices_.size()),
                           indices_.data(), static_cast<int>(indices_.size()));
}

}  // namespace engine
