/*
 * Builds a one-layer ball skin with a normal and a sad texture.
 */
#include "presentation/DefaultZaziSkin.h"

namespace Tavrino {

DefaultZaziSkin::DefaultZaziSkin() : ball_(wholeBall("graphics/yobas/zazi", "graphics/yobas/zazi-butthurt", true)) {
    appendLayer(&ball_);
}

}  // namespace Tavrino
