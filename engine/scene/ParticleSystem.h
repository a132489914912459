#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/RefPtr.h"
#include "engine/scene/Node.h"
#include "engine/scene/ParticleEmitterDescription.h"
#include "engine/scene/Texture.h"

namespace engine {

/// An emitter of short-lived squares (flames, sparks, dust) with its own pool of particles,
/// drawn in one batch. Particles are born at the system's origin, live in its space (so they
/// move, turn and scale with the node that holds it), fly under gravity and their radial and
/// tangential accelerations, and change size and colour linearly over their lives. The
/// system starts emitting as soon as it is made and updates itself every frame once it runs in
/// a scene. Every particle is drawn as the whole texture (untextured squares without one),
/// tinted by its colour, the node's displayed colour and opacity. Randomness comes from its
/// own generator: the same seed and the same frames give the very same particles, so replays
/// draw the same flames.
///
/// Emitter files are property lists whose root dictionary holds (numbers may be `<integer>`
/// or `<real>`; sizes, lengths and the meaning of each value as in ParticleEmitterDescription):
///
///     <key>maxParticles</key> <integer>120</integer>   required, 1 to 10000
///     <key>duration</key> <real>-1</real>              required; -1 emits for ever
///     <key>life</key> <real>0.8</real>                 required, above 0
///     <key>lifeVariance</key> <real>0.2</real>
///     <key>emissionRate</key> <real>150</real>         0 or absent: maxParticles / life
///     <key>angle</key> <real>90</real>                 required; degrees, 90 is up
///     <key>angleVariance</key> <real>15</real>
///     <key>speed</key> <real>40</real>                 required
///     <key>speedVariance</key> <real>10</real>
///     <key>gravity</key> <dict> <key>x</key> <real>0</real> <key>y</key> <real>20</real> </dict>
///     <key>radialAcceleration</key> <real>0</real>
///     <key>radialAccelerationVariance</key> <real>0</real>
///     <key>tangentialAcceleration</key> <real>0</real>
///     <key>tangentialAccelerationVariance</key> <real>0</real>
///     <key>startSize</key> <real>24</real>             required
///     <key>startSizeVariance</key> <real>6</real>
///     <key>endSize</key> <real>4</real>                absent or -1: the start size
///     <key>endSizeVariance</key> <real>0</real>
///     <key>startColor</key>                            required; channels 0 to 1
///       <dict> <key>r</key> <real>1</real> <key>g</key> <real>0.6</real>
///              <key>b</key> <real>0.1</real> <key>a</key> <real>1</real> </dict>
///     <key>startColorVariance</key> <dict> r, g, b, a as above </dict>
///     <key>endColor</key> <dict> r, g, b, a </dict>   required
///     <key>endColorVariance</key> <dict> r, g, b, a </dict>
///     <key>blend</key> <string>additive</string>       or "normal" (the default)
///     <key>positionVariance</key> <dict> <key>x</key> <real>4</real> <key>y</key> <real>2</real> </dict>
///
/// Other optional keys are 0 when absent. A vector or colour dictionary needs all its fields;
/// keys not listed are ignored. The texture is not part of the file: set it with `setTexture`.
class ParticleSystem : public Node {
public:
    static constexpr std::uint32_t DEFAULT_RANDOM_SEED = 1;

    /// One particle, in the system's space.
    struct Particle {
        Vec2 position;
        Vec2 velocity;  ///< units a second
        float radialAcceleration = 0, tangentialAcceleration = 0;
        float size = 0, sizeChange = 0;  ///< side, and its change a second
        ParticleEmitterDescription::Color color, colorChange;  ///< colour, and its change a second
        float timeLeft = 0;  ///< seconds
    };

    /// The system an emitter file describes; null for a missing or malformed file, which is
    /// named once (with its fault) under `--verbose`.
    static ParticleSystem* create(const std::string& plistAssetPath);
    /// A system of the default description with room for `count` particles (clamped to
    /// 1–MAX_PARTICLES), to be set up in code.
    static ParticleSystem* createWithTotalParticles(int count);
    static ParticleSystem* createWithDescription(const ParticleEmitterDescription& description);

    using Node::init;
    bool init(const ParticleEmitterDescription& description);

    const ParticleEmitterDescription& getDescription() const { return description_; }
    void setDescription(const ParticleEmitterDescription& description);
    /// Room for `count` particles (clamped to 1–MAX_PARTICLES); living particles beyond it go.
    void setTotalParticles(int count);
    int getTotalParticles() const { return description_.maxParticles; }
    void setDuration(float seconds) { description_.duration = seconds; }
    /// A particle already alive keeps its life; particles whose life comes out at 0 or less
    /// are never born.
    void setLife(float seconds, float variance = 0);
    /// 0 keeps the pool full: total / life.
    void setEmissionRate(float particlesPerSecond) { description_.emissionRate = particlesPerSecond; }
    void setAngle(float degrees, float variance = 0);
    void setSpeed(float speed, float variance = 0);
    void setGravity(const Vec2& gravity) { description_.gravity = gravity; }
    void setRadialAcceleration(float acceleration, float variance = 0);
    void setTangentialAcceleration(float acceleration, float variance = 0);
    void setStartSize(float size, float variance = 0);
    void setEndSize(float size, float variance = 0);
    void setStartColor(const ParticleEmitterDescription::Color& color,
                       const ParticleEmitterDescription::Color& variance = {});
    void setEndColor(const ParticleEmitterDescription::Color& color,
                     const ParticleEmitterDescription::Color& variance = {});
    void setPositionVariance(const Vec2& variance) { description_.positionVariance = variance; }
    void setBlendMode(BlendMode blend) { description_.blend = blend; }

    /// The picture of every particle; null draws untextured squares.
    void setTexture(Texture* texture) { texture_ = texture; }
    Texture* getTexture() const { return texture_.get(); }
    /// Restarts the generator from `seed`.
    void setRandomSeed(std::uint32_t seed);

    /// Starts over: no particles, emission running and its duration counted from now.
    void resetSystem();
    /// Ends emission; the particles alive live out their lives.
    void stopSystem();
    /// Whether it is still emitting.
    bool isActive() const { return active_; }
    /// When set, the system leaves its parent once it has stopped and its last particle died.
    void setAutoRemoveOnFinish(bool autoRemove) { autoRemoveOnFinish_ = autoRemove; }
    bool isAutoRemoveOnFinish() const { return autoRemoveOnFinish_; }
    const std::vector<Particle>& getParticles() const { return particles_; }
    std::size_t getParticleCount() const { return particles_.size(); }

    /// Ages and moves the particles by `dt` seconds, then emits the new ones.
    void update(float dt) override;
    void draw(Renderer& renderer, const AffineTransform& transform, const Color4B& color) override;

private:
    void emit();
    /// Evenly spread in [-1, 1).
    float nextSpread();

    ParticleEmitterDescription description_;
    std::vector<Particle> particles_;
    RefPtr<Texture> texture_;
    std::uint32_t randomState_ = 0;
    float emitCounter_ = 0;
    float elapsed_ = 0;
    bool active_ = true;
    bool autoRemoveOnFinish_ = false;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
};

}  // namespace engine
