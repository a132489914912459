#pragma once

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstddef>
#include <functional>
#include <string>

namespace Tavrino::testing {

/// Runs `body` in a child process that cannot write what a player without the rights cannot
/// (root is made "nobody", as the rights of files and folders do not hold for root) and whose
/// files cannot grow past `maxFileSize` bytes, as on a full disk. Returns what the child wrote
/// to stderr, followed by a line when it did not exit with 0.
inline std::string runRestricted(const std::function<void()>& body, rlim_t maxFileSize = RLIM_INFINITY) {
    int fds[2];
    if (::pipe(fds) != 0) return "no pipe\n";
    pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(fds[1], STDERR_FILENO);
        ::close(fds[0]);
        // A write past the limit then fails with EFBIG, as a write to a full disk fails.
        ::signal(SIGXFSZ, SIG_IGN);
        rlimit limit{maxFileSize, maxFileSize};
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(3);
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(4);
        body();
        ::_exit(0);
    }
    ::close(fds[1]);
    std::string output;
    char buffer[512];
    ssize_t count;
    while ((count = ::read(fds[0], buffer, sizeof buffer)) > 0) output.append(buffer, static_cast<std::size_t>(count));
    ::close(fds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) output += "child failed with status " + std::to_string(status) + "\n";
    return output;
}

}  // namespace Tavrino::testing
