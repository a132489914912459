/*
 * Builds skins from a JSON catalogue, working inwards from the file to its skins and their layers.
 * Reading a file loads the text and goes on as for text from memory, with the path as the name
 * used in messages. Each skin is read into a result of its own: a fault in one layer fails its
 * skin, the reason becomes a line in the report, and the next skin is tried. A fault in the outer
 * frame of the catalogue fails the whole reading.
 */
#include "progress/JSONZaziParser.h"

#include <cmath>
#include <optional>
#include <unordered_set>

#include <fmt/format.h>
#include <rapidjson/document.h>

#include "engine/platform/FileUtils.h"
#include "simulation/BoundedJson.h"

namespace Tavrino {

namespace {

using JsonValue = rapidjson::Value;
using LayerDef = ZaziSkin::LayerDef;

// The object check is the caller's job, and the pointer is valid only as long as the document.
const JsonValue* findMember(const JsonValue& object, const char* key) {
    auto member = object.FindMember(key);
    return member == object.MemberEnd() ? nullptr : &member->value;
}

/// A number that still means something as a float (a huge double would become infinite).
std::optional<float> floatMember(const JsonValue& object, const char* key) {
    const JsonValue* value = findMember(object, key);
    if (!value || !value->IsNumber()) return std::nullopt;
    // Integers pass as well, since GetDouble converts them. 1e39 lies beyond the largest float,
    // about 3.4e38, so it ends up as no value, just like a missing member.
    const float number = static_cast<float>(value->GetDouble());
    if (!std::isfinite(number)) return std::nullopt;
    return number;
}

// Null covers both a missing member and one that is not a string.
const char* stringMember(const JsonValue& object, const char* key) {
    const JsonValue* value = findMember(object, key);
    return value && value->IsString() ? value->GetString() : nullptr;
}

/// The layer, or why it cannot be drawn.
engine::Result<LayerDef> readLayer(const JsonValue& layer) {
    if (!layer.IsObject()) return engine::fail("a layer is not an object");
    const JsonValue* position = findMember(layer, JSONZaziParser::POSITION_KEY);
    // Both stay empty when the position is missing or not an object, so one test further down
    // catches these cases along with a bad coordinate.
    std::optional<float> x, y;
    if (position && position->IsObject()) {
        x = floatMember(*position, JSONZaziParser::X_KEY);
        y = floatMember(*position, JSONZaziParser::Y_KEY);
    }
    const std::optional<float> width = floatMember(layer, JSONZaziParser::WIDTH_KEY);
    const std::optional<float> height = floatMember(layer, JSONZaziParser::HEIGHT_KEY);
    const char* normalTexture = stringMember(layer, JSONZaziParser::NORMAL_TEXTURE_KEY);
    // The raw value is kept, as stringMember would hide the difference between an absent texture,
    // which is allowed, and a mistyped one, which fails the layer.
    const JsonValue* butthurtTexture = findMember(layer, JSONZaziParser::BUTTHURT_TEXTURE_KEY);
    const JsonValue* tintable = findMember(layer, JSONZaziParser::TINTABLE_KEY);
    if (!x || !y) return engine::fail("a layer has no numeric \"position\"");
    // The tests for a missing value come first because reading an empty optional is undefined. A
    // size of 0 passes.
    if (!width || !height || *width < 0 || *height < 0) return engine::fail("a layer has no size of 0 or more");
    if (!normalTexture) return engine::fail("a layer has no \"normalTexture\"");
    if (butthurtTexture && !butthurtTexture->IsString()) {
        return engine::fail("a layer's \"butthurtTexture\" is not a string");
    }
    if (!tintable || !tintable->IsBool()) return engine::fail("a layer has no boolean \"tintable\"");
    LayerDef def;
    def.rect = engine::Rect(*x, *y, *width, *height);
    def.normalTexture = normalTexture;
    // Without a texture of its own this state shows the normal one, which therefore has to be set
    // first.
    def.butthurtTexture = butthurtTexture ? butthurtTexture->GetString() : def.normalTexture;
    def.tintable = tintable->IsTrue();
    return def;
}

/// The skin, or why it is left out.
engine::Result<std::unique_ptr<ZaziSkinImpl>> readSkin(const JsonValue& skin) {
    if (!skin.IsObject()) return engine::fail("not an object");
    const char* name = stringMember(skin, JSONZaziParser::NAME_KEY);
    const JsonValue* layers = findMember(skin, JSONZaziParser::LAYERS_KEY);
    const JsonValue* price = findMember(skin, JSONZaziParser::PRICE_KEY);
    if (!name || !*name) return engine::fail("no \"name\"");
    if (!layers || !layers->IsArray()) return engine::fail("no \"layers\" array");
    // A price of 0 passes; 2.5 or a number beyond 32 bits is refused, as GetInt may be called only
    // after IsInt holds.
    if (!price || !price->IsInt() || price->GetInt() < 0) return engine::fail("no integer \"price\" of 0 or more");
    auto result = std::make_unique<ZaziSkinImpl>();
    result->setName(name);
    for (const JsonValue& layer : layers->GetArray()) {
        engine::Result<LayerDef> def = readLayer(layer);
        // One bad layer drops the whole skin, and the half-filled object is freed on return. An
        // empty array passes and gives a skin to which no layer was added.
        if (!def) return engine::fail(def.error());
        result->addLayer(*def);
    }
    result->setPrice(price->GetInt());
    // Without the member the skin keeps the state it was constructed with.
    if (const JsonValue* opened = findMember(skin, JSONZaziParser::OPENED_KEY)) result->setOpened(opened->IsTrue());
    return engine::Result<std::unique_ptr<ZaziSkinImpl>>(std::move(result));
}

}  // namespace

engine::Result<JSONZaziParser::Reading> JSONZaziParser::fromFile(const std::string& basePath) const {
    const std::string path = basePath + FILE_SUFFIX;
    const engine::Result<std::string> text = engine::FileUtils::getInstance().getStringFromFile(path, MAX_FILE_SIZE);
    if (!text) return engine::fail(text.error());
    return fromData(*text, path);
}

engine::Result<JSONZaziParser::Reading> JSONZaziParser::fromData(const std::string& text,
                                                                 const std::string& source) const {
    if (text.size() > MAX_FILE_SIZE) {
        return engine::fail(fmt::format("{}: too large ({} bytes, more than {})", source, text.size(), MAX_FILE_SIZE));
    }
    rapidjson::Document document;
    if (engine::Result<> parsed = BoundedJson::parse(text, document); !parsed) {
        return engine::fail(fmt::format("{}: {}", source, parsed.error()));
    }
    // A document that is not an object takes the same path as one without the array, as the lookup
    // may not run on it.
    const JsonValue* yobas = document.IsObject() ? findMember(document, YOBAS_KEY) : nullptr;
    if (!yobas || !yobas->IsArray()) return engine::fail(fmt::format("{}: no \"{}\" array", source, YOBAS_KEY));
    Reading reading;
    std::unordered_set<std::string> names;
    rapidjson::SizeType index = 0;
    for (const JsonValue& skin : yobas->GetArray()) {
        engine::Result<std::unique_ptr<ZaziSkinImpl>> parsed = readSkin(skin);
        // A name is recorded only once its skin has been read. Of three skins named "A" with the
        // first one broken, the first is left out for its own fault, the second is kept and the
        // third is refused as a duplicate.
        if (parsed && !names.insert((*parsed)->getName()).second) {
            // The message is formatted before the assignment destroys the skin whose name it
            // quotes.
            parsed = engine::fail(fmt::format("the name \"{}\" is taken by an earlier skin", (*parsed)->getName()));
        }
        if (parsed) {
            reading.skins.push_back(std::move(*parsed));
        } else {
            reading.leftOut.push_back(fmt::format("{}: skin {} left out: {}", source, index, parsed.error()));
        }
        // Skins left out count too, so the number in a message is the zero-based place in the
        // file, not in `skins`.
        ++index;
    }
    // An empty array, or one whose skins were all left out, is still a success with no skins.
    return reading;
}

}  // namespace Tavrino
