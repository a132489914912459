#include "engine/platform/PropertyList.h"
#include "engine/scene/ParticleEmitterDescription.h"
#include "engine/scene/ParticleSystem.h"
#include "fuzz/FuzzInput.h"

// A property list (XML or binary), as sprite sheets and particle effects come; a dictionary is
// also read as a particle effect, and an effect that is accepted runs a few frames.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return Tavrino::Fuzz::run([&] {
        const engine::Result<engine::Value> parsed = engine::PropertyList::parse(data, size);
        if (!parsed || parsed->getType() != engine::Value::Type::MAP) return;
        const auto description = engine::ParticleEmitterDescription::fromValueMap(parsed->asValueMap());
        if (!description) return;
        engine::ParticleSystem* particles = engine::ParticleSystem::createWithDescription(*description);
        for (int frame = 0; particles && frame < 3; ++frame) particles->update(1.0f / 60.0f);
    });
}
