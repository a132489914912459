/*
 * Tests the pack of levels a player makes or imports, kept as a folder of level files, optional
 * proofs and a "packspec.json" catalogue. The tests change the pack through its methods and then
 * open it again, since the state on disk is what counts. A level may be stored unbeaten, but
 * exporting and importing both demand a proof that wins it exactly as it stands. The fixture level
 * and its proof belong together, and a change to one breaks the other.
 */
#include "progress/PlayerPack.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "progress/JSONPackInfoParser.h"
#include "simulation/LevelInfo.h"
#include "simulation/ShareFile.h"
#include "tests/progress/support/TemporaryUserData.h"
#include "tests/support/FixtureText.h"
#include "tests/support/TestFolder.h"

namespace Tavrino {
namespace {

namespace fs = std::filesystem;

std::string levelText() { return ::test::fixtureText("mylevels/ring-road.json"); }
std::string proofText() { return ::test::fixtureText("mylevels/ring-road.proof"); }

// A file that cannot be opened gives an empty text, not an error.
std::string readWhole(const fs::path& path) {
    std::ifstream file(path);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

/// The names of the pack's levels by id.
std::vector<std::string> namesOf(const PlayerPack& pack) {
    // The levels are walked by ascending id, so the names come in id order and not alphabetically.
    std::vector<std::string> names;
    for (const auto& [id, level] : pack.getPack().getLevels()) names.push_back(level.getLevelName());
    return names;
}

class PlayerPackTest : public TemporaryUserData {
protected:
    std::string dataFolder() const { return engine::KeyValueStore::getInstance().getDataFolder(); }
    fs::path packFolder() const { return fs::path(dataFolder()) / PlayerPack::FOLDER; }
    // Reads the folder anew at each call, so a second `open()` sees only what the first pack wrote
    // to disk.
    PlayerPack open() const { return PlayerPack::open(dataFolder()); }
    void write(const fs::path& path, const std::string& text) const {
        fs::create_directories(path.parent_path());
        // The stream is a temporary that closes at the end of the statement, so the text is on
        // disk before the next step reads it.
        std::ofstream(path) << text;
    }
    // Writes any text under the shared-file extension, even one that is no valid share file, and
    // gives back the path for `importLevel`.
    std::string share(const std::string& name, const std::string& text) const {
        const fs::path path = fs::path(folder.path()) / (name + ShareFile::EXTENSION);
        write(path, text);
        return path.string();
    }
    testing::TestFolder folder;
};

TEST_F(PlayerPackTest, KeepsItsLevelsThroughACatalogueInTheShippedPacksFormat) {
    {
        // The inner block ends the pack's life before its files are examined.
        PlayerPack pack = open();
        ASSERT_TRUE(pack.addLevel("Ring Road", levelText(), proofText()));
        ASSERT_TRUE(pack.addLevel("Sand Walk", levelText()));
        ASSERT_TRUE(pack.renameLevel(2, "Dune Walk"));
    }
    engine::Result<JSONPackInfoParser::Reading> catalogue =
        JSONPackInfoParser().fromData(readWhole(packFolder() / "packspec.json").c_str());
    ASSERT_TRUE(catalogue) << catalogue.error();
    EXPECT_EQ(catalogue->pack->getInternalName(), PlayerPack::INTERNAL_NAME);
    EXPECT_TRUE(catalogue->leftOut.empty());
    EXPECT_TRUE(fs::exists(packFolder() / "ring-road.json"));
    EXPECT_TRUE(fs::exists(packFolder() / "ring-road.proof"));
    // File names are made when a level is added: "Sand Walk" became "sand-walk", and renaming it
    // to "Dune Walk" changes the catalogue but not the file.
    EXPECT_TRUE(fs::exists(packFolder() / "sand-walk.json"));

    PlayerPack again = open();
    EXPECT_EQ(namesOf(again), (std::vector<std::string>{"Ring Road", "Dune Walk"}));
    // Removal takes the level file, its proof and the catalogue entry together; a level file left
    // behind would be listed again at the next opening, as the damaged-catalogue test shows.
    ASSERT_TRUE(again.removeLevel(1));
    EXPECT_FALSE(fs::exists(packFolder() / "ring-road.json"));
    EXPECT_FALSE(fs::exists(packFolder() / "ring-road.proof"));
    EXPECT_EQ(namesOf(open()), (std::vector<std::string>{"Dune Walk"}));
}

// Stored progress is keyed by pack name and level id, so a reused id would hand a deleted level's
// results to a new one. With ids 1 and 2 given and 2 removed, the next is 3.
TEST_F(PlayerPackTest, NeverGivesADeletedLevelsIdAgain) {
    PlayerPack pack = open();
    ASSERT_TRUE(pack.addLevel("One", levelText()));
    ASSERT_TRUE(pack.addLevel("Two", levelText()));
    ASSERT_TRUE(pack.removeLevel(2));
    engine::Result<LevelInfo*> three = pack.addLevel("Three", levelText());
    ASSERT_TRUE(three);
    EXPECT_EQ((*three)->getId(), 3);
}

// The level files are the truth and the catalogue only adds names and ids. Files it does not list
// are found in the folder and named after the file, "sand-walk" becoming "Sand walk"; "Ring road"
// with a small r thus shows that the catalogue was not used. An entry whose file has gone is
// dropped.
TEST_F(PlayerPackTest, ADamagedCatalogueOrLevelLosesNoLevel) {
    struct Case {
        const char* name;
        std::string catalogue;
        std::vector<std::string> names;
    };
    // Lists one of the two files present, so even the good case has to pick up "sand-walk". Its
    // first 40 characters end right after the bracket that opens "levels".
    const std::string good = R"({"internalName": "mylevels", "levels": [{"id": 4, "name": "Ring Road", "filename": "ring-road"}]})";
    const Case cases[] = {
        {"a good catalogue", good, {"Ring Road", "Sand walk"}},
        {"a catalogue cut short", good.substr(0, 40), {"Ring road", "Sand walk"}},
        {"a catalogue that is not JSON", "\x01\x02garbage", {"Ring road", "Sand walk"}},
        {"a catalogue with a NUL byte", std::string("{\"internalName\"\0", 16), {"Ring road", "Sand walk"}},
        {"a catalogue without levels", R"({"internalName": "mylevels"})", {"Ring road", "Sand walk"}},
        {"a catalogue nested too deep", std::string(200, '[') + std::string(200, ']'), {"Ring road", "Sand walk"}},
        {"a catalogue naming a level whose file has gone",
         R"({"internalName": "mylevels", "levels": [{"id": 1, "name": "Gone", "filename": "gone"},)"
         R"( {"id": 2, "name": "Ring Road", "filename": "ring-road"}]})",
         {"Ring Road", "Sand walk"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Files left by the case before would be picked up as levels and spoil the expected names.
        fs::remove_all(packFolder());
        write(packFolder() / "packspec.json", c.catalogue);
        write(packFolder() / "ring-road.json", levelText());
        // A level file that cannot be played is listed all the same; only its play fails.
        write(packFolder() / "sand-walk.json", "{\"size\": ");
        PlayerPack pack = open();
        EXPECT_EQ(namesOf(pack), c.names);
        // What was found is written down, so the next start reads it as it is.
        EXPECT_EQ(namesOf(open()), c.names);
        for (auto& [id, level] : pack.getPack().getLevels()) {
            if (level.getFileName() == "sand-walk") {
                // The broken level stays in the list, and the failure comes only when its content
                // is asked for.
                EXPECT_FALSE(pack.getPack().readLevel(level));
            }
        }
    }
}

// `addLevel` takes the level whatever its proof is worth; the judgement falls in `checkClear` and
// again in `exportLevel`. The faults are told apart: no proof, a proof for another state of the
// level, and a proof that is replayed but does not win.
TEST_F(PlayerPackTest, ALevelIsBeatenOnlyByAProofThatWinsItAsItStands) {
    struct Case {
        const char* name;
        std::string level;
        std::string proof;
        std::string fault;
    };
    std::string edited = levelText();
    // Swaps the 7 characters `"x": 15` for `"x": 16`. One changed coordinate is enough to make the
    // old proof belong to a different level.
    edited.replace(edited.find("\"x\": 15"), 7, "\"x\": 16");
    const Case cases[] = {
        {"a winning proof", levelText(), proofText(), ""},
        {"no proof", levelText(), "", "not yet beaten: no proof"},
        {"a proof of the level before its last edit", edited, proofText(), "the proof was recorded for the level"},
        {"a losing proof", levelText(), "level 6b013e7d1c848522\n0 left 1\n", "the proof does not reach the exit"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(packFolder());
        PlayerPack pack = open();
        engine::Result<LevelInfo*> added = pack.addLevel("Ring Road", c.level, c.proof);
        ASSERT_TRUE(added) << added.error();
        engine::Result<HeadlessRun::Result> beaten = pack.checkClear(**added);
        EXPECT_EQ(beaten.ok(), c.fault.empty());
        // A prefix test. The empty fault of the winning case matches any text, so that case is
        // decided by the `ok()` line above.
        EXPECT_EQ(beaten.error().rfind(c.fault, 0), 0u) << beaten.error();
        engine::Result<std::string> exported = pack.exportLevel((*added)->getId(), folder.path().string());
        EXPECT_EQ(exported.ok(), c.fault.empty()) << "only a beaten level is exported";
        EXPECT_EQ(fs::exists(folder / ("ring-road" + std::string(ShareFile::EXTENSION))), c.fault.empty());
        // The cases share one export folder and one file name, so an export left here would make
        // the existence check wrong for the cases that must not export.
        if (exported) fs::remove(*exported);
    }
}

// The same file is imported twice, so the second copy clashes in both name and file name. It gets
// "Ring Road (2)" and a file of its own, and the first level is not overwritten.
TEST_F(PlayerPackTest, ImportsABeatenLevelUnderAFreeName) {
    const std::string path = share("ring-road", ShareFile{"Ring Road", levelText(), proofText()}.toText());
    PlayerPack pack = open();
    engine::Result<LevelInfo*> first = pack.importLevel(path);
    ASSERT_TRUE(first) << first.error();
    engine::Result<LevelInfo*> second = pack.importLevel(path);
    ASSERT_TRUE(second) << second.error();
    EXPECT_EQ((*second)->getLevelName(), "Ring Road (2)");
    EXPECT_NE((*second)->getFileName(), (*first)->getFileName());
    EXPECT_TRUE(pack.checkClear(**second)) << "the proof came along";
    // The level text must be stored byte for byte, because the proof holds only for the level it
    // was recorded on.
    EXPECT_EQ(readWhole(pack.levelFile(**second)), levelText());
    EXPECT_EQ(namesOf(open()), (std::vector<std::string>{"Ring Road", "Ring Road (2)"}));
}

// The cases fail at successive stages: the size of the file, its format, the level inside and
// finally the proof. Whatever the stage, the message is one line that starts with the path.
TEST_F(PlayerPackTest, RefusesToImportWhatIsNotABeatenLevelInOneLine) {
    struct Case {
        const char* name;
        std::string text;
        std::string fault;
    };
    const Case cases[] = {
        {"a file past the shared level's bound", std::string(ShareFile::MAX_BYTES + 1, ' '), "too large"},
        {"a level file, not a shared one", levelText(), "not a shared level"},
        {"a shared file that holds no level", ShareFile{"Ring Road", "{\"size\": 1}", proofText()}.toText(),
         "the level cannot be played"},
        {"a losing proof", ShareFile{"Ring Road", levelText(), "level 6b013e7d1c848522\n"}.toText(),
         "the proof does not reach the exit"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = share("refused", c.text);
        PlayerPack pack = open();
        engine::Result<LevelInfo*> imported = pack.importLevel(path);
        ASSERT_FALSE(imported);
        EXPECT_EQ(imported.error().rfind(path + ": ", 0), 0u) << imported.error();
        EXPECT_NE(imported.error().find(c.fault), std::string::npos) << imported.error();
        EXPECT_EQ(imported.error().find('\n'), std::string::npos);
        // A refused import must leave nothing behind. The pack folder is not cleared between
        // cases, so a stray level would also show up in the cases after it.
        EXPECT_TRUE(pack.getPack().getLevels().empty());
    }
}

// The files are empty, so the search goes by extension alone and a listed file may still be
// refused on import. "b" is written before "a" but comes out after it, "notes.txt" is passed over,
// and a folder that does not exist is skipped without spoiling the rest.
TEST_F(PlayerPackTest, FindsTheShareFilesOfEveryFolderGiven) {
    testing::TestFolder other;
    share("b", "");
    share("a", "");
    write(folder / "notes.txt", "");
    write(other / ("c" + std::string(ShareFile::EXTENSION)), "");
    const std::vector<std::string> found =
        PlayerPack::findShareFiles({folder.path().string(), other.path().string(), (folder / "missing").string()});
    const std::string ext = ShareFile::EXTENSION;
    EXPECT_EQ(found, (std::vector<std::string>{(folder / ("a" + ext)).string(), (folder / ("b" + ext)).string(),
                                               (other / ("c" + ext)).string()}));
}

}  // namespace
}  // namespace Tavrino
