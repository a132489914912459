/*
 * Checks the JSON file that carries a level together with its name and proof. Level and proof
 * travel as strings inside one flat object, so their exact bytes survive. Reading checks size,
 * nesting, version, fields and limits, and answers a bad file with a message of one line.
 */
#include "simulation/ShareFile.h"

#include <gtest/gtest.h>

#include <string>

namespace Tavrino {
namespace {

TEST(ShareFile, ReadsBackWhatItWritesByteForByte) {
    // Quotes, line breaks, a tab and a backslash all need escaping in JSON, and the name also has
    // a letter outside ASCII.
    const ShareFile written{"Dune \"Ring\" Road ü", "{\"size\": {\"width\": 2,\n \"height\": 1}}\t\\", "level 6b013e7d1c848522\n0 right 1\n"};
    engine::Result<ShareFile> read = ShareFile::fromText(written.toText());
    ASSERT_TRUE(read) << read.error();
    EXPECT_EQ(read->name, written.name);
    EXPECT_EQ(read->level, written.level);
    EXPECT_EQ(read->proof, written.proof);
}

TEST(ShareFile, RefusesWhatIsNotASharedLevelInOneLine) {
    const std::string tooLongName(ShareFile::MAX_NAME_BYTES + 1, 'a');
    struct Case {
        const char* name;
        std::string text;
        std::string fault;
    };
    // A plain level file and a level given as an object are both refused for their nesting, as the
    // flat form leaves no room for it. The overlong level and proof must still fit the bound of
    // the whole file, or they would get its message instead of their own.
    const Case cases[] = {
        {"no JSON", "level 6b013e7d1c848522", "not a shared level: not JSON"},
        {"a level file", R"({"size": {"width": 2, "height": 1}, "blocks": [[0, 0]]})", "not a shared level: nested deeper"},
        {"an array", R"(["a"])", "not a shared level: not a JSON object"},
        {"no version", R"({"name": "a", "level": "{}", "proof": ""})", "not a shared level: no \"tavrinoLevel\" version"},
        {"a later version", R"({"tavrinoLevel": 2, "name": "a", "level": "{}", "proof": ""})",
         "a shared level of version 2; this game reads version 1"},
        {"the proof missing", R"({"tavrinoLevel": 1, "name": "a", "level": "{}"})", "not a shared level: \"name\", \"level\""},
        {"the level as an object", R"({"tavrinoLevel": 1, "name": "a", "level": {}, "proof": ""})",
         "not a shared level: nested deeper"},
        {"an empty name", R"({"tavrinoLevel": 1, "name": "", "level": "{}", "proof": ""})", "the level's name must have 1 to 200"},
        {"an overlong name", R"({"tavrinoLevel": 1, "name": ")" + tooLongName + R"(", "level": "{}", "proof": ""})",
         "the level's name must have 1 to 200"},
        {"a level past the level file's bound",
         R"({"tavrinoLevel": 1, "name": "a", "level": ")" + std::string(LevelFormat::MAX_FILE_SIZE + 1, ' ') + R"(", "proof": ""})",
         "the level is too large"},
        {"a proof past the replay's bound",
         R"({"tavrinoLevel": 1, "name": "a", "level": "{}", "proof": ")" + std::string(Replay::MAX_BYTES + 1, '#') + R"("})",
         "the proof is too large"},
        {"a file past the shared level's bound", std::string(ShareFile::MAX_BYTES + 1, ' '), "too large for a shared level"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Result<ShareFile> read = ShareFile::fromText(c.text);
        ASSERT_FALSE(read);
        // A search from the end limited to position 0 matches only at the start, so the message
        // has to begin with the fault.
        EXPECT_EQ(read.error().rfind(c.fault, 0), 0u) << read.error();
        EXPECT_EQ(read.error().find('\n'), std::string::npos);
    }
}

}  // namespace
}  // namespace Tavrino
