/*
 * Checks how a JSON catalogue of skins is turned into skin objects with their price, ownership and
 * texture layers. Small helpers build catalogue text around a single skin or layer, so that each
 * table row differs from a valid entry in one point; other tests read fixture files. Two levels of
 * failure are kept apart: a catalogue that cannot be read as a whole gives an empty list without
 * throwing, while an unusable skin is skipped and its neighbours are kept in file order.
 */
#include "progress/JSONZaziParser.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/services/FixtureAssetRoot.h"

namespace Tavrino {
namespace {

/// A catalogue of one skin whose skin object is `skin`.
std::string catalogueWith(const std::string& skin) { return R"({"yobas": [)" + skin + "]}"; }

/// A layer over the whole ball with the given members after the position and size.
std::string layer(const std::string& rest) {
    // The comma before the inserted members is already written, so `rest` must hold at least one
    // member. With an empty string the trailing comma would break the JSON of the whole catalogue,
    // and a test would fail for a reason other than the one it names.
    return R"({"position": {"x": -0.5, "y": -0.5}, "width": 1, "height": 1, )" + rest + "}";
}

// Leaves out butthurtTexture, the sad look, which a layer may lack.
const std::string GOOD_LAYER = layer(R"("normalTexture": "graphics/yobas/zazi", "tintable": false)");

TEST(SkinCatalogue, ReadsSkinsInFileOrderWithTheirLayersPricesAndOwnership) {
    // Has to stay alive while the catalogue is read, so it is a local of the test and not a
    // temporary.
    Loc::FixtureAssetRoot fixtures;
    JSONZaziParser::Skins skins = JSONZaziParser().fromFile("yobas/two-skins");
    ASSERT_EQ(skins.size(), 2u);

    const ZaziSkinImpl& cap = *skins[0];
    EXPECT_EQ(cap.getName(), "CapZazi");
    EXPECT_EQ(cap.getPrice(), 700);
    // Only the literal true gives the skin from the start; 1 does not.
    EXPECT_FALSE(cap.getOpened());
    ASSERT_EQ(cap.getTextureLayer().size(), 1u);
    const ZaziSkin::LayerDef& upperHalf = *cap.getTextureLayer()[0];
    // The rectangle is x, y, width, height around the ball's centre: from -0.5 over a width of 1
    // it spans the whole ball, and from 0 over a height of 0.5 only the upper half. These values
    // are exact in a float, so comparing for equality works.
    EXPECT_EQ(upperHalf.rect, engine::Rect(-0.5f, 0, 1, 0.5f));
    EXPECT_EQ(upperHalf.normalTexture, "graphics/yobas/cap");
    EXPECT_EQ(upperHalf.butthurtTexture, "graphics/yobas/cap-sad");
    EXPECT_TRUE(upperHalf.tintable);

    EXPECT_EQ(skins[1]->getName(), "PlainZazi");
    EXPECT_TRUE(skins[1]->getOpened());
    // An empty layer list is valid; only a missing one or one of another type makes a skin
    // unusable.
    EXPECT_TRUE(skins[1]->getTextureLayer().empty());
}

TEST(SkinCatalogue, ALayerWithoutASadLookUsesItsNormalPictureForIt) {
    JSONZaziParser::Skins skins =
        JSONZaziParser().fromData(catalogueWith(R"({"name": "A", "price": 5, "layers": [)" + GOOD_LAYER + "]}"));
    ASSERT_EQ(skins.size(), 1u);
    ASSERT_EQ(skins[0]->getTextureLayer().size(), 1u);
    EXPECT_EQ(skins[0]->getTextureLayer()[0]->butthurtTexture, "graphics/yobas/zazi");
    EXPECT_FALSE(skins[0]->getTextureLayer()[0]->tintable);
}

TEST(SkinCatalogue, ABrokenCatalogueGivesNoSkinsAndNeverThrows) {
    // The row with the NUL passes its length, 14, so that the string keeps the NUL and the two
    // closing brackets behind it. Built without a length it would end at the NUL and merely repeat
    // the cut-off case.
    const struct Case {
        const char* name;
        std::string text;
    } cases[] = {
        {"empty text", ""},
        {"not JSON", "yobas: none"},
        {"cut off", R"({"yobas": [{"name": "A", "price": 5, "layers": [)"},
        {"trailing garbage", R"({"yobas": []} x)"},
        {"root is an array", R"([{"name": "A"}])"},
        {"no yobas", R"({"skins": []})"},
        {"yobas not an array", R"({"yobas": {"name": "A"}})"},
        {"deeply nested", std::string(100000, '[') + std::string(100000, ']')},
        {"NUL inside", std::string("{\"yobas\": [\0]}", 14)},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        JSONZaziParser::Skins skins;
        // The list is empty before the call as well, so after an exception the next check would
        // still pass; this one is what catches a throw.
        EXPECT_NO_THROW(skins = JSONZaziParser().fromData(each.text));
        EXPECT_TRUE(skins.empty());
    }
}

TEST(SkinCatalogue, LeavesOutOnlyTheSkinsThatCannotBeUsed) {
    // Any fault in a layer drops the whole skin, also when an earlier layer is fine, as in "second
    // layer broken". The size 1e300 is a valid JSON number and fits a double, but lies far beyond
    // the largest float, about 3.4e38. A tintable of 1 is refused because only true and false
    // count.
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
    const std::string good = R"({"name": "Good", "price": 5, "layers": [)" + GOOD_LAYER + "]}";
    const std::string last = R"({"name": "Last", "price": 6, "layers": []})";
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        // The bad skin stands between two good ones, so the test shows both that what was read
        // before it is kept and that reading goes on after it.
        JSONZaziParser::Skins skins = JSONZaziParser().fromData(catalogueWith(good + ", " + each.skin + ", " + last));
        ASSERT_EQ(skins.size(), 2u);
        EXPECT_EQ(skins[0]->getName(), "Good");
        // Matters for the row that reuses the name "Good" with a price of 9: the 5 shows that the
        // first skin of a name is kept.
        EXPECT_EQ(skins[0]->getPrice(), 5);
        EXPECT_EQ(skins[1]->getName(), "Last");
    }
}

TEST(SkinCatalogue, AMissingOrCutOffFileGivesNoSkins) {
    Loc::FixtureAssetRoot fixtures;
    EXPECT_TRUE(JSONZaziParser().fromFile("yobas/no-such-catalogue").empty());
    EXPECT_TRUE(JSONZaziParser().fromFile("yobas/truncated").empty());
    // A path that climbs out of the asset folder ends like a missing file, with an empty list.
    EXPECT_TRUE(JSONZaziParser().fromFile("../outside").empty());
}

}  // namespace
}  // namespace Tavrino
