#pragma once

#include <string>

namespace Tavrino {

/// How far a picture is from its reference: the share of pixels whose channels differ by
/// more than the tolerance, or an error when either cannot be read or the sizes differ.
struct ScreenshotDifference {
    std::string error;
    double differingShare = 0;
};

ScreenshotDifference compareScreenshots(const std::string& actualPath, const std::string& referencePath,
                                        int channelTolerance);

/// Runs the game with the arguments (shell-quoted by the caller) and returns its exit code;
/// `environment` holds VAR=value words put before the command.
int runGame(const std::string& arguments, const std::string& environment = "");

}  // namespace Tavrino
