#pragma once

#include <string>
#include <vector>

#include "engine/core/Geometry.h"

namespace engine {
class Node;
}

namespace Tavrino {

/// A look of the ball: image layers drawn one over the other, each over a rectangle of the
/// ball, with a sad variant of each shown while the ball loses a life. A skin may animate its
/// layers as ZaziSkinDrawer makes them. Skins are made at start-up or by the skin catalogue
/// and live for the whole process.
class ZaziSkin {
public:
    /// One image layer of a skin.
    struct LayerDef {
        /// The layer's place in ball units: the ball spans (-0.5, -0.5) to (0.5, 0.5), y up.
        engine::Rect rect;
        /// Image paths without resolution suffix and extension ("graphics/yobas/zazi").
        std::string normalTexture;
        std::string butthurtTexture;
        /// Carried from the catalogue; drawing does not read it.
        bool tintable = false;
    };

    virtual ~ZaziSkin() = default;

    virtual std::string getName() const = 0;
    /// Whether the player owns the skin.
    virtual bool getOpened() const { return opened_; }
    virtual void setOpened(bool opened) { opened_ = opened; }
    /// The price in in-game money.
    virtual int getPrice() const { return price_; }
    virtual void setPrice(int price) { price_ = price; }
    /// Called by the drawer for every layer sprite it makes, to animate it; the base leaves
    /// the sprite still.
    virtual void setupLayerNode(engine::Node* node, const LayerDef& layer);

    /// The layers in drawing order, bottom first. The records belong to the skin.
    const std::vector<const LayerDef*>& getTextureLayer() const { return textureLayers_; }

protected:
    /// The face without a ball of its own, laid over the textured layers of the built-in skins.
    static constexpr const char* TRANSPARENT_FACE = "graphics/yobas/zazi-transparent";
    static constexpr const char* TRANSPARENT_SAD_FACE = "graphics/yobas/zazi-butthurt-transparent";

    /// A layer over the whole ball.
    static LayerDef wholeBall(const std::string& normalTexture, const std::string& butthurtTexture,
                              bool tintable = false);

    ZaziSkin() = default;
    ZaziSkin(const ZaziSkin&) = delete;
    ZaziSkin& operator=(const ZaziSkin&) = delete;

    /// Appends a layer record that the derived skin owns and keeps for its whole life.
    void appendLayer(const LayerDef* layer) { textureLayers_.push_back(layer); }

private:
    std::vector<const LayerDef*> textureLayers_;
    bool opened_ = false;
    int price_ = 0;
};

}  // namespace Tavrino
