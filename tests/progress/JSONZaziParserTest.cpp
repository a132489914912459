/*
 * Exercises the parser that turns a JSON skin catalogue into skins, either from text held in
 * memory or from a fixture file. Small helpers wrap a skin or a layer in the JSON around it, so a
 * case spells out just the part it is about. Two kinds of damage are kept apart: a document that
 * cannot be read as a catalogue makes the whole result a failure, while a bad skin is dropped,
 * noted in `leftOut`, and its neighbours are still read. The expected messages are compared word
 * for word or by their start, so rewording one in the parser means changing it here.
 */
#include "progress/JSONZaziParser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/NestingLimit.h"
#include "tests/services/FixtureAssetRoot.h"

namespace Tavrino {
namespace {

/// A catalogue of one skin whose skin object is `skin`.
std::string catalogueWith(const std::string& skin) { return R"({"yobas": [)" + skin + "]}"; }

/// A layer over the whole ball with the given members after the position and size.
std::string layer(const std::string& rest) {
    // `rest` goes in before the closing brace without a check, so it must be a comma-separated
    // member list with no comma at either end.
    return R"({"position": {"x": -0.5, "y": -0.5}, "width": 1, "height": 1, )" + rest + "}";
}

// Has no "butthurtTexture", which makes it valid and also the input for the fallback to the normal
// picture.
const std::string GOOD_LAYER = layer(R"("normalTexture": "graphics/yobas/zazi", "tintable": false)");

// Skins are owned by the returned reading, so the references taken below are good only while
// `catalogue` lives.
TEST(SkinCatalogue, ReadsSkinsInFileOrderWithTheirLayersPricesAndOwnership) {
    Loc::FixtureAssetRoot fixtures;
    engine::Result<JSONZaziParser::Reading> catalogue = JSONZaziParser().fromFile("yobas/two-skins");
    ASSERT_TRUE(catalogue) << catalogue.error();
    const JSONZaziParser::Skins& skins = catalogue->skins;
    // Asserted rather than expected, because the lines below index the list and would read past
    // its end if a skin were absent.
    ASSERT_EQ(skins.size(), 2u);

    const ZaziSkinImpl& cap = *skins[0];
    EXPECT_EQ(cap.getName(), "CapZazi");
    EXPECT_EQ(cap.getPrice(), 700);
    // Only the literal true gives the skin from the start; 1 does not.
    EXPECT_FALSE(cap.getOpened());
    ASSERT_EQ(cap.getTextureLayer().size(), 1u);
    const ZaziSkin::LayerDef& upperHalf = *cap.getTextureLayer()[0];
    // A whole-ball layer starts at -0.5 on both axes with size 1. Here y starts at 0 with height
    // 0.5, so the layer covers y from 0 to 0.5, one half of the ball.
    EXPECT_EQ(upperHalf.rect, engine::Rect(-0.5f, 0, 1, 0.5f));
    EXPECT_EQ(upperHalf.normalTexture, "graphics/yobas/cap");
    EXPECT_EQ(upperHalf.butthurtTexture, "graphics/yobas/cap-sad");
    EXPECT_TRUE(upperHalf.tintable);

    EXPECT_EQ(skins[1]->getName(), "PlainZazi");
    EXPECT_TRUE(skins[1]->getOpened());
    // A skin with no layers is still a valid skin and is kept.
    EXPECT_TRUE(skins[1]->getTextureLayer().empty());
}

// "butthurtTexture" is optional, unlike "normalTexture": when it is absent the parser copies the
// normal path into it, so code that draws a layer finds a path in both fields.
TEST(SkinCatalogue, ALayerWithoutASadLookUsesItsNormalPictureForIt) {
    engine::Result<JSONZaziParser::Reading> catalogue =
        JSONZaziParser().fromData(catalogueWith(R"({"name": "A", "price": 5, "layers": [)" + GOOD_LAYER + "]}"));
    ASSERT_TRUE(catalogue) << catalogue.error();
    const JSONZaziParser::Skins& skins = catalogue->skins;
    ASSERT_EQ(skins.size(), 1u);
    ASSERT_EQ(skins[0]->getTextureLayer().size(), 1u);
    EXPECT_EQ(skins[0]->getTextureLayer()[0]->butthurtTexture, "graphics/yobas/zazi");
    EXPECT_FALSE(skins[0]->getTextureLayer()[0]->tintable);
}

/// `depth` arrays, one inside the other.
std::string nested(int depth) { return std::string(depth, '[') + std::string(depth, ']'); }

// The root object counts as one level. With a limit of 64 the note holds 63 arrays, which makes 64
// in all and is still read; one more array is the failing case of the next test. The unknown
// member "note" is ignored, yet its depth counts.
TEST(SkinCatalogue, ReadsNestingUpToTheLimit) {
    const engine::Result<JSONZaziParser::Reading> catalogue =
        JSONZaziParser().fromData(R"({"yobas": [], "note": )" + nested(engine::MAX_NESTING_DEPTH - 1) + "}");
    ASSERT_TRUE(catalogue) << catalogue.error();
    EXPECT_TRUE(catalogue->skins.empty());
}

// Offsets count bytes from 0. The cut-off text is 48 bytes long, so its error lies at 48, just
// past the end; in the trailing garbage the root fills bytes 0 to 12, a space is at 13 and the x
// at 14. The text over the size cap is all spaces, which would otherwise be reported as empty, so
// its message shows that size is checked before parsing. The 200000-deep text has 400000 bytes,
// under the cap, and therefore reaches the depth check.
TEST(SkinCatalogue, ABrokenCatalogueIsAFailureNamingItsFaultAndNeverThrows) {
    const struct Case {
        const char* name;
        // A std::string with an explicit length keeps an embedded NUL, where a plain C string
        // would end at it and hide the bytes that follow.
        std::string text;
        const char* error;
    } cases[] = {
        {"empty text", "", "skin catalogue: not JSON at offset 0: The document is empty."},
        {"not JSON", "yobas: none", "skin catalogue: not JSON at offset 0: Invalid value."},
        {"cut off", R"({"yobas": [{"name": "A", "price": 5, "layers": [)",
         "skin catalogue: not JSON at offset 48: Invalid value."},
        {"trailing garbage", R"({"yobas": []} x)",
         "skin catalogue: not JSON at offset 14: The document root must not be followed by other values."},
        {"root is an array", R"([{"name": "A"}])", "skin catalogue: no \"yobas\" array"},
        {"no yobas", R"({"skins": []})", "skin catalogue: no \"yobas\" array"},
        {"yobas not an array", R"({"yobas": {"name": "A"}})", "skin catalogue: no \"yobas\" array"},
        {"nested one past the limit", R"({"yobas": [], "note": )" + nested(engine::MAX_NESTING_DEPTH) + "}",
         "skin catalogue: nested deeper than 64 levels"},
        {"nested 200000 deep", nested(200000), "skin catalogue: nested deeper than 64 levels"},
        {"over the size cap", std::string(JSONZaziParser::MAX_FILE_SIZE + 1, ' '),
         "skin catalogue: too large (1048577 bytes, more than 1048576)"},
        {"NUL inside", std::string("{\"yobas\": [\0]}", 14), "skin catalogue: not JSON at offset 11: Invalid value."},
        {"NUL after the root", std::string("{\"yobas\": []}\0{", 15), "skin catalogue: not JSON at offset 13: a NUL byte"},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        // Starts as a failure with a text that no case expects, so if the call threw and assigned
        // nothing, the comparison below would fail too.
        engine::Result<JSONZaziParser::Reading> catalogue = engine::fail("not read");
        EXPECT_NO_THROW(catalogue = JSONZaziParser().fromData(each.text));
        EXPECT_EQ(catalogue.error(), each.error);
    }
}

// One defect per case, so a skin that slips through points at the check that missed it. A defect
// in a layer costs the whole skin, even when an earlier layer is good. The width 1e300 is a valid
// JSON number and fits a double, but a float ends near 3.4e38, so it must be refused rather than
// become infinite.
TEST(SkinCatalogue, LeavesOutOnlyTheSkinsThatCannotBeUsed) {
    const struct Case {
        const char* name;
        std::string skin;
    } cases[] = {
        {"not an object", "7"},
        {"no name", R"({"price": 5, "layers": []})"},
        {"empty name", R"({"name": "", "price": 5, "layers": []})"},
        {"name not a string", R"({"name": 3, "price": 5, "layers": []})"},
        {"no price", R"({"name": "B", "layers": []})"},
        {"price not an integer", R"({"name": "B", "price": 2.5, "layers": []})"},
        {"price below zero", R"({"name": "B", "price": -100, "layers": []})"},
        {"no layers", R"({"name": "B", "price": 5})"},
        {"layers not an array", R"({"name": "B", "price": 5, "layers": {}})"},
        {"layer not an object", R"({"name": "B", "price": 5, "layers": ["zazi"]})"},
        {"layer without position",
         R"({"name": "B", "price": 5, "layers": [{"width": 1, "height": 1, "normalTexture": "t", "tintable": true}]})"},
        {"position without y",
         R"({"name": "B", "price": 5, "layers": [{"position": {"x": 0}, "width": 1, "height": 1,
             "normalTexture": "t", "tintable": true}]})"},
        {"width a string", R"({"name": "B", "price": 5, "layers": [{"position": {"x": 0, "y": 0}, "width": "1",
             "height": 1, "normalTexture": "t", "tintable": true}]})"},
        {"negative height", R"({"name": "B", "price": 5, "layers": [{"position": {"x": 0, "y": 0}, "width": 1,
             "height": -1, "normalTexture": "t", "tintable": true}]})"},
        {"size beyond a float", R"({"name": "B", "price": 5, "layers": [{"position": {"x": 0, "y": 0},
             "width": 1e300, "height": 1, "normalTexture": "t", "tintable": true}]})"},
        {"no normal texture", "{\"name\": \"B\", \"price\": 5, \"layers\": [" + layer(R"("tintable": true)") + "]}"},
        {"sad texture not a string",
         "{\"name\": \"B\", \"price\": 5, \"layers\": [" +
             layer(R"("normalTexture": "t", "butthurtTexture": 4, "tintable": true)") + "]}"},
        {"no tintable", "{\"name\": \"B\", \"price\": 5, \"layers\": [" + layer(R"("normalTexture": "t")") + "]}"},
        {"tintable a number",
         "{\"name\": \"B\", \"price\": 5, \"layers\": [" + layer(R"("normalTexture": "t", "tintable": 1)") + "]}"},
        {"second layer broken", "{\"name\": \"B\", \"price\": 5, \"layers\": [" + GOOD_LAYER + ", {}]}"},
        {"name of an earlier skin", R"({"name": "Good", "price": 9, "layers": []})"},
    };
    // Good skins stand on both sides of the bad one: the first shows that what was already read is
    // kept, the last that reading goes on afterwards.
    const std::string good = R"({"name": "Good", "price": 5, "layers": [)" + GOOD_LAYER + "]}";
    const std::string last = R"({"name": "Last", "price": 6, "layers": []})";
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        engine::Result<JSONZaziParser::Reading> catalogue =
            JSONZaziParser().fromData(catalogueWith(good + ", " + each.skin + ", " + last));
        ASSERT_TRUE(catalogue) << catalogue.error();
        EXPECT_EQ(catalogue->leftOut.size(), 1u);
        const JSONZaziParser::Skins& skins = catalogue->skins;
        ASSERT_EQ(skins.size(), 2u);
        EXPECT_EQ(skins[0]->getName(), "Good");
        // Tells the two skins named "Good" apart in the duplicate case: the earlier costs 5 and
        // the later 9, so 5 proves that the first one won.
        EXPECT_EQ(skins[0]->getPrice(), 5);
        EXPECT_EQ(skins[1]->getName(), "Last");
    }
}

// The number in a message is the position in the file's array, counted from 0 and including skins
// left out: "Good" is 0, the 7 is 1 and the second "Good" is 2. The second argument of `fromData`
// replaces "skin catalogue" at the start of the messages.
TEST(SkinCatalogue, NamesTheSkinItLeavesOutAndWhy) {
    const std::string good = R"({"name": "Good", "price": 5, "layers": []})";
    const engine::Result<JSONZaziParser::Reading> catalogue =
        JSONZaziParser().fromData(catalogueWith(good + R"(, 7, {"name": "Good", "price": 1, "layers": []})"), "x.json");
    ASSERT_TRUE(catalogue) << catalogue.error();
    EXPECT_EQ(catalogue->leftOut, (std::vector<std::string>{
                                      "x.json: skin 1 left out: not an object",
                                      "x.json: skin 2 left out: the name \"Good\" is taken by an earlier skin",
                                  }));
}

// `fromFile` adds ".yobas.json" to the base path, and the message carries the full name. A path
// that climbs out with ".." is refused with its own message instead of being reported as missing.
TEST(SkinCatalogue, AMissingOrCutOffFileIsAFailureNamingTheFile) {
    Loc::FixtureAssetRoot fixtures;
    const struct Case {
        const char* basePath;
        const char* errorStart;
    } cases[] = {
        {"yobas/no-such-catalogue", "yobas/no-such-catalogue.yobas.json: missing file"},
        {"yobas/truncated", "yobas/truncated.yobas.json: not JSON at offset "},
        {"../outside", "../outside.yobas.json: refused: '..' component"},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.basePath);
        const engine::Result<JSONZaziParser::Reading> catalogue = JSONZaziParser().fromFile(each.basePath);
        EXPECT_FALSE(catalogue);
        // `rfind` with position 0 can match only at the start, so this is a prefix test. It leaves
        // the offset and the parser's wording open for the truncated file.
        EXPECT_EQ(catalogue.error().rfind(each.errorStart, 0), 0u) << catalogue.error();
    }
}

}  // namespace
}  // namespace Tavrino
