/*
 * Reads and writes the one-object JSON text of a shared level. Reading narrows step by step: total
 * size, bounded parse, version, the three strings, then the length of each string. The first check
 * that does not hold ends the read with its own message, and the fields are filled only after the
 * last one. Writing applies none of these limits, so the caller's fields must already keep them
 * for the text to be read back.
 */
#include "simulation/ShareFile.h"

#include <fmt/format.h>
#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "simulation/BoundedJson.h"

namespace Tavrino {

namespace {

/// The container is one flat object: nothing in it nests.
constexpr int SHARE_NESTING_DEPTH = 1;

// Null stands for both a missing member and one that is not a string, so the caller needs one
// test. The pointer leads into the parsed document and lasts no longer than it.
const rapidjson::Value* stringMember(const rapidjson::Value& object, const char* key) {
    auto member = object.FindMember(key);
    return member != object.MemberEnd() && member->value.IsString() ? &member->value : nullptr;
}

}  // namespace

engine::Result<ShareFile> ShareFile::fromText(std::string_view text) {
    if (text.size() > MAX_BYTES) {
        return engine::fail(fmt::format("too large for a shared level ({} bytes, more than {})", text.size(), MAX_BYTES));
    }
    rapidjson::Document document;
    if (engine::Result<> parsed = BoundedJson::parse(text, document, SHARE_NESTING_DEPTH); !parsed) {
        return engine::fail("not a shared level: " + parsed.error());
    }
    if (!document.IsObject()) return engine::fail("not a shared level: not a JSON object");
    // Judged before the other members, so a container of another version is reported as such even
    // if its members differ. IsInt turns down 1.0 and "1".
    auto version = document.FindMember(VERSION_KEY);
    if (version == document.MemberEnd() || !version->value.IsInt()) {
        return engine::fail(fmt::format("not a shared level: no \"{}\" version", VERSION_KEY));
    }
    if (version->value.GetInt() != VERSION) {
        return engine::fail(fmt::format("a shared level of version {}; this game reads version {}", version->value.GetInt(), VERSION));
    }
    const rapidjson::Value* name = stringMember(document, NAME_KEY);
    const rapidjson::Value* level = stringMember(document, LEVEL_KEY);
    const rapidjson::Value* proof = stringMember(document, PROOF_KEY);
    if (!name || !level || !proof) {
        return engine::fail(fmt::format("not a shared level: \"{}\", \"{}\" and \"{}\" must be texts", NAME_KEY, LEVEL_KEY, PROOF_KEY));
    }
    // Lengths count decoded bytes: an escaped line end is one byte here, though two in the file.
    // Only the name must not be empty.
    if (name->GetStringLength() == 0 || name->GetStringLength() > MAX_NAME_BYTES) {
        return engine::fail(fmt::format("the level's name must have 1 to {} bytes", MAX_NAME_BYTES));
    }
    if (level->GetStringLength() > LevelFormat::MAX_FILE_SIZE) {
        return engine::fail(fmt::format("the level is too large (more than {} bytes)", LevelFormat::MAX_FILE_SIZE));
    }
    if (proof->GetStringLength() > Replay::MAX_BYTES) {
        return engine::fail(fmt::format("the proof is too large (more than {} bytes)", Replay::MAX_BYTES));
    }
    ShareFile file;
    // Copied by length, since a JSON string may hold a zero byte that would cut a plain C string
    // short.
    file.name.assign(name->GetString(), name->GetStringLength());
    file.level.assign(level->GetString(), level->GetStringLength());
    file.proof.assign(proof->GetString(), proof->GetStringLength());
    return file;
}

std::string ShareFile::toText() const {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    writer.StartObject();
    writer.Key(VERSION_KEY);
    writer.Int(VERSION);
    writer.Key(NAME_KEY);
    writer.String(name.data(), static_cast<rapidjson::SizeType>(name.size()));
    writer.Key(LEVEL_KEY);
    writer.String(level.data(), static_cast<rapidjson::SizeType>(level.size()));
    writer.Key(PROOF_KEY);
    writer.String(proof.data(), static_cast<rapidjson::SizeType>(proof.size()));
    writer.EndObject();
    return std::string(buffer.GetString(), buffer.GetSize()) + "\n";
}

}  // namespace Tavrino
