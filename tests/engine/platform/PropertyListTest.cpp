/*
 * Runs whole property lists, from fixture files and from XML built in place, through the parser
 * and compares the resulting values or the exact one-line errors. One table of expected values
 * serves both the XML and the binary fixture, which ties the two formats to the same conversion
 * rules. The failure tables cover damaged input, nesting, size and entity declarations; the
 * general one also requires the dictionary variant to report the same error as the plain parse.
 * The remaining tests pin down integer clamping, root types, input length and repeated keys.
 */
#include "engine/platform/PropertyList.h"

#include <gtest/gtest.h>

#include <climits>
#include <fstream>
#include <iterator>
#include <string>

namespace engine {
namespace {

const std::string FIXTURES = std::string(TAVRINO_FIXTURE_DIR) + "/plist/";

std::string readFixture(const std::string& name) {
    std::ifstream file(FIXTURES + name, std::ios::binary);
    // A missing file is recorded as a failure but does not stop the test, since a function that
    // returns a value cannot use ASSERT. The caller then goes on with an empty string.
    EXPECT_TRUE(file) << "missing fixture " << name;
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

std::string xmlPlist(const std::string& body) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">" + body + "</plist>\n";
}

// `inner` sits inside the last level and may add a level of its own: two levels of dict around
// "<dict/>" are three containers deep.
std::string nested(const std::string& open, const std::string& close, int levels, const std::string& inner = "") {
    std::string text;
    for (int i = 0; i < levels; ++i) text += open;
    text += inner;
    for (int i = 0; i < levels; ++i) text += close;
    return xmlPlist(text);
}

/// The content of every_type.plist and every_type.bplist, key by key.
struct Expected {
    const char* key;
    Value value;
};

// Integers outside the range of int are expected at its nearest end, so int64Max and aboveIntMax
// share one value. The data bytes are given with their length, because the literal starts with a
// NUL and would otherwise end up empty.
const Expected EVERY_TYPE[] = {
    {"string", Value("Sand & sea <3")},
    {"unicode", Value("Tavr\xc3\xafno \xe2\x9c\x93")},
    {"emptyString", Value("")},
    {"yes", Value(true)},
    {"no", Value(false)},
    {"zero", Value(0)},
    {"positive", Value(42)},
    {"minusOne", Value(-1)},
    {"minusThree", Value(-3)},
    {"intMin", Value(INT_MIN)},
    {"intMax", Value(INT_MAX)},
    {"aboveIntMax", Value(INT_MAX)},
    {"belowIntMin", Value(INT_MIN)},
    {"int64Max", Value(INT_MAX)},
    {"int64Min", Value(INT_MIN)},
    {"real", Value(2.5)},
    {"negativeReal", Value(-0.125)},
    {"date", Value(1709210096.0)},  // 2024-02-29T12:34:56Z in Unix seconds
    {"data", Value(std::string("\x00\x01\x02\xff", 4))},
    {"array", Value(ValueVector{Value(1), Value("two"), Value(ValueVector{})})},
    {"dict", Value(ValueMap{{"x", Value(-7)}, {"nested", Value(ValueMap{{"deep", Value(true)}})}})},
    {"emptyArray", Value(ValueVector{})},
    {"emptyDict", Value(ValueMap{})},
};

class EveryTypeTest : public ::testing::TestWithParam<const char*> {};

TEST_P(EveryTypeTest, ConvertsEachTypeToItsValue) {
    const Result<ValueMap> result = PropertyList::parseDictionary(readFixture(GetParam()));
    ASSERT_TRUE(result) << result.error();
    const ValueMap& root = *result;
    // Each expected key is looked up below, so equal sizes also rule out extra keys in the
    // fixture's result.
    EXPECT_EQ(root.size(), std::size(EVERY_TYPE));
    for (const Expected& expected : EVERY_TYPE) {
        SCOPED_TRACE(expected.key);
        auto found = root.find(expected.key);
        ASSERT_NE(found, root.end());
        // The type is compared on its own, so that a 0 read as false, or an integer read as a
        // real, fails whatever the comparison of values allows.
        EXPECT_EQ(found->second.getType(), expected.value.getType());
        EXPECT_TRUE(found->second == expected.value)
            << "got " << found->second.asString() << ", expected " << expected.value.asString();
    }
}

// Runs the test above once per fixture, so a conversion that is wrong in one format alone shows up
// under that file's name.
INSTANTIATE_TEST_SUITE_P(XmlAndBinary, EveryTypeTest, ::testing::Values("every_type.plist", "every_type.bplist"));

TEST(PropertyList, BinaryAndXmlFormsGiveTheSameValue) {
    const Result<Value> xml = PropertyList::parse(readFixture("every_type.plist"));
    const Result<Value> binary = PropertyList::parse(readFixture("every_type.bplist"));
    ASSERT_TRUE(xml) << xml.error();
    ASSERT_TRUE(binary) << binary.error();
    EXPECT_TRUE(*xml == *binary);
}

TEST(PropertyList, ReadsUidsAsClampedIntegers) {
    const Result<ValueMap> result = PropertyList::parseDictionary(readFixture("uid.bplist"));
    ASSERT_TRUE(result) << result.error();
    // Comparing the whole dictionary checks both entries and also that there is no third. The
    // large UID does not fit an int and ends at INT_MAX.
    EXPECT_TRUE(Value(*result) == Value(ValueMap{{"small", Value(7)}, {"large", Value(INT_MAX)}}));
}

TEST(PropertyList, ReadsIntegersThroughInt64AndClampsThemToInt) {
    struct Case {
        const char* text;
        int expected;
    };
    // The values just past each end tell clamping from truncation: cut to 32 bits, 2147483648
    // would become INT_MIN and 4294967296 would become 0, yet both must give INT_MAX. The last two
    // are the ends of the 64-bit range.
    const Case cases[] = {
        {"0", 0},
        {"1", 1},
        {"-1", -1},
        {"-3", -3},
        {"-2147483648", INT_MIN},
        {"2147483647", INT_MAX},
        {"2147483648", INT_MAX},
        {"-2147483649", INT_MIN},
        {"4294967296", INT_MAX},
        {"-4294967296", INT_MIN},
        {"9223372036854775807", INT_MAX},
        {"-9223372036854775808", INT_MIN},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const Result<Value> result = PropertyList::parse(xmlPlist(std::string("<integer>") + c.text + "</integer>"));
        ASSERT_TRUE(result) << result.error();
        ASSERT_EQ(result->getType(), Value::Type::INTEGER);
        EXPECT_EQ(result->asInt(), c.expected);
    }
}

TEST(PropertyList, RejectsWhatIsNotAPropertyListWithOneLine) {
    const std::string binary = readFixture("every_type.bplist");
    // The cases below cut 32 bytes off the end and replace the first 8. On a shorter fixture the
    // subtraction could wrap round and hand over the whole file, so the test stops here instead.
    ASSERT_GT(binary.size(), 40u);
    struct Case {
        const char* name;
        std::string bytes;
        std::string error;
    };
    // A binary list is located from its trailer at the end, so losing even the last byte shifts
    // every trailer field by one. The version case swaps the 8-byte header alone and keeps the
    // body valid, so the header must be what gets it refused. Empty input has a message of its
    // own, while input of nothing but whitespace does not.
    const Case cases[] = {
        {"empty", "", "empty, not a property list"},
        {"plain text", "hello", "not a property list"},
        {"whitespace", " \n\t ", "not a property list"},
        {"unclosed dict", "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>a</key>", "not a property list"},
        {"crossed tags", xmlPlist("<dict><array></dict></array>"), "not a property list"},
        {"empty plist element", "<plist></plist>", "not a property list"},
        {"two roots", "<plist><dict/><dict/></plist>", "not a property list"},
        {"trailing junk", xmlPlist("<dict/>") + "junk", "not a property list"},
        {"magic only", "bplist00", "damaged binary property list"},
        {"binary cut after the magic", binary.substr(0, 9), "damaged binary property list"},
        {"binary cut in half", binary.substr(0, binary.size() / 2), "damaged binary property list"},
        {"binary without its last byte", binary.substr(0, binary.size() - 1), "damaged binary property list"},
        {"binary without its trailer", binary.substr(0, binary.size() - 32), "damaged binary property list"},
        {"newer binary version", "bplist15" + binary.substr(8), "binary property list of an unsupported version"},
        // Found by the property-list fuzz target: libplist stopped the program on it.
        {"binary dictionary with a NUL byte in a key", readFixture("nul_in_key.bplist"),
         "damaged binary property list: a text holds a NUL byte"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Result<Value> result = PropertyList::parse(c.bytes);
        EXPECT_FALSE(result);
        EXPECT_EQ(result.error(), c.error);
        // Unreadable input has no root whose type could be wrong, so both entry points must give
        // the same text and not a complaint about a missing dictionary.
        const Result<ValueMap> dictionary = PropertyList::parseDictionary(c.bytes);
        EXPECT_FALSE(dictionary);
        EXPECT_EQ(dictionary.error(), c.error);
    }
}

TEST(PropertyList, ParsesAnyRootButParseDictionaryWantsADictionary) {
    struct Case {
        std::string bytes;
        Value value;
        std::string dictionaryError;
    };
    // An empty `dictionaryError` marks the one root that parseDictionary accepts. Every other root
    // parses as a plain value, and the error then names the type that was found.
    const Case cases[] = {
        {readFixture("root_array.plist"),
         Value(ValueVector{Value("a property list whose root is not a dictionary")}),
         "root is an array, not a dictionary"},
        {xmlPlist("<string>hi</string>"), Value("hi"), "root is a string, not a dictionary"},
        {xmlPlist("<integer>5</integer>"), Value(5), "root is an integer, not a dictionary"},
        {xmlPlist("<true/>"), Value(true), "root is a boolean, not a dictionary"},
        {xmlPlist("<real>1.5</real>"), Value(1.5), "root is a real, not a dictionary"},
        {xmlPlist("<dict/>"), Value(ValueMap{}), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dictionaryError);
        const Result<Value> any = PropertyList::parse(c.bytes);
        ASSERT_TRUE(any) << any.error();
        EXPECT_TRUE(*any == c.value);

        const Result<ValueMap> dictionary = PropertyList::parseDictionary(c.bytes);
        // Success and an empty error text must go together, so a result that failed without a
        // message would not pass.
        EXPECT_EQ(dictionary.ok(), c.dictionaryError.empty());
        EXPECT_EQ(dictionary.error(), c.dictionaryError);
    }
}

TEST(PropertyList, LimitsNestingDepth) {
    const int limit = MAX_NESTING_DEPTH;
    const std::string tooDeep = "nested deeper than 64 levels";
    struct Case {
        const char* name;
        std::string bytes;
        std::string error;
    };
    // The dict cases pass one level less because the inner "<dict/>" is a container too: limit - 1
    // around it makes exactly the limit. In the mixed case each level is a dict and an array, so
    // 5000 levels are 10000 containers. One container past the limit still passes the check ahead
    // of libplist and is refused by the converter, with the same message as the far deeper lists.
    const Case cases[] = {
        {"arrays at the limit", nested("<array>", "</array>", limit, "<integer>1</integer>"), ""},
        {"arrays one past the limit", nested("<array>", "</array>", limit + 1), tooDeep},
        {"dicts at the limit", nested("<dict><key>k</key>", "</dict>", limit - 1, "<dict/>"), ""},
        {"dicts one past the limit", nested("<dict><key>k</key>", "</dict>", limit, "<dict/>"), tooDeep},
        {"mixed, far past the limit", nested("<dict><key>k</key><array>", "</array></dict>", 5000), tooDeep},
        {"absurdly deep arrays", nested("<array>", "</array>", 200000), tooDeep},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Result<Value> result = PropertyList::parse(c.bytes);
        EXPECT_EQ(result.ok(), c.error.empty());
        EXPECT_EQ(result.error(), c.error);
    }

    // The deepest accepted value really is as many containers deep as the limit.
    Value value = PropertyList::parse(cases[0].bytes).valueOr(Value());
    int depth = 0;
    while (value.getType() == Value::Type::VECTOR) {
        ++depth;
        // The element belongs to `value`, so it is copied out first. Assigning it straight to
        // `value` would overwrite the container while the source still lies inside it.
        Value inner = value.asValueVector().at(0);
        value = std::move(inner);
    }
    EXPECT_EQ(depth, limit);
    EXPECT_EQ(value.asInt(), 1);
}

TEST(PropertyList, RefusesBombsBeforeLibplistReadsThem) {
    struct Case {
        const char* name;
        std::string bytes;
        std::string error;
    };
    // Expanded, b would be just 3 times 8 characters, 24 in all. The list is refused for declaring
    // entities, not for the size they reach.
    const std::string entities = "<?xml version=\"1.0\"?><!DOCTYPE plist [<!ENTITY a \"aaaaaaaa\"><!ENTITY b \"&a;&a;&a;\">]>"
                                 "<plist version=\"1.0\"><string>&b;</string></plist>";
    // A binary array holding itself: libplist would copy it for ever.
    const std::string selfHolding = std::string("bplist00\xA1\x00", 10) + std::string("\x08", 1) +
                                    std::string(6, '\0') + std::string("\x01\x01", 2) + std::string(7, '\0') + "\x01" +
                                    std::string(8, '\0') + std::string(7, '\0') + "\x0A";
    // The oversized input is all spaces, which would otherwise be "not a property list"; its
    // message shows that the size is checked first. In the binary list, the array at byte 8 has
    // one reference, to object 0, which is itself. Its offset table is the single byte at 10, and
    // the trailer after it names that position.
    const Case cases[] = {
        {"over the size cap", std::string(PropertyList::MAX_SIZE + 1, ' '),
         "too large for a property list (4194305 bytes, more than 4194304)"},
        {"NUL bytes", std::string(4096, '\0'), "not a property list"},
        {"entity bomb", entities, "declares XML entities, which a property list never needs"},
        {"binary list that holds itself", selfHolding, "damaged binary property list"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PropertyList::parse(c.bytes).error(), c.error);
    }
}

TEST(PropertyList, ReadsOnlyTheGivenBytes) {
    // Junk behind the closing tag makes a list invalid, so this parse succeeds only if nothing
    // beyond `length` is looked at.
    const std::string buffer = xmlPlist("<integer>12</integer>") + "trailing garbage that is not part of the input";
    const std::size_t length = xmlPlist("<integer>12</integer>").size();
    const Result<Value> result = PropertyList::parse(buffer.data(), length);
    ASSERT_TRUE(result) << result.error();
    EXPECT_EQ(result->asInt(), 12);

    const std::string binary = readFixture("every_type.bplist") + "extra";
    // "extra" is 5 bytes long, and subtracting them puts the end back behind the trailer. A parser
    // that looked for the trailer at the end of the whole buffer would read the wrong fields.
    EXPECT_TRUE(PropertyList::parse(binary.data(), binary.size() - 5).ok());
}

// The second value replaces the first, so {a: 1, a: 2} becomes a dictionary with the single entry
// a = 2, and the repetition is no error.
TEST(PropertyList, KeepsTheLastValueOfARepeatedKey) {
    const Result<Value> result = PropertyList::parse(
        xmlPlist("<dict><key>a</key><integer>1</integer><key>a</key><integer>2</integer></dict>"));
    ASSERT_TRUE(result) << result.error();
    EXPECT_TRUE(*result == Value(ValueMap{{"a", Value(2)}}));
}

TEST(PropertyList, NamesValueTypesAsPropertyListsDo) {
    // The names are C strings, so their characters are compared and not their addresses.
    EXPECT_STREQ(PropertyList::typeName(Value::Type::MAP), "dictionary");
    EXPECT_STREQ(PropertyList::typeName(Value::Type::VECTOR), "array");
    EXPECT_STREQ(PropertyList::typeName(Value::Type::DOUBLE), "real");
    EXPECT_STREQ(PropertyList::typeName(Value::Type::INTEGER), "integer");
}

}  // namespace
}  // namespace engine
