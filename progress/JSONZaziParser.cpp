/*
 * Turns a skin catalogue into skin objects, leaving out a faulty skin while keeping the others.
 * `fromData` checks the outer structure and calls `readSkin` for each array element, which in turn
 * calls `readLayer` for each layer. Both readers signal failure with an empty result and put the
 * reason in `fault`, which `fromData` logs together with the skin's position. One bad layer
 * therefore costs the whole skin, never just that layer.
 */
#include "progress/JSONZaziParser.h"

#include <cmath>
#include <optional>
#include <unordered_set>

#include <fmt/format.h>
#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace Tavrino {

namespace {

constexpr const char* LOG_AREA = "SKINS";

using JsonValue = rapidjson::Value;
using LayerDef = ZaziSkin::LayerDef;

const JsonValue* findMember(const JsonValue& object, const char* key) {
    auto member = object.FindMember(key);
    return member == object.MemberEnd() ? nullptr : &member->value;
}

/// A number that still means something as a float (a huge double would become infinite).
std::optional<float> floatMember(const JsonValue& object, const char* key) {
    const JsonValue* value = findMember(object, key);
    // Integers and fractions both pass, so 64 and 64.5 are fine, while "64" is treated like a
    // missing member.
    if (!value || !value->IsNumber()) return std::nullopt;
    const float number = static_cast<float>(value->GetDouble());
    if (!std::isfinite(number)) return std::nullopt;
    return number;
}

// Null covers both an absent member and one of another type, so this suits only members for which
// the two cases are the same fault.
const char* stringMember(const JsonValue& object, const char* key) {
    const JsonValue* value = findMember(object, key);
    return value && value->IsString() ? value->GetString() : nullptr;
}

/// The layer, or why it cannot be drawn.
std::optional<LayerDef> readLayer(const JsonValue& layer, std::string& fault) {
    if (!layer.IsObject()) {
        fault = "a layer is not an object";
        return std::nullopt;
    }
    const JsonValue* position = findMember(layer, JSONZaziParser::POSITION_KEY);
    // Both stay empty when "position" is missing or not an object, so one check further down
    // covers those cases and a non-numeric coordinate.
    std::optional<float> x, y;
    if (position && position->IsObject()) {
        x = floatMember(*position, JSONZaziParser::X_KEY);
        y = floatMember(*position, JSONZaziParser::Y_KEY);
    }
    const std::optional<float> width = floatMember(layer, JSONZaziParser::WIDTH_KEY);
    const std::optional<float> height = floatMember(layer, JSONZaziParser::HEIGHT_KEY);
    const char* normalTexture = stringMember(layer, JSONZaziParser::NORMAL_TEXTURE_KEY);
    // Looked up raw, unlike the normal texture: leaving it out is allowed, but a value that is not
    // a string is a fault, and `stringMember` could not tell the two apart.
    const JsonValue* butthurtTexture = findMember(layer, JSONZaziParser::BUTTHURT_TEXTURE_KEY);
    const JsonValue* tintable = findMember(layer, JSONZaziParser::TINTABLE_KEY);
    // The first failing check names the fault, so a layer with several reports just one. The order
    // inside the size condition matters too: width and height are tested for presence before they
    // are dereferenced. Negative coordinates are accepted, negative sizes are not.
    if (!x || !y) {
        fault = "a layer has no numeric \"position\"";
    } else if (!width || !height || *width < 0 || *height < 0) {
        fault = "a layer has no size of 0 or more";
    } else if (!normalTexture) {
        fault = "a layer has no \"normalTexture\"";
    } else if (butthurtTexture && !butthurtTexture->IsString()) {
        fault = "a layer's \"butthurtTexture\" is not a string";
    } else if (!tintable || !tintable->IsBool()) {
        fault = "a layer has no boolean \"tintable\"";
    } else {
        LayerDef def;
        def.rect = engine::Rect(*x, *y, *width, *height);
        def.normalTexture = normalTexture;
        // A layer with only "normalTexture": "a.png" uses "a.png" for both textures.
        def.butthurtTexture = butthurtTexture ? butthurtTexture->GetString() : def.normalTexture;
        def.tintable = tintable->IsTrue();
        return def;
    }
    return std::nullopt;
}

/// The skin, or why it is left out.
std::unique_ptr<ZaziSkinImpl> readSkin(const JsonValue& skin, std::string& fault) {
    if (!skin.IsObject()) {
        fault = "not an object";
        return nullptr;
    }
    const char* name = stringMember(skin, JSONZaziParser::NAME_KEY);
    const JsonValue* layers = findMember(skin, JSONZaziParser::LAYERS_KEY);
    const JsonValue* price = findMember(skin, JSONZaziParser::PRICE_KEY);
    // An empty name is refused like a missing one; the null test has to come first because the
    // second test reads the string.
    if (!name || !*name) {
        fault = "no \"name\"";
        return nullptr;
    }
    if (!layers || !layers->IsArray()) {
        fault = "no \"layers\" array";
        return nullptr;
    }
    // A price of 0 passes; -1, 100.0 and "100" each leave the skin out.
    if (!price || !price->IsInt() || price->GetInt() < 0) {
        fault = "no integer \"price\" of 0 or more";
        return nullptr;
    }
    auto result = std::make_unique<ZaziSkinImpl>();
    result->setName(name);
    for (const JsonValue& layer : layers->GetArray()) {
        std::optional<LayerDef> def = readLayer(layer, fault);
        // `readLayer` has already filled in `fault`, and the half-built skin is freed on return.
        // An empty "layers" array never gets here and gives a skin without layers.
        if (!def) return nullptr;
        result->addLayer(*def);
    }
    result->setPrice(price->GetInt());
    // Without the member the skin keeps the flag it was constructed with; a member with any value
    // but true sets it to false.
    if (const JsonValue* opened = findMember(skin, JSONZaziParser::OPENED_KEY)) result->setOpened(opened->IsTrue());
    return result;
}

}  // namespace

JSONZaziParser::Skins JSONZaziParser::fromFile(const std::string& basePath) const {
    // The base path "data/yobas/default" becomes "data/yobas/default.yobas.json".
    const std::string path = basePath + FILE_SUFFIX;
    std::optional<std::string> text = engine::FileUtils::getInstance().getStringFromFile(path);
    if (!text) {
        engine::Log::diagnostic(LOG_AREA, engine::FileUtils::getInstance().getLastError());
        return {};
    }
    return fromData(*text, path);
}

JSONZaziParser::Skins JSONZaziParser::fromData(const std::string& text, const std::string& source) const {
    rapidjson::Document document;
    // Iterative parsing: a catalogue nested absurdly deep cannot exhaust the stack.
    document.Parse<rapidjson::kParseIterativeFlag>(text.data(), text.size());
    if (document.HasParseError()) {
        engine::Log::diagnostic(LOG_AREA, fmt::format("{}: not JSON at offset {}: {}", source,
                                                      document.GetErrorOffset(),
                                                      rapidjson::GetParseError_En(document.GetParseError())));
        return {};
    }
    // The root may be valid JSON without being an object, such as an array, and must not be
    // searched for members then. Such a file is reported as having no array.
    const JsonValue* yobas = document.IsObject() ? findMember(document, YOBAS_KEY) : nullptr;
    if (!yobas || !yobas->IsArray()) {
        engine::Log::diagnostic(LOG_AREA, fmt::format("{}: no \"{}\" array", source, YOBAS_KEY));
        return {};
    }
    Skins skins;
    std::unordered_set<std::string> names;
    rapidjson::SizeType index = 0;
    for (const JsonValue& skin : yobas->GetArray()) {
        std::string fault;
        std::unique_ptr<ZaziSkinImpl> parsed = readSkin(skin, fault);
        // Only a skin that was read successfully claims its name. If the first "red" skin is
        // faulty and the second is sound, the second is kept; if both are sound, the first wins.
        if (parsed && !names.insert(parsed->getName()).second) {
            fault = fmt::format("the name \"{}\" is taken by an earlier skin", parsed->getName());
            // Done after the message is built, since that still needs the name. The empty pointer
            // then leads to the logging branch below.
            parsed.reset();
        }
        if (parsed) {
            skins.push_back(std::move(parsed));
        } else {
            engine::Log::diagnostic(LOG_AREA, fmt::format("{}: skin {} left out: {}", source, index, fault));
        }
        // Counts left-out skins too, so the logged number is the skin's zero-based position in the
        // file, not in the result.
        ++index;
    }
    return skins;
}

}  // namespace Tavrino
