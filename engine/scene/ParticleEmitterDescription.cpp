#include "engine/scene/ParticleEmitterDescription.h"

#include <fmt/format.h>

#include "engine/platform/FileUtils.h"
#include "engine/platform/PropertyList.h"

namespace engine {

namespace {

bool isNumber(Value::Type type) {
    return type == Value::Type::INTEGER || type == Value::Type::FLOAT || type == Value::Type::DOUBLE;
}

std::string withArticle(Value::Type type) {
    const std::string name = PropertyList::typeName(type);
    return (std::string("aeiou").find(name.front()) != std::string::npos ? "an " : "a ") + name;
}

/// Reads the keys of one dictionary, keeping the first fault it meets.
class Reader {
public:
    explicit Reader(const ValueMap& map) : map_(map) {}

    const std::string& getError() const { return error_; }

    /// A whole number; always required.
    void integer(const char* key, int& out) {
        const Value* value = find(map_, key, true, "");
        if (!value) return;
        if (value->getType() != Value::Type::INTEGER) {
            return fail(fmt::format("\"{}\" is {}, not an integer", key, withArticle(value->getType())));
        }
        out = value->asInt();
    }

    void number(const char* key, float& out, bool required = false) { readNumber(map_, key, out, required, ""); }

    void vector(const char* key, Vec2& out) {
        const ValueMap* fields = dictionary(key, false);
        if (!fields) return;
        readNumber(*fields, "x", out.x, true, key);
        readNumber(*fields, "y", out.y, true, key);
    }

    void color(const char* key, ParticleEmitterDescription::Color& out, bool required = false) {
        const ValueMap* fields = dictionary(key, required);
        if (!fields) return;
        readNumber(*fields, "r", out.r, true, key);
        readNumber(*fields, "g", out.g, true, key);
        readNumber(*fields, "b", out.b, true, key);
        readNumber(*fields, "a", out.a, true, key);
    }

    void blend(const char* key, BlendMode& out) {
        const Value* value = find(map_, key, false, "");
        if (!value) return;
        const std::string name = value->getType() == Value::Type::STRING ? value->asString() : std::string();
        if (name == "additive") {
            out = BlendMode::ADDITIVE;
        } else if (name == "normal") {
            out = BlendMode::NORMAL;
        } else {
            fail(fmt::format("\"{}\" is neither \"additive\" nor \"normal\"", key));
        }
    }

    void fail(std::string message) {
        if (error_.empty()) error_ = std::move(message);
    }

private:
    /// The value under `key`, or null: absent (a fault when required) or after a fault.
    const Value* find(const ValueMap& map, const char* key, bool required, const char* within) {
        if (!error_.empty()) return nullptr;
        auto found = map.find(key);
        if (found != map.end()) return &found->second;
        if (required) fail(*within ? fmt::format("\"{}\" has no \"{}\"", within, key) : fmt::format("no \"{}\"", key));
        return nullptr;
    }

    void readNumber(const ValueMap& map, const char* key, float& out, bool required, const char* within) {
        const Value* value = find(map, key, required, within);
        if (!value) return;
        if (!isNumber(value->getType())) {
            std::string name = *within ? fmt::format("{}.{}", within, key) : key;
            return fail(fmt::format("\"{}\" is {}, not a number", name, withArticle(value->getType())));
        }
        out = value->asFloat();
    }

    const ValueMap* dictionary(const char* key, bool required) {
        const Value* value = find(map_, key, required, "");
        if (!value) return nullptr;
        if (value->getType() != Value::Type::MAP) {
            fail(fmt::format("\"{}\" is {}, not a dictionary", key, withArticle(value->getType())));
            return nullptr;
        }
        return &value->asValueMap();
    }

    const ValueMap& map_;
    std::string error_;
};

}  // namespace

Result<ParticleEmitterDescription> ParticleEmitterDescription::fromValueMap(const ValueMap& map) {
    ParticleEmitterDescription d;
    Reader read(map);
    read.integer("maxParticles", d.maxParticles);
    read.number("duration", d.duration, true);
    read.number("life", d.life, true);
    read.number("lifeVariance", d.lifeVariance);
    read.number("emissionRate", d.emissionRate);
    read.number("angle", d.angle, true);
    read.number("angleVariance", d.angleVariance);
    read.number("speed", d.speed, true);
    read.number("speedVariance", d.speedVariance);
    read.vector("gravity", d.gravity);
    read.number("radialAcceleration", d.radialAcceleration);
    read.number("radialAccelerationVariance", d.radialAccelerationVariance);
    read.number("tangentialAcceleration", d.tangentialAcceleration);
    read.number("tangentialAccelerationVariance", d.tangentialAccelerationVariance);
    read.number("startSize", d.startSize, true);
    read.number("startSizeVariance", d.startSizeVariance);
    read.number("endSize", d.endSize);
    read.number("endSizeVariance", d.endSizeVariance);
    read.color("startColor", d.startColor, true);
    read.color("startColorVariance", d.startColorVariance);
    read.color("endColor", d.endColor, true);
    read.color("endColorVariance", d.endColorVariance);
    read.blend("blend", d.blend);
    read.vector("positionVariance", d.positionVariance);

    if (read.getError().empty()) {
        if (d.maxParticles < 1 || d.maxParticles > MAX_PARTICLES) {
            read.fail(fmt::format("\"maxParticles\" is {}, not from 1 to {}", d.maxParticles, MAX_PARTICLES));
        } else if (!(d.life > 0)) {
            read.fail(fmt::format("\"life\" is {}, not above 0", d.life));
        } else if (d.duration < 0 && d.duration != DURATION_FOREVER) {
            read.fail(fmt::format("\"duration\" is {}, neither -1 (for ever) nor 0 or more", d.duration));
        } else if (d.emissionRate < 0) {
            read.fail(fmt::format("\"emissionRate\" is {}, below 0", d.emissionRate));
        }
    }
    if (!read.getError().empty()) return fail(read.getError());
    return d;
}

Result<ParticleEmitterDescription> ParticleEmitterDescription::fromFile(const std::string& plistAssetPath) {
    const Result<ValueMap> map = FileUtils::getInstance().getValueMapFromFile(plistAssetPath);
    if (!map) return fail(map.error());
    Result<ParticleEmitterDescription> description = fromValueMap(*map);
    if (!description) return fail(plistAssetPath + ": " + description.error());
    return description;
}

}  // namespace engine
