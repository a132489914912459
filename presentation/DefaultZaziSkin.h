#pragma once

#include "progress/ZaziSkin.h"

namespace Tavrino {

/// The ball every player starts with: one tintable layer with the face drawn on it.
class DefaultZaziSkin : public ZaziSkin {
public:
    static constexpr const char* NAME = "DefaultZaziSkin";

    DefaultZaziSkin();
    std::string getName() const override { return NAME; }

private:
    LayerDef ball_;
};

}  // namespace Tavrino
