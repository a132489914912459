/*
 * Checks how FileUtils turns asset paths into files below the asset root, and how it reads text,
 * bytes, property lists and user files. Asset paths are confined to the root and refused with a
 * reason, while user paths go to the system as given. The fixture builds a small tree in a
 * temporary folder and points the FileUtils singleton at it. Asset root and current directory
 * belong to the whole process, so both are saved before each test and put back after it.
 */
#include "engine/platform/FileUtils.h"
#include "engine/platform/PropertyList.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/TestFolder.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

// The length is given because a string built from the literal alone would end at the first NUL,
// after 5 of the 15 bytes.
const std::string BINARY_BYTES("bytes\0with\xff\x01nul", 15);

/// A temporary folder "<tmp>/tavrino-files-XXXXXX/" holding an asset root "assets/" (made
/// the FileUtils root for the test) and a file "outside.txt" beside it that no asset path may
/// reach. Restores the asset root and the current directory afterwards.
class FileUtilsTest : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(root_ / "data" / "i18n");
        // The same name exists beside the root and inside it with different text, so a read shows
        // which of the two files it reached.
        write(base_ / "outside.txt", "secret");
        write(root_ / "outside.txt", "inside");
        write(root_ / "data" / "text.txt", "hello\n");
        write(root_ / "data" / "binary.bin", BINARY_BYTES);
        write(root_ / "data" / "empty.txt", "");
        write(root_ / "data" / "i18n" / "common.plist",
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?><plist version=\"1.0\"><dict><key>greeting</key>"
              "<string>Hi</string><key>count</key><integer>-3</integer></dict></plist>");
        write(root_ / "data" / "emptydict.plist", "<plist version=\"1.0\"><dict/></plist>");
        write(root_ / "data" / "bad.plist", "<plist><dict><key>a</key>");
        write(root_ / "data" / "list.plist", "<plist version=\"1.0\"><array><integer>1</integer></array></plist>");

        // Both values have to be saved before the root is replaced below, or TearDown would
        // restore the test's own root.
        previousRoot_ = FileUtils::getInstance().getAssetRoot();
        previousDirectory_ = fs::current_path();
        FileUtils::getInstance().setAssetRoot(root_.string());
    }

    void TearDown() override {
        // Leaves the temporary folder before base_ is destroyed, so that the process does not stay
        // in a directory that is being removed.
        fs::current_path(previousDirectory_);
        FileUtils::getInstance().setAssetRoot(previousRoot_);
    }

    static void write(const fs::path& path, const std::string& bytes) {
        std::ofstream(path, std::ios::binary) << bytes;
    }

    FileUtils& files() { return FileUtils::getInstance(); }

    const Tavrino::testing::TestFolder base_{"tavrino-files"};
    // Built from base_, so it has to stay declared after it: members are initialised in the order
    // of their declaration.
    const fs::path root_ = base_ / "assets";
    std::string previousRoot_;
    fs::path previousDirectory_;
};

TEST_F(FileUtilsTest, RefusesPathsThatAreNotInsideTheRoot) {
    struct Case {
        std::string path;
        std::string reason;
    };
    const std::string outside = (base_ / "outside.txt").string();
    // A '..' is refused even where the path would end inside the root: data/../outside.txt would
    // lead to the existing assets/outside.txt. Split at '/', "..\outside.txt" is a single
    // component other than '..', so the backslash rule has to catch it. The explicit lengths 18
    // and 1 keep the NUL bytes in the strings.
    const Case cases[] = {
        {"", "refused: empty path"},
        {outside, "refused: absolute path"},
        {"/etc/passwd", "refused: absolute path"},
        {"//outside.txt", "refused: absolute path"},
        {"..", "refused: '..' component"},
        {"../outside.txt", "refused: '..' component"},
        {"a/../../outside.txt", "refused: '..' component"},
        {"data/../outside.txt", "refused: '..' component"},
        {"data/..", "refused: '..' component"},
        {"./../outside.txt", "refused: '..' component"},
        {std::string("data/text.txt\0.png", 18), "refused: contains a NUL byte"},
        {std::string("\0", 1), "refused: contains a NUL byte"},
        {"data\\text.txt", "refused: contains a backslash (asset paths use '/')"},
        {"..\\outside.txt", "refused: contains a backslash (asset paths use '/')"},
        {".", "refused: names no file"},
        {"./", "refused: names no file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // isFileExist can only answer false, while the four calls after it must each carry the
        // reason. Every entry point is tried so that none of them skips the path check.
        EXPECT_FALSE(files().isFileExist(c.path));
        EXPECT_THAT(files().resolveAssetPath(c.path).error(), HasSubstr(c.reason));
        EXPECT_THAT(files().getStringFromFile(c.path).error(), HasSubstr(c.reason));
        EXPECT_THAT(files().getDataFromFile(c.path).error(), HasSubstr(c.reason));
        EXPECT_THAT(files().getValueMapFromFile(c.path).error(), HasSubstr(c.reason));
    }
    // The message names the path on one line, with a NUL shown as \x00.
    EXPECT_EQ(files().resolveAssetPath(std::string("a\0b", 3)).error(), "a\\x00b: refused: contains a NUL byte");
    EXPECT_EQ(files().resolveAssetPath("../outside.txt").error(), "../outside.txt: refused: '..' component");
}

TEST_F(FileUtilsTest, ResolvesAcceptedPathsInsideTheRoot) {
    const std::string expected = (root_ / "data" / "text.txt").string();
    // Single dots, doubled slashes and a trailing slash all drop out, so the five spellings give
    // one path.
    for (const char* path : {"data/text.txt", "./data/text.txt", "data/./text.txt", "data//text.txt", "data/text.txt/"}) {
        SCOPED_TRACE(path);
        EXPECT_EQ(files().resolveAssetPath(path).valueOr(""), expected);
    }
    // Resolving does not need the file to exist; it only works out where the file would be.
    EXPECT_EQ(files().resolveAssetPath("not/there/yet.png").valueOr(""),
              (root_ / "not" / "there" / "yet.png").string());
    // Only a component that is exactly '..' is refused. Names that merely begin with dots are
    // ordinary file names.
    EXPECT_EQ(files().resolveAssetPath("...").valueOr(""), (root_ / "...").string());
    EXPECT_EQ(files().resolveAssetPath("..hidden").valueOr(""), (root_ / "..hidden").string());
}

TEST_F(FileUtilsTest, ReadsAssetsWholeAndBinarySafe) {
    EXPECT_TRUE(files().isFileExist("data/text.txt"));
    EXPECT_EQ(files().getStringFromFile("data/text.txt").valueOr(""), "hello\n");
    // The copy inside the root is read, not the one beside it that holds "secret".
    EXPECT_EQ(files().getStringFromFile("outside.txt").valueOr(""), "inside");

    auto text = files().getStringFromFile("data/binary.bin");
    ASSERT_TRUE(text) << text.error();
    EXPECT_EQ(*text, BINARY_BYTES);
    auto data = files().getDataFromFile("data/binary.bin");
    ASSERT_TRUE(data) << data.error();
    EXPECT_EQ(std::string(data->begin(), data->end()), BINARY_BYTES);
}

TEST_F(FileUtilsTest, ReadsALargeFileWhole) {
    std::string large(3 * 1024 * 1024 + 17, 'x');
    // The marks make a lost or misplaced block visible, which a run of equal letters would hide.
    // Byte 0 becomes 0 and byte 4093 becomes 77, since 4093 = 16 * 251 + 77. The odd 17 bytes in
    // the size leave a short last piece for a reader that works in blocks.
    for (std::size_t i = 0; i < large.size(); i += 4093) large[i] = static_cast<char>(i % 251);
    write(root_ / "data" / "large.bin", large);
    auto data = files().getDataFromFile("data/large.bin");
    ASSERT_TRUE(data);
    EXPECT_EQ(data->size(), large.size());
    // Comparing inside EXPECT_TRUE keeps a failure from printing two strings of 3 MiB.
    EXPECT_TRUE(std::string(data->begin(), data->end()) == large);
}

TEST_F(FileUtilsTest, TellsAMissingFileFromAnEmptyOne) {
    EXPECT_FALSE(files().isFileExist("data/missing.txt"));
    EXPECT_EQ(files().getStringFromFile("data/missing.txt").error(), "data/missing.txt: missing file");
    EXPECT_EQ(files().getDataFromFile("data/missing.txt").error(), "data/missing.txt: missing file");
    // A path that goes on below a regular file counts as missing too, not as some other read
    // error.
    EXPECT_EQ(files().getDataFromFile("data/text.txt/below").error(), "data/text.txt/below: missing file");

    EXPECT_TRUE(files().isFileExist("data/empty.txt"));
    // The result itself is checked here, because valueOr("") would give the same empty text for a
    // missing file and an empty one.
    const Result<std::string> emptyText = files().getStringFromFile("data/empty.txt");
    ASSERT_TRUE(emptyText) << emptyText.error();
    EXPECT_EQ(*emptyText, std::string());
    const Result<FileUtils::Data> emptyData = files().getDataFromFile("data/empty.txt");
    ASSERT_TRUE(emptyData) << emptyData.error();
    EXPECT_EQ(*emptyData, FileUtils::Data());
}

TEST_F(FileUtilsTest, FailsOnADirectoryOrAFifoWithoutBlocking) {
    EXPECT_FALSE(files().isFileExist("data"));
    EXPECT_EQ(files().getStringFromFile("data").error(), "data: is a directory");
    EXPECT_EQ(files().getDataFromFile("data/i18n/").error(), "data/i18n/: is a directory");
    EXPECT_EQ(files().getValueMapFromFile("data").error(), "data: is a directory");

    // Opening a FIFO for reading normally blocks until a writer comes, and none does here. A plain
    // open would hang the test instead of failing it.
    ASSERT_EQ(::mkfifo((root_ / "data" / "pipe").c_str(), 0600), 0);
    EXPECT_FALSE(files().isFileExist("data/pipe"));
    EXPECT_EQ(files().getStringFromFile("data/pipe").error(), "data/pipe: not a regular file");
}

TEST_F(FileUtilsTest, ReadsTheRootDictionaryOfAPropertyList) {
    struct Case {
        const char* path;
        ValueMap expected;
        // An empty error marks a case that must succeed; the checks below then expect error() to
        // be empty as well.
        std::string error;
    };
    const Case cases[] = {
        {"data/i18n/common.plist", ValueMap{{"greeting", Value("Hi")}, {"count", Value(-3)}}, ""},
        {"data/emptydict.plist", ValueMap{}, ""},
        {"data/bad.plist", ValueMap{}, "data/bad.plist: not a property list"},
        {"data/empty.txt", ValueMap{}, "data/empty.txt: empty, not a property list"},
        {"data/list.plist", ValueMap{}, "data/list.plist: root is an array, not a dictionary"},
        {"data/missing.plist", ValueMap{}, "data/missing.plist: missing file"},
        {"../outside.txt", ValueMap{}, "../outside.txt: refused: '..' component"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const Result<ValueMap> map = files().getValueMapFromFile(c.path);
        EXPECT_EQ(map.ok(), c.error.empty());
        EXPECT_EQ(map.valueOr({}), c.expected);
        EXPECT_EQ(map.error(), c.error);
    }
}

TEST_F(FileUtilsTest, ReadsUserFilesAsGivenWithoutTheAssetRoot) {
    fs::create_directories(base_ / "work");
    write(base_ / "work" / "script.txt", "press jump\n");
    // Relative user paths start from the current directory. From work/, "../outside.txt" reaches
    // the file that the same text is refused for as an asset path.
    fs::current_path(base_ / "work");

    struct Read {
        std::string path;
        std::string text;
    };
    const Read reads[] = {
        {"script.txt", "press jump\n"},
        {"./script.txt", "press jump\n"},
        {"../outside.txt", "secret"},
        {(base_ / "outside.txt").string(), "secret"},
        {(root_ / "data" / "binary.bin").string(), BINARY_BYTES},
        {"../assets/data/empty.txt", ""},
    };
    for (const Read& r : reads) {
        SCOPED_TRACE(r.path);
        const Result<std::string> text = files().readUserFile(r.path);
        ASSERT_TRUE(text) << text.error();
        EXPECT_EQ(*text, r.text);
    }

    struct Refusal {
        std::string path;
        std::string error;
    };
    // An empty path is shown as a pair of quotes, so that the message still names something. The
    // length 12 keeps the NUL and the x after it, and the message shows that NUL as \x00.
    const Refusal failures[] = {
        {"missing.txt", "missing.txt: missing file"},
        {"", "\"\": missing file"},
        {"..", "..: is a directory"},
        {base_.path().string(), base_.path().string() + ": is a directory"},
        {std::string("script.txt\0x", 12), "script.txt\\x00x: contains a NUL byte"},
    };
    for (const Refusal& f : failures) {
        SCOPED_TRACE(f.path);
        EXPECT_EQ(files().readUserFile(f.path).error(), f.error);
    }
}

TEST_F(FileUtilsTest, RefusesAFileOverItsCapBeforeReadingIt) {
    // Sparse files: their size costs no disk, and reading one would cost seconds and gigabytes.
    for (const auto& [name, size] : {std::pair{"nul.plist", std::uintmax_t{1} << 30},
                                     std::pair{"big.plist", std::uintmax_t{PropertyList::MAX_SIZE + 1}}}) {
        // resize_file needs an existing file, so an empty one is made first and then stretched.
        std::ofstream(root_ / "data" / name).close();
        fs::resize_file(root_ / "data" / name, size);
    }
    // The reads run while the table below is built: error holds what a call really gave and
    // expected what it should give.
    struct Case {
        const char* name;
        std::string error;
        std::string expected;
    };
    const std::string bigUserFile = (root_ / "data" / "big.plist").string();
    // The caps differ by reader: the gigabyte file is stopped at 4 MiB as a property list and at
    // 64 MiB as a string. A cap is inclusive: data/text.txt holds 6 bytes, so 5 refuses it and 6
    // lets it through.
    const Case cases[] = {
        {"a gigabyte of NUL bytes", files().getValueMapFromFile("data/nul.plist").error(),
         "data/nul.plist: too large (more than 4 MiB)"},
        {"a list one byte over its cap", files().getValueMapFromFile("data/big.plist").error(),
         "data/big.plist: too large (more than 4 MiB)"},
        {"over every file's cap", files().getStringFromFile("data/nul.plist").error(),
         "data/nul.plist: too large (more than 64 MiB)"},
        {"over a reader's cap", files().getStringFromFile("data/text.txt", 5).error(),
         "data/text.txt: too large (more than 5 bytes)"},
        {"at a reader's cap", files().getStringFromFile("data/text.txt", 6).error(), ""},
        {"a user file over its cap", files().readUserFile(bigUserFile, 1024).error(),
         bigUserFile + ": too large (more than 1 KiB)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.error, c.expected);
    }
}

TEST_F(FileUtilsTest, RefusesAUserFileThatIsNoRegularFileWithoutWaiting) {
    const fs::path pipe = base_ / "pipe";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    // A FIFO without a writer would block the read, and /dev/zero never ends, so the kind of file
    // has to be checked before any byte is read.
    for (const std::string& path : {pipe.string(), std::string("/dev/zero")}) {
        SCOPED_TRACE(path);
        EXPECT_EQ(files().readUserFile(path).error(), path + ": not a regular file");
    }
}

TEST_F(FileUtilsTest, RefusesAUserFileOverTheBoundItsKindGivesBeforeReadingIt) {
    const std::string path = (base_ / "script.txt").string();
    write(path, std::string(3u << 20, '#'));
    struct Case {
        std::uint64_t maxSize;
        const char* error;
    };
    // The file has 3 * 1048576 = 3145728 bytes. A bound one lower is no whole number of KiB, so
    // the message gives it in bytes, while 2 MiB is named as such. A bound equal to the size
    // passes, and so does one above MAX_FILE_SIZE. A null error marks a read that must succeed.
    const Case cases[] = {
        {(3u << 20) - 1, ": too large (more than 3145727 bytes)"},
        {2u << 20, ": too large (more than 2 MiB)"},
        {3u << 20, nullptr},
        {FileUtils::MAX_FILE_SIZE * 2, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.maxSize);
        const Result<std::string> text = files().readUserFile(path, c.maxSize);
        if (c.error) {
            EXPECT_EQ(text.error(), path + c.error);
        } else {
            EXPECT_EQ(text.valueOr("").size(), 3u << 20) << text.error();
        }
    }
}

TEST_F(FileUtilsTest, NormalisesTheAssetRootAndRestoresTheDefault) {
    fs::current_path(base_.path());
    // The relative root is completed from the current directory, and its dots and trailing slash
    // go: assets/./data/.. becomes assets below base_.
    files().setAssetRoot("assets/./data/../");
    EXPECT_EQ(files().getAssetRoot(), root_.string());
    EXPECT_EQ(files().getStringFromFile("data/text.txt").valueOr(""), "hello\n");

    files().setAssetRoot(root_.string() + "/");
    EXPECT_EQ(files().getAssetRoot(), root_.string());

    // An empty root brings back the default, the assets folder beside the running program. On
    // Linux /proc/self/exe links to that program, which gives the expected path without asking
    // FileUtils.
    files().setAssetRoot("");
    const fs::path executable = fs::read_symlink("/proc/self/exe");
    EXPECT_EQ(files().getAssetRoot(), (executable.parent_path() / "assets").string());
}

}  // namespace
}  // namespace engine
