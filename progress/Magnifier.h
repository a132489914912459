#pragma once

#include <string>

#include "progress/PerkImpl.h"

namespace Tavrino {

/// The zoom perk: each press steps the level's zoom out to two thirds, then one third of the
/// normal scale and back. One use is spent on the first press in a level; more presses in the
/// same level are free.
class Magnifier : public PerkImpl {
public:
    static const std::string NAME;
    static const std::string ICON;
    static constexpr int DEFAULT_AMOUNT = 3;
    static constexpr int PRICE = 5000;
    /// Seconds a zoom change takes.
    static constexpr float ZOOM_DURATION = 0.4f;
    /// The level scales of the zoom cycle, in the order the presses go through them.
    static constexpr float ZOOM_SCALES[] = {0.666666f, 0.333333f, 1.0f};

    Magnifier();

    const std::string& getName() const override { return NAME; }
    const std::string& getIcon() const override { return ICON; }
    /// Zooms the renderer to the next scale of the cycle. With no use left, and none spent in
    /// this level yet, nothing happens and it returns false.
    bool activate(RendererListener* renderer) override;
    void init() override;

private:
    int zoomStep = 0;
    bool used = false;
};

}  // namespace Tavrino
