/*
 * Walks a parsed JSON tree depth first and feeds each value to one running Fnv1a hash, its type
 * tag first and then its content. Text goes through the bounded parser and then the same walk, so
 * both entry points agree on a document. The tag values and the order of the steps shape the
 * result, so changing them changes the hashes.
 */
#include "simulation/LevelHash.h"

#include <fmt/format.h>
#include <rapidjson/document.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "simulation/BoundedJson.h"
#include "simulation/Fnv1a.h"

namespace Tavrino {

namespace {

// One tag per kind of value keeps [1, 2] apart from [12] and "1" apart from 1.
enum Tag : std::uint8_t { NULL_TAG, FALSE_TAG, TRUE_TAG, NUMBER_TAG, STRING_TAG, ARRAY_TAG, OBJECT_TAG, END_TAG };

void addString(Fnv1a& hash, const char* text, std::size_t length) {
    // The length tells where the text ends, so a member name's bytes cannot run into the value
    // after it.
    hash.add(static_cast<std::uint64_t>(length));
    hash.addBytes(text, length);
}

void addValue(Fnv1a& hash, const rapidjson::Value& value) {
    switch (value.GetType()) {
        case rapidjson::kNullType:
            hash.add(NULL_TAG);
            break;
        case rapidjson::kFalseType:
            hash.add(FALSE_TAG);
            break;
        case rapidjson::kTrueType:
            hash.add(TRUE_TAG);
            break;
        case rapidjson::kNumberType:
            // 2, 2.0 and 2e0 are the same number to the level.
            hash.add(NUMBER_TAG);
            hash.add(value.GetDouble());
            break;
        case rapidjson::kStringType:
            hash.add(STRING_TAG);
            addString(hash, value.GetString(), value.GetStringLength());
            break;
        case rapidjson::kArrayType:
            hash.add(ARRAY_TAG);
            for (const auto& element : value.GetArray()) addValue(hash, element);
            // The end tag records where the nesting closes: without it [[1], 2] and [[1, 2]] would
            // feed the same tags and numbers.
            hash.add(END_TAG);
            break;
        case rapidjson::kObjectType: {
            std::vector<const rapidjson::Value::Member*> members;
            for (const auto& member : value.GetObject()) members.push_back(&member);
            // Sorting pointers by the bytes of the names leaves the document itself in file order,
            // and a point hashes the same whether x or y is written first.
            std::sort(members.begin(), members.end(), [](const auto* a, const auto* b) {
                return std::string_view(a->name.GetString(), a->name.GetStringLength()) <
                       std::string_view(b->name.GetString(), b->name.GetStringLength());
            });
            hash.add(OBJECT_TAG);
            for (const auto* member : members) {
                addString(hash, member->name.GetString(), member->name.GetStringLength());
                addValue(hash, member->value);
            }
            hash.add(END_TAG);
            break;
        }
    }
}

}  // namespace

engine::Result<std::uint64_t> LevelHash::ofText(std::string_view text) {
    rapidjson::Document document;
    if (engine::Result<> parsed = BoundedJson::parse(text, document); !parsed) return engine::fail(parsed.error());
    return ofDocument(document);
}

std::uint64_t LevelHash::ofDocument(const rapidjson::Value& document) {
    Fnv1a hash;
    addValue(hash, document);
    return hash.get();
}

// Zero padding keeps the width fixed: 255 gives 00000000000000ff.
std::string LevelHash::toHex(std::uint64_t hash) { return fmt::format("{:016x}", hash); }

}  // namespace Tavrino
