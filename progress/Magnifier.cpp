#include "progress/Magnifier.h"

#include <iterator>

#include "progress/RendererListenerScaleTo.h"
#include "simulation/RendererListener.h"

namespace Tavrino {

const std::string Magnifier::NAME = "Magnifier";
const std::string Magnifier::ICON = "graphics/common/magnifier.png";

Magnifier::Magnifier() {
    defaultAmount = DEFAULT_AMOUNT;
    price = PRICE;
}

bool Magnifier::activate(RendererListener* renderer) {
    if (!used) {
        // The button is only offered with uses in hand; should it be pressed anyway, the zoom
        // is not given away and the use count never goes below zero.
        if (amount <= 0) return false;
        used = true;
        setAmount(amount - 1);
        update();
    }
    const float scale = ZOOM_SCALES[zoomStep];
    zoomStep = (zoomStep + 1) % static_cast<int>(std::size(ZOOM_SCALES));
    if (renderer) renderer->runActionOnRenderer(RendererListenerScaleTo::create(ZOOM_DURATION, scale));
    return true;
}

void Magnifier::init() {
    zoomStep = 0;
    used = false;
}

}  // namespace Tavrino
