#include "GameProcess.h"

#include <sys/wait.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace Tavrino::testing {

namespace {

/// A default data folder of the game's own for as long as it runs: only one game may write a
/// data folder, so games that tests start side by side on one folder would wait for each other.
class OwnDataHome {
public:
    OwnDataHome() {
        std::string pattern = std::string(TAVRINO_TEST_DATA_HOME) + "/game-XXXXXX";
        std::error_code ignored;
        std::filesystem::create_directories(TAVRINO_TEST_DATA_HOME, ignored);
        if (::mkdtemp(pattern.data())) path_ = pattern;
    }
    ~OwnDataHome() {
        std::error_code ignored;
        if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
    }
    OwnDataHome(const OwnDataHome&) = delete;
    OwnDataHome& operator=(const OwnDataHome&) = delete;

    /// The words that start the game's command line with it.
    std::string environment() const { return path_.empty() ? "" : "XDG_DATA_HOME='" + path_ + "' "; }

private:
    std::string path_;
};

}  // namespace

int runGame(const std::string& arguments, const std::string& environment) {
    const OwnDataHome home;
    std::string command =
        home.environment() + environment + " '" + TAVRINO_EXECUTABLE + "' " + arguments + " >/dev/null 2>&1";
    int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

GameOutput runGameForOutput(const std::string& arguments, const std::string& environment) {
    const OwnDataHome home;
    return runCommand(home.environment() + environment + " '" + TAVRINO_EXECUTABLE + "' " + arguments);
}

GameOutput runCommand(const std::string& command) {
    GameOutput output;
    std::FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
    if (!pipe) return output;
    char buffer[4096];
    std::size_t count;
    while ((count = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) output.text.append(buffer, count);
    int status = ::pclose(pipe);
    output.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return output;
}

}  // namespace Tavrino::testing
