/*
 * Turns a picture into what a viewer with a colour-vision deficiency would see. Each pixel is
 * decoded from sRGB to linear light, multiplied by the matrix of the chosen deficiency and encoded
 * again, because the matrices hold only for linear values.
 */
#include "tests/support/ColourVision.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace Tavrino::testing {

namespace {

using Matrix = std::array<std::array<double, 3>, 3>;

// Full-severity matrices on linear RGB; each row sums to one, so greys stay grey.
constexpr Matrix PROTANOPIA{{{0.152286, 1.052583, -0.204868},
                             {0.114503, 0.786281, 0.099216},
                             {-0.003882, -0.048116, 1.051998}}};
constexpr Matrix DEUTERANOPIA{{{0.367322, 0.860646, -0.227968},
                               {0.280085, 0.672501, 0.047413},
                               {-0.011820, 0.042940, 0.968881}}};
constexpr Matrix TRITANOPIA{{{1.255528, -0.076749, -0.178779},
                             {-0.078411, 0.930809, 0.147602},
                             {0.004733, 0.691367, 0.303900}}};

double toLinear(std::uint8_t channel) {
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// The clamp is needed because the matrices can leave the range 0 to 1. Pure green under PROTANOPIA
// gives red 1.052583 and blue -0.048116, which become 255 and 0.
std::uint8_t toSrgb(double linear) {
    const double c = std::clamp(linear, 0.0, 1.0);
    const double encoded = c <= 0.0031308 ? c * 12.92 : 1.055 * std::pow(c, 1 / 2.4) - 0.055;
    return static_cast<std::uint8_t>(std::lround(encoded * 255));
}

const Matrix& matrixOf(ColourVision::Deficiency deficiency) {
    switch (deficiency) {
        case ColourVision::Deficiency::PROTANOPIA: return PROTANOPIA;
        case ColourVision::Deficiency::DEUTERANOPIA: return DEUTERANOPIA;
        case ColourVision::Deficiency::TRITANOPIA: return TRITANOPIA;
    }
    // Reached only by a value outside the three enumerators, so that a matrix is returned on every
    // path.
    return PROTANOPIA;
}

}  // namespace

Picture ColourVision::simulate(const Picture& picture, Deficiency deficiency) {
    const Matrix& m = matrixOf(deficiency);
    // Pictures repeat few colours: the 256 linear values are worked out once.
    std::array<double, 256> linear{};
    for (int i = 0; i < 256; ++i) linear[static_cast<std::size_t>(i)] = toLinear(static_cast<std::uint8_t>(i));
    Picture seen = picture;
    // Steps by whole RGBA pixels; the bound leaves out an incomplete pixel at the end of the data.
    for (std::size_t i = 0; i + 3 < seen.rgba.size(); i += 4) {
        // All three channels are taken from the untouched input, since each output channel mixes
        // all of them and must not see one already overwritten.
        const double rgb[3] = {linear[picture.rgba[i]], linear[picture.rgba[i + 1]], linear[picture.rgba[i + 2]]};
        for (std::size_t row = 0; row < 3; ++row) {
            seen.rgba[i + row] = toSrgb(m[row][0] * rgb[0] + m[row][1] * rgb[1] + m[row][2] * rgb[2]);
        }
    }
    return seen;
}

const char* ColourVision::nameOf(Deficiency deficiency) {
    switch (deficiency) {
        case Deficiency::PROTANOPIA: return "protanopia";
        case Deficiency::DEUTERANOPIA: return "deuteranopia";
        case Deficiency::TRITANOPIA: return "tritanopia";
    }
    return "";
}

}  // namespace Tavrino::testing
