#pragma once

#include <memory>
#include <string>
#include <vector>

#include "progress/ZaziSkin.h"

namespace Tavrino {

/// A skin described by the skin catalogue: a name and plain layers without animation.
class ZaziSkinImpl : public ZaziSkin {
public:
    std::string getName() const override { return name_; }
    void setName(const std::string& name) { name_ = name; }
    /// Appends a copy of the layer on top of the others.
    void addLayer(const LayerDef& layer);

private:
    std::string name_;
    /// The records the base's layer list points at; never moved once made.
    std::vector<std::unique_ptr<LayerDef>> layers_;
};

}  // namespace Tavrino
