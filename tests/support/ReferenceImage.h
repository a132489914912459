#pragma once

#include <string>

namespace Tavrino::testing {

/// How far a picture is from its reference: the share of pixels whose channels differ by
/// more than the tolerance, or an error when either cannot be read or the sizes differ.
struct ImageDifference {
    std::string error;
    double differingShare = 0;
};

ImageDifference compareImages(const std::string& actualPath, const std::string& referencePath, int channelTolerance);

/// Compares a freshly drawn PNG with tests/fixtures/screenshots/`referenceName`. Rounding in
/// the rasteriser may move an edge by a pixel, so up to 0.2 % of the pixels may differ by more
/// than 8 per channel. With TAVRINO_UPDATE_REFERENCES=1 the picture becomes the new reference
/// (after a deliberate change of look: open it and check it before committing).
void expectMatchesReference(const std::string& actualPath, const std::string& referenceName);

/// A path in the temporary folder for a picture a test draws.
std::string temporaryImagePath(const std::string& name);

}  // namespace Tavrino::testing
