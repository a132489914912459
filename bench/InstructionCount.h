#pragma once

#include <valgrind/callgrind.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

namespace bench {

/// The instructions a measured part runs, counted by callgrind when the benchmark runs as
/// bench/run-benchmarks starts it: `valgrind --tool=callgrind --collect-atstart=no
/// --instr-atstart=no --callgrind-out-file=FILE` with TAVRINO_CALLGRIND_OUT=FILE. Only the part
/// is instrumented and collected (start-up and set-up run at valgrind's plain speed, uncounted),
/// dumped to FILE.N and read back at once. Run any other way, the part just runs and counts 0.
class InstructionCount {
public:
    static bool active() { return RUNNING_ON_VALGRIND && std::getenv("TAVRINO_CALLGRIND_OUT"); }

    template <typename Part>
    static std::uint64_t of(Part&& part) {
        CALLGRIND_START_INSTRUMENTATION;
        CALLGRIND_TOGGLE_COLLECT;
        part();
        CALLGRIND_TOGGLE_COLLECT;
        CALLGRIND_STOP_INSTRUMENTATION;
        return active() ? dumpAndRead() : 0;
    }

    /// The instructions a callgrind dump file counts ("totals:"); 0 when it cannot be read.
    static std::uint64_t totalOf(const std::string& dumpFile) {
        std::ifstream dump(dumpFile);
        for (std::string line; std::getline(dump, line);) {
            if (line.rfind("totals:", 0) == 0) return std::stoull(line.substr(7));
        }
        return 0;
    }

private:
    /// Callgrind numbers its dumps through the whole run.
    static std::uint64_t dumpAndRead() {
        CALLGRIND_DUMP_STATS;
        static int dumps = 0;
        return totalOf(std::string(std::getenv("TAVRINO_CALLGRIND_OUT")) + "." + std::to_string(++dumps));
    }
};

}  // namespace bench
