/*
 * Feeds hand-made XML and binary property lists to the checks that run ahead of libplist and
 * compares the one-line error of each with the expected text, where an empty text means the list
 * passes. The binary inputs are assembled byte by byte: arrays are encoded, joined into a list
 * with an offset table and trailer, and in some cases one byte is then overwritten to break a
 * single field. A last test sends the deepest list through the full parser, so that the limit
 * checked here and the one libplist's result shows cannot drift apart.
 */
#include "engine/platform/PropertyListBounds.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/platform/NestingLimit.h"
#include "engine/platform/PropertyList.h"

namespace engine {
namespace {

// The most significant byte comes first: bigEndian(300, 4) gives 00 00 01 2C. Bytes of the value
// above `size` are dropped silently, so callers must pick a size wide enough for it.
std::string bigEndian(std::uint64_t value, int size) {
    std::string bytes;
    for (int shift = (size - 1) * 8; shift >= 0; shift -= 8) bytes += static_cast<char>(value >> shift & 0xFF);
    return bytes;
}

/// A binary list of `objects` (each its marker and contents), the first the root, with
/// references `referenceSize` bytes wide and 4-byte offsets.
std::string binaryList(const std::vector<std::string>& objects, int referenceSize = 1) {
    // The file is the 8-byte magic, the objects, one offset per object, then a 32-byte trailer: 6
    // zero bytes, offset size, reference size, object count, root index and table offset. The
    // tests that damage a trailer count back from the end, so they depend on this exact layout.
    std::string bytes = "bplist00";
    std::string table;
    for (const std::string& object : objects) {
        // The offset is taken before the object is appended, so it marks the object's first byte;
        // the first object is at 8, right behind the magic.
        table += bigEndian(bytes.size(), 4);
        bytes += object;
    }
    const std::size_t tableOffset = bytes.size();
    return bytes + table + std::string(6, '\0') + bigEndian(4, 1) + bigEndian(referenceSize, 1) +
           bigEndian(objects.size(), 8) + bigEndian(0, 8) + bigEndian(tableOffset, 8);
}

/// An array (up to 14 elements) of the objects with these indices.
std::string array(const std::vector<std::uint64_t>& elements, int referenceSize = 1) {
    // The low four bits of the marker hold the element count, so {1, 1} becomes A2 01 01. Fifteen
    // there means that the count follows as a separate integer, which is why this helper stops at
    // 14.
    std::string object(1, static_cast<char>(0xA0 | elements.size()));
    for (std::uint64_t element : elements) object += bigEndian(element, referenceSize);
    return object;
}

const std::string TRUE_OBJECT = "\x09";

/// `depth` arrays, each holding the next, around a true.
std::string nestedBinary(int depth) {
    // Object i refers to object i + 1, and the true has index `depth`. One byte reaches index 255
    // at most, so the 200000 deep list needs wider references.
    const int referenceSize = depth < 255 ? 1 : 4;
    std::vector<std::string> objects;
    for (int i = 0; i < depth; ++i) objects.push_back(array({static_cast<std::uint64_t>(i + 1)}, referenceSize));
    objects.push_back(TRUE_OBJECT);
    return binaryList(objects, referenceSize);
}

std::string nestedXml(int depth, const std::string& inner = "<true/>") {
    std::string body;
    for (int i = 0; i < depth; ++i) body += "<array>";
    body += inner;
    for (int i = 0; i < depth; ++i) body += "</array>";
    return "<?xml version=\"1.0\"?><plist version=\"1.0\">" + body + "</plist>";
}

const std::string TOO_DEEP = "nested deeper than 64 levels";
const std::string TOO_MANY = "more than 262144 elements";
const std::string ENTITIES = "declares XML entities, which a property list never needs";
const std::string DAMAGED = "damaged binary property list";

TEST(PropertyListBounds, RefusesXmlBombsWithOneLine) {
    struct Case {
        const char* name;
        std::string bytes;
        std::string error;
    };
    std::string manyValues;
    // The `<=` makes one value more than MAX_ELEMENTS, the smallest run of values that has to be
    // refused.
    for (std::size_t i = 0; i <= PropertyList::MAX_ELEMENTS; ++i) manyValues += "<true/>";
    // With a limit of 64, 66 open elements pass: the plist, 64 arrays and one value. 65 arrays
    // around a self-closing true also make 66, while 65 around a string make 67. The attribute
    // case has two plist elements and 65 arrays, again 67; taking the quoted "/>" for the end of a
    // self-closing tag would count 66 and let it through.
    const Case cases[] = {
        {"as deep as the limit", nestedXml(MAX_NESTING_DEPTH), ""},
        // The <plist> element and a value in the deepest container count too; one container more
        // passes here and is refused by the converter, which counts the containers alone.
        {"one container past the limit", nestedXml(MAX_NESTING_DEPTH + 1), ""},
        {"one element past the limit", nestedXml(MAX_NESTING_DEPTH + 1, "<string>x</string>"), TOO_DEEP},
        {"200000 deep", nestedXml(200000), TOO_DEEP},
        {"tags in a comment do not nest", nestedXml(1, "<!--" + std::string(1000, '<') + "<array>-->"), ""},
        {"a '>' in an attribute value", "<plist a=\"/>\">" + nestedXml(MAX_NESTING_DEPTH + 1), TOO_DEEP},
        {"too many values", nestedXml(1, manyValues), TOO_MANY},
        {"entity bomb",
         "<?xml version=\"1.0\"?><!DOCTYPE plist [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;\">]>"
         "<plist><string>&b;</string></plist>",
         ENTITIES},
        {"an entity declared outside a document type", "<!ENTITY a \"b\"><plist><true/></plist>", ENTITIES},
        {"the game's document type", "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
                                     "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\"><plist><true/></plist>", ""},
        {"closing what was never opened", "</array></array>" + nestedXml(MAX_NESTING_DEPTH + 1), "not a property list"},
        {"a comment that never ends", "<plist><!-- <true/></plist>", "not a property list"},
        {"NUL bytes", std::string(100000, '\0'), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PropertyListBounds::checkXml(c.bytes).error(), c.error);
    }
}

TEST(PropertyListBounds, RefusesBinaryBombsWithOneLine) {
    // Thirty arrays, each holding the next one twice: 2^31 elements once libplist copies them.
    std::vector<std::string> doubling;
    // The file has just 31 objects, so counting distinct objects would find nothing wrong. The
    // walk has to count an object each time it is reached: 1 + 2 + 4 and so on passes 262144 after
    // 18 doublings.
    for (std::uint64_t i = 0; i < 30; ++i) doubling.push_back(array({i + 1, i + 1}));
    doubling.push_back(TRUE_OBJECT);
    std::string cutTrailer = binaryList({TRUE_OBJECT});
    // The trailer is the last 32 bytes, so 25 from the end is its byte 7, the reference size.
    cutTrailer[cutTrailer.size() - 25] = 0;  // references of no bytes
    std::string rootOutside = binaryList({TRUE_OBJECT});
    // This is the lowest byte of the 8-byte root index, which turns 0 into 1.
    rootOutside[rootOutside.size() - 9] = 1;  // the root is object 1 of 1
    std::string offsetOutside = binaryList({TRUE_OBJECT});
    // The magic takes bytes 0 to 7, the true byte 8 and its offset bytes 9 to 12. Changing the
    // lowest byte gives offset 127 in a file of 45 bytes.
    offsetOutside[9 + 3] = 0x7F;  // the table's one offset points past the end
    struct Case {
        const char* name;
        std::string bytes;
        std::string error;
    };
    // A list that holds itself must be reported as damaged and not as too deep, so the walk has to
    // notice the cycle itself. In the case with more elements than the file holds, the marker AF
    // 13 announces a count in an 8-byte integer, here 2^40, far more references than there are
    // bytes.
    const Case cases[] = {
        {"as deep as the limit", nestedBinary(MAX_NESTING_DEPTH), ""},
        {"one past the limit", nestedBinary(MAX_NESTING_DEPTH + 1), TOO_DEEP},
        {"200000 deep", nestedBinary(200000), TOO_DEEP},
        {"shared objects that double at every level", binaryList(doubling), TOO_MANY},
        {"an array holding itself", binaryList({array({0})}), DAMAGED},
        {"a reference to no object", binaryList({array({5})}), DAMAGED},
        {"more elements than the file holds", binaryList({"\xAF\x13" + bigEndian(1ull << 40, 8)}), DAMAGED},
        {"a trailer with references of no bytes", cutTrailer, DAMAGED},
        {"a root outside the objects", rootOutside, DAMAGED},
        {"an offset past the end", offsetOutside, DAMAGED},
        {"the magic alone", "bplist00", DAMAGED},
        {"NUL bytes after the magic", "bplist00" + std::string(100000, '\0'), DAMAGED},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PropertyListBounds::checkBinary(c.bytes).error(), c.error);
    }
}

TEST(PropertyListBounds, WhatPassesIsWhatLibplistReads) {
    // The walk and libplist agree on the deepest list: it reads whole, true at the bottom.
    const Result<Value> deepest = PropertyList::parse(nestedBinary(MAX_NESTING_DEPTH));
    ASSERT_TRUE(deepest) << deepest.error();
    // The pointer walks down inside `deepest`, which therefore has to outlive the loop. The loop
    // ends at the first value that is not an array, and that must be the true.
    const Value* value = &*deepest;
    int depth = 0;
    while (value->getType() == Value::Type::VECTOR) {
        ++depth;
        value = &value->asValueVector().at(0);
    }
    EXPECT_EQ(depth, MAX_NESTING_DEPTH);
    EXPECT_TRUE(value->asBool());
}

}  // namespace
}  // namespace engine
