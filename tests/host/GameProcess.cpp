#include "GameProcess.h"

#include "tests/support/TestFolder.h"

namespace Tavrino::testing {

namespace {

/// The words that start a game's command line with `home` as its default data folder: only one
/// game may write a data folder, so games that tests start side by side on one folder would wait
/// for each other.
std::string withDataHome(const TestFolder& home) {
    return "XDG_DATA_HOME='" + home.path().string() + "' ";
}

}  // namespace

int runGame(const std::string& arguments, const std::string& environment) {
    return runGameForOutput(arguments, environment).exitCode;
}

CommandOutput runGameForOutput(const std::string& arguments, const std::string& environment) {
    const TestFolder home;
    return runCommand(withDataHome(home) + environment + " '" + TAVRINO_EXECUTABLE + "' " + arguments);
}

}  // namespace Tavrino::testing
