#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {
class Node;
}  // namespace engine

namespace Tavrino::testing {

/// A drawn frame: RGBA pixels, rows top to bottom.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

/// The relative luminance of an sRGB colour as the web's contrast guidelines define it: 0 for
/// black, 1 for white.
double relativeLuminance(std::uint8_t red, std::uint8_t green, std::uint8_t blue);
/// (lighter + 0.05) / (darker + 0.05): 1 for equal luminances, 21 for black on white.
double contrastRatio(double luminance, double otherLuminance);

/// How well letters read in `drawn`, given the same frame with only the letters' own colour
/// changed (`recoloured`): the pixels that differ are the glyphs, weighted by how much of each
/// they cover. The text's luminance is the median of the pixels covered almost whole; its
/// surround is the first ring of pixels the glyphs do not touch at all (an outline, a shadow or
/// the background, as drawn). The result is the contrast of the text against the worst tenth
/// of that ring, so a few stray pixels do not decide it while a side of the text lost in the
/// background does. 0 when no glyphs are found (the text is off screen, hidden or clipped).
double letterContrast(const Picture& drawn, const Picture& recoloured);

struct LabelContrast {
    std::string text;
    double contrast = 0;
};

/// Every visible label under `root` measured on the frame `draw` draws and reads back: each
/// label is drawn once more with its letters in another colour. `draw` must not advance time,
/// so that two drawings differ only where a label changed. Copies of one text stacked under
/// one node (a title and its rims) count as the top one. Labels with no letters on screen are
/// left out.
std::vector<LabelContrast> measureLabels(engine::Node& root, const std::function<Picture()>& draw);

}  // namespace Tavrino::testing
