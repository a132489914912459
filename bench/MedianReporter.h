#pragma once

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <map>
#include <string>
#include <vector>

namespace bench {

/// Prints as usual and keeps, per benchmark, its real time per iteration and its counters:
/// the median when repetitions were asked for, else the one run.
class MedianReporter : public benchmark::ConsoleReporter {
public:
    struct Figures {
        double realTime = 0;
        std::map<std::string, double> counters;
    };

    // A reporter of our own does not see --benchmark_color; colour only for a terminal, so logs stay plain.
    MedianReporter() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_Defaults : OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.error_occurred) continue;
            // The median comes after the repetitions it sums up, so it has the last word.
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name != "median") continue;
            Figures& figures = figures_[run.run_name.function_name];
            figures.realTime = run.GetAdjustedRealTime();
            for (const auto& [name, counter] : run.counters) figures.counters[name] = counter.value;
        }
    }

    const Figures* find(const std::string& name) const {
        auto found = figures_.find(name);
        return found == figures_.end() ? nullptr : &found->second;
    }

private:
    std::map<std::string, Figures> figures_;
};

}  // namespace bench
