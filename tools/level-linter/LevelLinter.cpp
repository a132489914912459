/*
 * Turns the faults of one level or of a whole pack into printable messages; an empty list means
 * none were found. The pack check reads packspec.json first and goes no further if it is
 * unreadable, is not a JSON object, or lists no levels or too many. Otherwise one pass over the
 * levels records ids, files and unlock links while each level file is read and given to the
 * single-level check. The links are judged only after that pass, because a level may open one that
 * is listed later.
 */
#include "tools/level-linter/LevelLinter.h"

#include <fmt/format.h>
#include <rapidjson/document.h>

#include <cstdint>
#include <map>
#include <set>
#include <string_view>
#include <utility>

#include "engine/core/Result.h"
#include "engine/platform/FileUtils.h"
#include "progress/JSONPackInfoParser.h"
#include "simulation/BoundedJson.h"
#include "simulation/LevelChecks.h"
#include "simulation/LevelFormat.h"

namespace Tavrino {

namespace {

// A missing key and a value that is not a string both come back as "", so callers can test for
// either with empty().
std::string text(const rapidjson::Value& object, const char* key) {
    if (!object.HasMember(key) || !object[key].IsString()) return "";
    return object[key].GetString();
}

engine::Result<std::string> fileText(const std::string& path, std::uint64_t maxSize = engine::FileUtils::MAX_FILE_SIZE) {
    // The game's bounded reader: regular files only, so a FIFO or a device never holds the lint,
    // and a file larger than its kind may be is refused unread.
    return engine::FileUtils::getInstance().readUserFile(path, maxSize);
}

}  // namespace

std::vector<std::string> lintLevel(const std::string& levelName, const std::string& levelJson) {
    std::vector<std::string> messages;
    for (const LevelFault& fault : LevelChecks::of(levelJson)) {
        messages.push_back(fault.hasCell ? fmt::format("level {}: cell ({}, {}): {}", levelName, fault.x, fault.y, fault.reason)
                                         : fmt::format("level {}: {}", levelName, fault.reason));
    }
    return messages;
}

std::vector<std::string> lintPack(const std::string& packFolder) {
    std::vector<std::string> messages;
    engine::Result<std::string> spec = fileText(packFolder + "/packspec.json", JSONPackInfoParser::MAX_FILE_SIZE);
    // The reader's error already names the path and is passed on as it is; a parse error does not,
    // so the path is put in front of it below.
    if (!spec) return {spec.error()};
    rapidjson::Document document;
    if (engine::Result<> parsed = BoundedJson::parse(*spec, document); !parsed) {
        return {packFolder + "/packspec.json: " + parsed.error()};
    }
    if (!document.IsObject()) return {packFolder + "/packspec.json: not a JSON object"};
    // A missing string here adds a message but does not end the check, so the levels are still
    // looked at.
    for (const char* key : {"internalName", "author", "copyright", "levelFormat"}) {
        if (!document.HasMember(key) || !document[key].IsString()) messages.push_back(fmt::format("packspec.json: no \"{}\"", key));
    }
    if (!document.HasMember("levels") || !document["levels"].IsArray() || document["levels"].Empty()) {
        messages.push_back("packspec.json: no \"levels\"");
        return messages;
    }
    // Refused before any level file is read, as the game refuses the pack.
    if (const rapidjson::SizeType count = document["levels"].Size(); count > JSONPackInfoParser::MAX_LEVELS) {
        messages.push_back(
            fmt::format("packspec.json has {} levels, more than {}", count, JSONPackInfoParser::MAX_LEVELS));
        return messages;
    }
    // Both maps are keyed by id, so entries that share an id merge: their "opens" lists are
    // joined, and the later file name replaces the earlier one.
    std::map<int, std::vector<int>> opens;
    std::map<int, std::string> files;
    std::vector<int> opened;
    int lastId = -1, lastSpecial = 0;
    for (const auto& level : document["levels"].GetArray()) {
        if (!level.IsObject() || !level.HasMember("id") || !level["id"].IsInt() || text(level, "name").empty()) {
            messages.push_back("packspec.json: a level without an integer \"id\" and a \"name\"");
            continue;
        }
        int id = level["id"].GetInt();
        std::string label = fmt::format("{} ({})", id, text(level, "name"));
        if (files.count(id)) messages.push_back(fmt::format("level {}: id used twice", label));
        // Only an absent "filename" falls back to the level's name.
        std::string file = level.HasMember("filename") ? text(level, "filename") : text(level, "name");
        files[id] = file;
        if (level.HasMember("openedByDefault") && level["openedByDefault"].IsTrue()) opened.push_back(id);
        if (level.HasMember("opens") && level["opens"].IsArray()) {
            for (const auto& next : level["opens"].GetArray()) {
                if (!next.IsInt()) {
                    messages.push_back(fmt::format("level {}: \"opens\" holds a value that is no id", label));
                    continue;
                }
                if (next.GetInt() == id) messages.push_back(fmt::format("level {}: opens itself", label));
                opens[id].push_back(next.GetInt());
            }
        }
        // The last level is the one with the highest id, wherever it stands in the array: ids 3,
        // 1, 2 make it 3. A repeated id is not greater, so the "special" of its first entry stays.
        if (id > lastId) {
            lastId = id;
            lastSpecial = level.HasMember("special") && level["special"].IsInt() ? level["special"].GetInt() : 0;
        }
        const std::string levelPath = packFolder + "/" + file + ".json";
        // The id and its links are recorded by now, so a level whose file cannot be read still
        // counts as one the pack has.
        engine::Result<std::string> levelJson = fileText(levelPath, LevelFormat::MAX_FILE_SIZE);
        if (!levelJson) {
            // The reader's line names the path; the fault follows it.
            std::string_view fault = levelJson.error();
            // The 2 covers the colon and the space: "pack/b.json: too large" becomes "too large".
            if (fault.starts_with(levelPath + ": ")) fault.remove_prefix(levelPath.size() + 2);
            messages.push_back(fmt::format("level {}: {}.json cannot be read: {}", label, file, fault));
            continue;
        }
        // These messages carry the file name in brackets, where label carries the level's name.
        for (std::string& message : lintLevel(fmt::format("{} ({})", id, file), *levelJson)) {
            messages.push_back(std::move(message));
        }
    }
    for (const auto& [id, nexts] : opens) {
        for (int next : nexts) {
            if (!files.count(next)) messages.push_back(fmt::format("level {}: opens level {}, which the pack does not have", id, next));
        }
    }
    std::set<int> reached(opened.begin(), opened.end());
    std::vector<int> pending = opened;
    while (!pending.empty()) {
        int id = pending.back();
        pending.pop_back();
        // For a level that opens nothing, operator[] adds an empty list; the loop over opens has
        // finished by now, so it does not meet the new entry.
        for (int next : opens[id]) {
            // insert reports whether the id is new, so a level is queued here at most once and a
            // ring such as 1 opens 2, 2 opens 1 comes to an end. Ids the pack does not have are
            // not followed.
            if (files.count(next) && reached.insert(next).second) pending.push_back(next);
        }
    }
    for (const auto& [id, file] : files) {
        if (!reached.count(id)) messages.push_back(fmt::format("level {} ({}): no level opened by default leads to it", id, file));
    }
    if (lastSpecial != 2) messages.push_back(fmt::format("level {}: the last level has \"special\" {}, not 2", lastId, lastSpecial));
    return messages;
}

}  // namespace Tavrino
