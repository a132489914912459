/*
 * Reads the skin catalogue out of the game's own assets folder, not out of test fixtures, with the
 * real parser, and checks that it loads with nothing left out. Each skin must then bring an unused
 * name, a higher price than the one before it, no ownership at the start, and drawings for both
 * textures of each of its layers.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "progress/JSONZaziParser.h"

namespace Tavrino {
namespace {

const std::filesystem::path ASSETS = std::filesystem::path(TAVRINO_FIXTURE_DIR) / ".." / ".." / "assets";

std::string shippedCatalogue() {
    std::ifstream file(ASSETS / "yobas" / "default.yobas.json");
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// The drawing that becomes a texture: our own skins' textures live beside the catalogue, the
// faces with the built-in skins' drawings.
bool hasDrawing(const std::string& texture) {
    // Only the last part of the path counts: a texture "a/b" is looked for as "b.svg" in both
    // folders.
    std::string name = std::filesystem::path(texture).filename().string();
    return std::filesystem::exists(ASSETS / "yobas" / (name + ".svg")) ||
           std::filesystem::exists(ASSETS / "graphics" / "yobas" / (name + ".svg"));
}

TEST(DefaultSkinCatalogue, OffersFourSkinsOfOurOwnAtRisingPrices) {
    const engine::Result<JSONZaziParser::Reading> catalogue =
        JSONZaziParser().fromData(shippedCatalogue(), "default.yobas.json");
    ASSERT_TRUE(catalogue) << catalogue.error();
    EXPECT_TRUE(catalogue->leftOut.empty());
    const JSONZaziParser::Skins& skins = catalogue->skins;
    ASSERT_GE(skins.size(), 4u);
    // Seeded with names the catalogue may not take, so a skin called "BallZazi" fails here just as
    // a repeated name does.
    std::set<std::string> names = {"DefaultZaziSkin", "BallZazi", "NeonZazi", "HypnoticZazi"};
    // The comparison is strict and starts from 0, so the first price must be at least 1 and two
    // equal prices fail.
    int previousPrice = 0;
    for (const auto& skin : skins) {
        SCOPED_TRACE(skin->getName());
        EXPECT_TRUE(names.insert(skin->getName()).second) << "name used twice";
        EXPECT_GT(skin->getPrice(), previousPrice);
        EXPECT_FALSE(skin->getOpened());
        previousPrice = skin->getPrice();
        ASSERT_FALSE(skin->getTextureLayer().empty());
        for (const ZaziSkin::LayerDef* layer : skin->getTextureLayer()) {
            EXPECT_TRUE(hasDrawing(layer->normalTexture)) << layer->normalTexture;
            EXPECT_TRUE(hasDrawing(layer->butthurtTexture)) << layer->butthurtTexture;
        }
    }
}

}  // namespace
}  // namespace Tavrino
