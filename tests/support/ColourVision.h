#pragma once

#include "tests/support/TextContrast.h"

namespace Tavrino::testing {

/// A picture as a player with a colour-vision deficiency sees it, after Machado, Oliveira and
/// Fernandes (2009) at full severity: each pixel's linear RGB through the deficiency's matrix,
/// back to sRGB. Alpha is kept.
class ColourVision {
public:
    enum class Deficiency { PROTANOPIA, DEUTERANOPIA, TRITANOPIA };

    static Picture simulate(const Picture& picture, Deficiency deficiency);
    /// "protanopia", "deuteranopia", "tritanopia".
    static const char* nameOf(Deficiency deficiency);
};

}  // namespace Tavrino::testing
