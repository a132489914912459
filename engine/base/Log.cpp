/*
 * Writes area-tagged lines to stderr, with one process-wide flag deciding whether the diagnostic
 * ones appear.
 */
#include "engine/base/Log.h"

#include <cstdio>
#include <set>
#include <string>

namespace engine {

namespace {

bool verbose = false;

void print(std::string_view area, std::string_view message) {
    // A string_view need not end in a null byte, so the lengths are passed along.
    std::fprintf(stderr, "%.*s: %.*s\n", static_cast<int>(area.size()), area.data(),
                 static_cast<int>(message.size()), message.data());
}

}  // namespace

void Log::setVerbose(bool value) { verbose = value; }
bool Log::isVerbose() { return verbose; }

void Log::diagnostic(std::string_view area, std::string_view message) {
    if (verbose) print(area, message);
}

void Log::diagnosticOnce(std::string_view area, std::string_view message) {
    static std::set<std::string> seen;
    // Returning before the insert keeps lines suppressed while silent from counting as already
    // seen.
    if (!verbose) return;
    std::string line = std::string(area) + '\n' + std::string(message);
    if (seen.insert(line).second) print(area, message);
}

void Log::warning(std::string_view area, std::string_view message) { print(area, message); }

}  // namespace engine
