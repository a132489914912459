#include "TextContrast.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/scene/Label.h"
#include "engine/scene/Node.h"
#include "engine/ui/Text.h"

namespace Tavrino::testing {

namespace {

/// Glyph coverage from which a pixel is a letter's inside, whose colour is the text's.
constexpr double INSIDE_COVERAGE = 0.85;
/// Below this the glyphs do not touch a pixel: it is surround.
constexpr double UNTOUCHED_COVERAGE = 0.04;
/// How far past what the glyphs touch the surround reaches, in pixels: the first ring, which
/// is what the eye sets each letter against.
constexpr int SURROUND_REACH = 1;
/// The share of the surround allowed to read worse than the measured contrast.
constexpr double SURROUND_SHARE = 0.1;
/// Less change than this between the two colours is not a letter at all but rounding.
constexpr int LEAST_LETTER_CHANGE = 40;

double channelToLinear(std::uint8_t channel) {
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double luminanceAt(const Picture& picture, std::size_t index) {
    const std::uint8_t* p = &picture.rgba[index * 4];
    return relativeLuminance(p[0], p[1], p[2]);
}

bool isShown(const engine::Node& node) {
    for (const engine::Node* each = &node; each; each = each->getParent()) {
        if (!each->isVisible()) return false;
    }
    return true;
}

/// The text a label or a text widget shows; empty for any other node.
std::string textOf(const engine::Node& node) {
    if (const auto* label = dynamic_cast<const engine::Label*>(&node)) return label->getString();
    if (const auto* text = dynamic_cast<const engine::Text*>(&node)) return text->getString();
    return {};
}

/// Copies of one text stacked under one node (a title with its rims drawn behind it) read as
/// one label: the copy drawn last, on top, carries the letters, the others are its surround.
bool isCoveredByACopy(const engine::Label& label) {
    // A text widget's label stands among its siblings as the widget.
    const engine::Node* standIn = &label;
    if (dynamic_cast<const engine::Text*>(label.getParent())) standIn = label.getParent();
    const engine::Node* holder = standIn->getParent();
    if (!holder) return false;
    const std::vector<engine::Node*>& siblings = holder->getChildren();
    for (auto later = std::find(siblings.begin(), siblings.end(), standIn) + 1; later < siblings.end(); ++later) {
        if ((*later)->isVisible() && textOf(**later) == label.getString()) return true;
    }
    return false;
}

void collectLabels(engine::Node& node, std::vector<engine::Label*>& labels) {
    if (!node.isVisible()) return;
    if (auto* label = dynamic_cast<engine::Label*>(&node)) {
        if (!label->getString().empty() && label->hasFont() && !isCoveredByACopy(*label)) labels.push_back(label);
    }
    for (engine::Node* child : node.getChildren()) collectLabels(*child, labels);
}

/// Black or white letters, whichever the node's tint draws further from the letters' own colour.
engine::Color4B otherColour(const engine::Label& label) {
    const engine::Color4B own = label.getTextColor();
    const engine::Color3B tint = label.getDisplayedColor();
    // Black letters draw black whatever the tint; white ones draw the tint itself.
    const int towardsBlack = std::max({own.r * tint.r, own.g * tint.g, own.b * tint.b}) / 255;
    const int towardsWhite = std::max({(255 - own.r) * tint.r, (255 - own.g) * tint.g, (255 - own.b) * tint.b}) / 255;
    return towardsBlack >= towardsWhite ? engine::Color4B(0, 0, 0, own.a) : engine::Color4B(255, 255, 255, own.a);
}

}  // namespace

double relativeLuminance(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
    return 0.2126 * channelToLinear(red) + 0.7152 * channelToLinear(green) + 0.0722 * channelToLinear(blue);
}

double contrastRatio(double luminance, double otherLuminance) {
    const double lighter = std::max(luminance, otherLuminance);
    const double darker = std::min(luminance, otherLuminance);
    return (lighter + 0.05) / (darker + 0.05);
}

double letterContrast(const Picture& drawn, const Picture& recoloured) {
    if (drawn.width != recoloured.width || drawn.height != recoloured.height || drawn.rgba.size() != recoloured.rgba.size())
        return 0;
    const std::size_t pixels = static_cast<std::size_t>(drawn.width) * static_cast<std::size_t>(drawn.height);
    std::vector<int> change(pixels, 0);
    int largest = 0;
    for (std::size_t i = 0; i < pixels; ++i) {
        for (int channel = 0; channel < 3; ++channel) {
            change[i] = std::max(change[i], std::abs(drawn.rgba[i * 4 + channel] - recoloured.rgba[i * 4 + channel]));
        }
        largest = std::max(largest, change[i]);
    }
    if (largest < LEAST_LETTER_CHANGE) return 0;

    std::vector<double> inside;
    std::vector<bool> isTouched(pixels, false);
    // Only the glyphs' neighbourhood is searched for their surround.
    int left = drawn.width, right = -1, top = drawn.height, bottom = -1;
    for (std::size_t i = 0; i < pixels; ++i) {
        const double coverage = static_cast<double>(change[i]) / largest;
        isTouched[i] = coverage >= UNTOUCHED_COVERAGE;
        if (coverage >= INSIDE_COVERAGE) inside.push_back(luminanceAt(drawn, i));
        if (!isTouched[i]) continue;
        const int x = static_cast<int>(i % static_cast<std::size_t>(drawn.width));
        const int y = static_cast<int>(i / static_cast<std::size_t>(drawn.width));
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
    }
    std::nth_element(inside.begin(), inside.begin() + static_cast<long>(inside.size() / 2), inside.end());
    const double text = inside[inside.size() / 2];

    std::vector<double> surround;
    const int margin = SURROUND_REACH;
    for (int y = std::max(0, top - margin); y <= std::min(drawn.height - 1, bottom + margin); ++y) {
        for (int x = std::max(0, left - margin); x <= std::min(drawn.width - 1, right + margin); ++x) {
            const std::size_t i = static_cast<std::size_t>(y) * drawn.width + x;
            if (isTouched[i]) continue;
            bool bordersGlyphs = false;
            for (int dy = -SURROUND_REACH; dy <= SURROUND_REACH && !bordersGlyphs; ++dy) {
                for (int dx = -SURROUND_REACH; dx <= SURROUND_REACH && !bordersGlyphs; ++dx) {
                    const int nx = x + dx, ny = y + dy;
                    if (nx < 0 || ny < 0 || nx >= drawn.width || ny >= drawn.height) continue;
                    bordersGlyphs = isTouched[static_cast<std::size_t>(ny) * drawn.width + nx];
                }
            }
            if (bordersGlyphs) surround.push_back(contrastRatio(text, luminanceAt(drawn, i)));
        }
    }
    if (surround.empty()) return 0;
    const auto worst = surround.begin() + static_cast<long>(surround.size() * SURROUND_SHARE);
    std::nth_element(surround.begin(), worst, surround.end());
    return *worst;
}

std::vector<LabelContrast> measureLabels(engine::Node& root, const std::function<Picture()>& draw) {
    std::vector<engine::Label*> labels;
    if (isShown(root)) collectLabels(root, labels);
    const Picture drawn = draw();
    std::vector<LabelContrast> measured;
    for (engine::Label* label : labels) {
        const engine::Color4B own = label->getTextColor();
        label->setTextColor(otherColour(*label));
        const Picture recoloured = draw();
        label->setTextColor(own);
        const double contrast = letterContrast(drawn, recoloured);
        if (contrast > 0) measured.push_back({label->getString(), contrast});
    }
    return measured;
}

}  // namespace Tavrino::testing
