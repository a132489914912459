/*
 * Turns the JSON text of a level pack into a PackInfo and writes a PackInfo back as such text.
 * Reading from a folder loads the text, hands it to the code that also reads text from memory, and
 * then adds the pack path, which that code cannot know. A fault in the outer frame of the file
 * ends the reading before a pack is created; after that a bad level or "opens" entry costs just
 * itself and adds a line to the report. The reader's defaults and the members the writer omits
 * have to match, or a pack would change on its way through a file.
 */
#include "progress/JSONPackInfoParser.h"

#include <cstdint>
#include <map>
#include <string>
#include <unordered_set>

#include <fmt/format.h>
#include <rapidjson/document.h>
#include <rapidjson/prettywriter.h>
#include <rapidjson/stringbuffer.h>

#include "engine/platform/FileUtils.h"
#include "simulation/BoundedJson.h"

namespace Tavrino {

namespace {

using JsonValue = rapidjson::Value;

// FindMember needs a JSON object, so callers check that first. The pointer leads into the document
// and dies with it; null stands for a missing member.
const JsonValue* findMember(const JsonValue& object, const char* key) {
    auto member = object.FindMember(key);
    return member == object.MemberEnd() ? nullptr : &member->value;
}

// A missing member and one of the wrong type look the same to the caller. The result points into
// the document or at the fallback, so it must not outlive them.
const char* stringOr(const JsonValue& object, const char* key, const char* fallback) {
    const JsonValue* value = findMember(object, key);
    return value && value->IsString() ? value->GetString() : fallback;
}

// IsInt holds for whole numbers that fit 32 bits, so 2.5 and 3000000000 both give the fallback.
int intOr(const JsonValue& object, const char* key, int fallback) {
    const JsonValue* value = findMember(object, key);
    return value && value->IsInt() ? value->GetInt() : fallback;
}

/// A level needs an integer id and a string name; without them it cannot be keyed or listed.
bool isUsableLevel(const JsonValue& level) {
    // The member lookups below need an object, so a number or string in the list has to be turned
    // away first.
    if (!level.IsObject()) return false;
    const JsonValue* id = findMember(level, JSONPackInfoParser::ID_KEY);
    const JsonValue* name = findMember(level, JSONPackInfoParser::NAME_KEY);
    return id && id->IsInt() && name && name->IsString();
}

/// The level's entry; each "opens" id it drops is named in `leftOut`.
LevelInfo readLevel(const JsonValue& level, const std::unordered_set<int>& levelIds,
                    std::vector<std::string>& leftOut) {
    LevelInfo info;
    info.setId(level[JSONPackInfoParser::ID_KEY].GetInt());
    info.setLevelName(level[JSONPackInfoParser::NAME_KEY].GetString());
    // The level name must be set before this line, as it doubles as the file name when the member
    // is missing or not a string.
    info.setFileName(stringOr(level, JSONPackInfoParser::FILENAME_KEY, info.getLevelName().c_str()));
    info.setSpecial(intOr(level, JSONPackInfoParser::SPECIAL_KEY, 0));
    const JsonValue* openedByDefault = findMember(level, JSONPackInfoParser::OPENED_BY_DEFAULT_KEY);
    // IsTrue accepts the literal true alone; 1 or "true" does not force the level open.
    info.setForceOpened(openedByDefault && openedByDefault->IsTrue());
    const JsonValue* opens = findMember(level, JSONPackInfoParser::OPENS_KEY);
    if (opens && opens->IsArray()) {
        for (const JsonValue& openId : opens->GetArray()) {
            // An id that names no level would open nothing and send the next-level step nowhere.
            if (openId.IsInt() && levelIds.contains(openId.GetInt())) {
                // In a pack with the levels 1 and 2, "opens": [2, 9, "2"] adds 2 and gives two
                // report lines, one for the unknown 9 and one for the string.
                info.addOpenId(openId.GetInt());
            } else {
                leftOut.push_back(fmt::format("level {}: \"opens\" names no level of the pack", info.getId()));
            }
        }
    }
    // -1 marks a level without this number; writeLevel omits the member for the same value.
    info.setBubblesForMaxStars(intOr(level, JSONPackInfoParser::BUBBLES_FOR_MAX_STARS_KEY, -1));
    return info;
}

// Resources are optional, and a faulty one is passed over without a line in `leftOut`, unlike a
// faulty level.
void readResources(const JsonValue& root, PackInfo& pack) {
    const JsonValue* resources = findMember(root, JSONPackInfoParser::RESOURCES_KEY);
    if (!resources || !resources->IsArray()) return;
    for (const JsonValue& resource : resources->GetArray()) {
        if (!resource.IsObject()) continue;
        const JsonValue* name = findMember(resource, JSONPackInfoParser::NAME_KEY);
        const JsonValue* path = findMember(resource, JSONPackInfoParser::PATH_KEY);
        if (name && name->IsString() && path && path->IsString()) {
            pack.addResource(name->GetString(), path->GetString());
        }
    }
}

using PackWriter = rapidjson::PrettyWriter<rapidjson::StringBuffer>;

// With the length given, the writer need not look for a terminating NUL, so a value that contains
// one is written whole.
void writeString(PackWriter& writer, const char* key, const std::string& value) {
    writer.Key(key);
    writer.String(value.data(), static_cast<rapidjson::SizeType>(value.size()));
}

// Each member omitted here stands for the value readLevel falls back to: not forced open, no open
// ids, special 0, bubbles -1. A default changed on one side must change on the other. The file
// name is written even when it equals the level name.
void writeLevel(PackWriter& writer, const LevelInfo& level) {
    writer.StartObject();
    writer.Key(JSONPackInfoParser::ID_KEY);
    writer.Int(level.getId());
    writeString(writer, JSONPackInfoParser::NAME_KEY, level.getLevelName());
    writeString(writer, JSONPackInfoParser::FILENAME_KEY, level.getFileName());
    if (level.getForceOpened()) {
        writer.Key(JSONPackInfoParser::OPENED_BY_DEFAULT_KEY);
        writer.Bool(true);
    }
    if (!level.getOpenIds().empty()) {
        writer.Key(JSONPackInfoParser::OPENS_KEY);
        writer.StartArray();
        for (std::int32_t id : level.getOpenIds()) writer.Int(id);
        writer.EndArray();
    }
    if (level.getSpecial() != 0) {
        writer.Key(JSONPackInfoParser::SPECIAL_KEY);
        writer.Int(level.getSpecial());
    }
    if (level.getBubblesForMaxStars() != -1) {
        writer.Key(JSONPackInfoParser::BUBBLES_FOR_MAX_STARS_KEY);
        writer.Int(level.getBubblesForMaxStars());
    }
    writer.EndObject();
}

}  // namespace

std::string JSONPackInfoParser::toData(const PackInfo& pack) {
    rapidjson::StringBuffer buffer;
    PackWriter writer(buffer);
    writer.SetIndent(' ', 2);
    writer.StartObject();
    writeString(writer, INTERNAL_NAME_KEY, pack.getInternalName());
    writeString(writer, AUTHOR_KEY, pack.getAuthor());
    writeString(writer, COPYRIGHT_KEY, pack.getCopyright());
    writeString(writer, LEVELFORMAT_KEY, pack.getLevelFormat());
    writer.Key(LEVELS_KEY);
    writer.StartArray();
    for (const auto& [id, level] : pack.getLevels()) writeLevel(writer, level);
    writer.EndArray();
    if (!pack.getResources().empty()) {
        // By name, so that the same catalogue always gives the same file.
        std::map<std::string, std::string> sorted(pack.getResources().begin(), pack.getResources().end());
        writer.Key(RESOURCES_KEY);
        writer.StartArray();
        for (const auto& [name, path] : sorted) {
            writer.StartObject();
            writeString(writer, NAME_KEY, name);
            writeString(writer, PATH_KEY, path);
            writer.EndObject();
        }
        writer.EndArray();
    }
    writer.EndObject();
    // The buffer holds complete JSON once the root object is closed, so the text is taken last.
    return std::string(buffer.GetString(), buffer.GetSize()) + "\n";
}

engine::Result<JSONPackInfoParser::Reading> JSONPackInfoParser::fromFile(const char* folder) {
    // fmt refuses a null C string, and the folder is used again as the pack path.
    if (!folder) folder = "";
    const std::string path = fmt::format("{}/{}", folder, PACK_SPEC_FILE);
    const engine::Result<std::string> text = engine::FileUtils::getInstance().getStringFromFile(path, MAX_FILE_SIZE);
    if (!text) return engine::fail(text.error());
    // The text would end at the NUL byte and the rest of the file would silently vanish.
    if (text->find('\0') != std::string::npos) return engine::fail(fmt::format("{}: holds a NUL byte", path));
    engine::Result<Reading> reading = fromData(text->c_str());
    // A failed reading holds no pack, so the path is set on success alone and a failure goes to
    // the caller unchanged.
    if (reading) reading->pack->setPackPath(folder);
    return reading;
}

engine::Result<JSONPackInfoParser::Reading> JSONPackInfoParser::fromData(const char* text) {
    // A string_view must not be built from null; the empty text is then rejected below for not
    // being an object.
    if (!text) text = "";
    const std::string_view bytes(text);
    // Text can come straight from a caller, without the limit fromFile puts on its read. Exactly
    // 1048576 bytes still pass.
    if (bytes.size() > MAX_FILE_SIZE) {
        return engine::fail(fmt::format("packspec.json is too large ({} bytes, more than {})", bytes.size(), MAX_FILE_SIZE));
    }
    rapidjson::Document document;
    // A top-level array or number is valid JSON but is refused as well, because the lookups that
    // follow need an object.
    if (!BoundedJson::parse(bytes, document) || !document.IsObject()) {
        return engine::fail("packspec.json is not a JSON object");
    }
    const JsonValue* internalName = findMember(document, INTERNAL_NAME_KEY);
    const JsonValue* levels = findMember(document, LEVELS_KEY);
    // Without its internal name no level of the pack could find its stored progress.
    if (!internalName || !internalName->IsString() || !levels || !levels->IsArray()) {
        return engine::fail("packspec.json lacks \"internalName\" or \"levels\"");
    }
    // Unusable entries count too: 1000 entries pass and 1001 fail, whatever they hold.
    if (levels->Size() > MAX_LEVELS) {
        return engine::fail(fmt::format("packspec.json has {} levels, more than {}", levels->Size(), MAX_LEVELS));
    }
    Reading reading;
    PackInfo* pack = reading.pack = PackInfo::create();
    pack->setInternalName(internalName->GetString());
    pack->setAuthor(stringOr(document, AUTHOR_KEY, ""));
    pack->setCopyright(stringOr(document, COPYRIGHT_KEY, ""));
    pack->setLevelFormat(stringOr(document, LEVELFORMAT_KEY, ""));

    // "opens" may name levels further down the file, so every id is known before any is read.
    std::unordered_set<int> levelIds;
    for (const JsonValue& level : levels->GetArray()) {
        // Only usable levels give their id. If level 1 opens 2 but level 2 has no name, the set is
        // {1}, so the entry is reported instead of pointing at a level the next loop skips.
        if (isUsableLevel(level)) levelIds.insert(level[ID_KEY].GetInt());
    }
    for (const JsonValue& level : levels->GetArray()) {
        if (isUsableLevel(level)) {
            // readLevel appends to the same list as the branch below, which keeps the report in
            // file order.
            pack->addLevel(readLevel(level, levelIds, reading.leftOut));
        } else {
            reading.leftOut.emplace_back("a level without an integer \"id\" and a string \"name\" is skipped");
        }
    }
    readResources(document, *pack);
    return reading;
}

}  // namespace Tavrino
