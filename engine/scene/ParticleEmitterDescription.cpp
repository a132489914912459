/*
 * Turns a property-list dictionary into a checked emitter description. A table pairs every key
 * with a pointer to the member it fills; fromValueMap walks that table, and the member's type
 * picks the read overload that fetches and type-checks the value. Faults travel upwards as
 * one-line messages and the first one ends the work, so a caller gets a complete description or
 * none. Ranges are checked only after the whole table has been read.
 */
#include "engine/scene/ParticleEmitterDescription.h"

#include <utility>
#include <variant>

#include <fmt/format.h>

#include "engine/platform/FileUtils.h"
#include "engine/platform/PropertyList.h"

namespace engine {

namespace {

bool isNumber(Value::Type type) {
    return type == Value::Type::INTEGER || type == Value::Type::FLOAT || type == Value::Type::DOUBLE;
}

// Chooses the article by the first letter, as in "an integer" or "a string". The type name must
// not be empty, because front() reads its first character.
std::string withArticle(Value::Type type) {
    const std::string name = PropertyList::typeName(type);
    return (std::string("aeiou").find(name.front()) != std::string::npos ? "an " : "a ") + name;
}

using Description = ParticleEmitterDescription;

/// The value under `key`; null when it is absent and may be.
Result<const Value*> lookUp(const ValueMap& map, const char* key, bool isRequired, const char* within) {
    auto found = map.find(key);
    // The pointer handed back refers into the map itself, so the map must outlive it and stay
    // unchanged meanwhile.
    if (found != map.end()) return &found->second;
    // An empty within means the root dictionary: a missing key then reads no "life", while inside
    // a nested one it reads "gravity" has no "x".
    if (isRequired) return fail(*within ? fmt::format("\"{}\" has no \"{}\"", within, key) : fmt::format("no \"{}\"", key));
    return nullptr;
}

/// The dictionary under `key`; null when it is absent and may be.
Result<const ValueMap*> dictionary(const ValueMap& map, const char* key, bool isRequired) {
    Result<const Value*> value = lookUp(map, key, isRequired, "");
    if (!value) return fail(value.error());
    // A failed Result means a fault, while a null inside a good one means an optional key was left
    // out; callers must test both, in that order.
    if (!*value) return nullptr;
    if ((*value)->getType() != Value::Type::MAP) {
        return fail(fmt::format("\"{}\" is {}, not a dictionary", key, withArticle((*value)->getType())));
    }
    return &(*value)->asValueMap();
}

Result<float> number(const ValueMap& map, const char* key, bool isRequired, float fallback, const char* within = "") {
    Result<const Value*> value = lookUp(map, key, isRequired, within);
    if (!value) return fail(value.error());
    if (!*value) return fallback;
    if (!isNumber((*value)->getType())) {
        std::string name = *within ? fmt::format("{}.{}", within, key) : key;
        return fail(fmt::format("\"{}\" is {}, not a number", name, withArticle((*value)->getType())));
    }
    return (*value)->asFloat();
}

/// Each reader below gives the value under `key`, or `fallback` when it is absent and may be.
Result<int> read(const ValueMap& map, const char* key, bool isRequired, int fallback) {
    Result<const Value*> value = lookUp(map, key, isRequired, "");
    if (!value) return fail(value.error());
    if (!*value) return fallback;
    // Stricter than the float readers: a real such as 120.0 is refused rather than cut down to an
    // integer.
    if ((*value)->getType() != Value::Type::INTEGER) {
        return fail(fmt::format("\"{}\" is {}, not an integer", key, withArticle((*value)->getType())));
    }
    return (*value)->asInt();
}

Result<float> read(const ValueMap& map, const char* key, bool isRequired, float fallback) {
    return number(map, key, isRequired, fallback);
}

Result<Vec2> read(const ValueMap& map, const char* key, bool isRequired, Vec2 fallback) {
    Result<const ValueMap*> fields = dictionary(map, key, isRequired);
    if (!fields) return fail(fields.error());
    if (!*fields) return fallback;
    Vec2 vector;
    static const std::pair<const char*, float Vec2::*> CHANNELS[] = {{"x", &Vec2::x}, {"y", &Vec2::y}};
    for (const auto& [name, channel] : CHANNELS) {
        // isRequired governs only the dictionary itself. Once that is present each field must be
        // too, so gravity with x alone fails with "gravity" has no "y" instead of taking the
        // fallback's y.
        Result<float> value = number(**fields, name, true, 0, key);
        if (!value) return fail(value.error());
        vector.*channel = *value;
    }
    return vector;
}

Result<Description::Color> read(const ValueMap& map, const char* key, bool isRequired, Description::Color fallback) {
    using Color = Description::Color;
    Result<const ValueMap*> fields = dictionary(map, key, isRequired);
    if (!fields) return fail(fields.error());
    if (!*fields) return fallback;
    Color color;
    static const std::pair<const char*, float Color::*> CHANNELS[] = {
        {"r", &Color::r}, {"g", &Color::g}, {"b", &Color::b}, {"a", &Color::a}};
    for (const auto& [name, channel] : CHANNELS) {
        // Channels are not held to 0 to 1 here; a value such as 1.2 enters the description and is
        // limited only when a particle is born.
        Result<float> value = number(**fields, name, true, 0, key);
        if (!value) return fail(value.error());
        color.*channel = *value;
    }
    return color;
}

Result<BlendMode> read(const ValueMap& map, const char* key, bool isRequired, BlendMode fallback) {
    Result<const Value*> value = lookUp(map, key, isRequired, "");
    if (!value) return fail(value.error());
    if (!*value) return fallback;
    // A value that is not a string matches neither word and gets the same failure as an unknown
    // one.
    const std::string name = (*value)->getType() == Value::Type::STRING ? (*value)->asString() : std::string();
    if (name == "additive") return BlendMode::ADDITIVE;
    if (name == "normal") return BlendMode::NORMAL;
    return fail(fmt::format("\"{}\" is neither \"additive\" nor \"normal\"", key));
}

using Member = std::variant<int Description::*, float Description::*, Vec2 Description::*, Description::Color Description::*,
                            BlendMode Description::*>;

constexpr bool REQUIRED = true;
constexpr bool OPTIONAL = false;

/// The keys of an emitter file, in the order they are checked: the first fault is the one told.
const struct Field {
    const char* key;
    // The alternative held here decides which read overload runs, so a member of a new type needs
    // both an alternative in Member and an overload of read.
    Member member;
    bool isRequired;
} FIELDS[] = {
    {"maxParticles", &Description::maxParticles, REQUIRED},
    {"duration", &Description::duration, REQUIRED},
    {"life", &Description::life, REQUIRED},
    {"lifeVariance", &Description::lifeVariance, OPTIONAL},
    {"emissionRate", &Description::emissionRate, OPTIONAL},
    {"angle", &Description::angle, REQUIRED},
    {"angleVariance", &Description::angleVariance, OPTIONAL},
    {"speed", &Description::speed, REQUIRED},
    {"speedVariance", &Description::speedVariance, OPTIONAL},
    {"gravity", &Description::gravity, OPTIONAL},
    {"radialAcceleration", &Description::radialAcceleration, OPTIONAL},
    {"radialAccelerationVariance", &Description::radialAccelerationVariance, OPTIONAL},
    {"tangentialAcceleration", &Description::tangentialAcceleration, OPTIONAL},
    {"tangentialAccelerationVariance", &Description::tangentialAccelerationVariance, OPTIONAL},
    {"startSize", &Description::startSize, REQUIRED},
    {"startSizeVariance", &Description::startSizeVariance, OPTIONAL},
    {"endSize", &Description::endSize, OPTIONAL},
    {"endSizeVariance", &Description::endSizeVariance, OPTIONAL},
    {"startColor", &Description::startColor, REQUIRED},
    {"startColorVariance", &Description::startColorVariance, OPTIONAL},
    {"endColor", &Description::endColor, REQUIRED},
    {"endColorVariance", &Description::endColorVariance, OPTIONAL},
    {"blend", &Description::blend, OPTIONAL},
    {"positionVariance", &Description::positionVariance, OPTIONAL},
};

}  // namespace

Result<ParticleEmitterDescription> ParticleEmitterDescription::fromValueMap(const ValueMap& map) {
    ParticleEmitterDescription d;
    for (const Field& field : FIELDS) {
        Result<> taken = std::visit(
            [&](auto member) -> Result<> {
                // No two table entries share a member, so d still holds this one's default, which
                // serves as the fallback. With endSize left out, read returns -1 and the size
                // stays SAME_AS_START_SIZE.
                auto value = read(map, field.key, field.isRequired, d.*member);
                if (!value) return fail(value.error());
                d.*member = *value;
                return {};
            },
            field.member);
        if (!taken) return fail(taken.error());
    }
    if (d.maxParticles < 1 || d.maxParticles > MAX_PARTICLES) {
        return fail(fmt::format("\"maxParticles\" is {}, not from 1 to {}", d.maxParticles, MAX_PARTICLES));
    }
    // Written as a negation so that a NaN is refused as well. A life of 0 must not get through,
    // since the emission rate may be derived by dividing by it.
    if (!(d.life > 0)) return fail(fmt::format("\"life\" is {}, not above 0", d.life));
    // The comparison with -1 is exact: -0.5 is refused, not taken as endless.
    if (d.duration < 0 && d.duration != DURATION_FOREVER) {
        return fail(fmt::format("\"duration\" is {}, neither -1 (for ever) nor 0 or more", d.duration));
    }
    if (d.emissionRate < 0) return fail(fmt::format("\"emissionRate\" is {}, below 0", d.emissionRate));
    return d;
}

Result<ParticleEmitterDescription> ParticleEmitterDescription::fromFile(const std::string& plistAssetPath) {
    const Result<ValueMap> map = FileUtils::getInstance().getValueMapFromFile(plistAssetPath);
    if (!map) return fail(map.error());
    Result<ParticleEmitterDescription> description = fromValueMap(*map);
    // fromValueMap knows no path, so it is added here, giving for example particles/flame.plist:
    // no "life".
    if (!description) return fail(plistAssetPath + ": " + description.error());
    return description;
}

}  // namespace engine
