#pragma once

#include <string>

#include "engine/core/Geometry.h"
#include "engine/core/Result.h"
#include "engine/core/Value.h"
#include "engine/render/Renderer.h"

namespace engine {

/// What a particle emitter makes and how its particles move and change: the settings of a
/// ParticleSystem, read from an emitter file (format in ParticleSystem.h) or set in code.
/// Every "variance" widens its value to value ± variance, evenly spread, per particle.
/// Positions and lengths are in the system's own space; angles in degrees, counter-clockwise
/// from +x (90 is straight up); times in seconds.
struct ParticleEmitterDescription {
    /// A colour with channels from 0 to 1.
    struct Color {
        float r = 0, g = 0, b = 0, a = 0;
        constexpr bool operator==(const Color&) const = default;
    };

    static constexpr int MAX_PARTICLES = 10000;
    static constexpr float DURATION_FOREVER = -1;
    static constexpr float SAME_AS_START_SIZE = -1;

    int maxParticles = 100;                ///< alive at once, 1 to MAX_PARTICLES
    float duration = DURATION_FOREVER;     ///< of emission; DURATION_FOREVER never stops
    float life = 1, lifeVariance = 0;      ///< of each particle, above 0
    float emissionRate = 0;                ///< particles a second; 0 keeps the pool full: maxParticles / life
    float angle = 90, angleVariance = 0;   ///< of the starting direction
    float speed = 0, speedVariance = 0;    ///< at the start, units a second
    Vec2 gravity;                          ///< units a second², the same for every particle
    /// Units a second² away from the emitter's origin (negative: towards it).
    float radialAcceleration = 0, radialAccelerationVariance = 0;
    /// Units a second² across the line to the origin, counter-clockwise when positive.
    float tangentialAcceleration = 0, tangentialAccelerationVariance = 0;
    float startSize = 8, startSizeVariance = 0;  ///< side of the square, units
    /// Side at the end of life; SAME_AS_START_SIZE (any negative) keeps the start size.
    float endSize = SAME_AS_START_SIZE, endSizeVariance = 0;
    Color startColor{1, 1, 1, 1}, startColorVariance;
    Color endColor{1, 1, 1, 0}, endColorVariance;
    BlendMode blend = BlendMode::NORMAL;
    /// Particles are born within ± this of the origin.
    Vec2 positionVariance;

    /// The description an emitter file holds, or one line naming the file and the fault
    /// ("particles/flame.plist: \"life\" is a string, not a number").
    static Result<ParticleEmitterDescription> fromFile(const std::string& plistAssetPath);
    /// As `fromFile`, from the file's root dictionary; the failure then names only the fault.
    static Result<ParticleEmitterDescription> fromValueMap(const ValueMap& map);
};

}  // namespace engine
