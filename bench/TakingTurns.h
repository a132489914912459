#pragma once

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "bench/InstructionCount.h"

namespace bench {

/// A micro-benchmark's own options: `--rounds N` (turns each side takes) and `--frames N`
/// (frames, steps or loads a side runs a turn).
struct TurnOptions {
    int rounds;
    int units;

    /// Reads the options from the command line; anything else is a usage error.
    static TurnOptions parse(int argc, char** argv, const char* program, int rounds, int units) {
        TurnOptions options{rounds, units};
        for (int i = 1; i < argc; ++i) {
            const std::string argument = argv[i];
            int* value = argument == "--rounds" ? &options.rounds : argument == "--frames" ? &options.units : nullptr;
            if (!value || i + 1 == argc || (*value = std::atoi(argv[++i])) <= 0) {
                std::fprintf(stderr, "usage: %s [--rounds N] [--frames N]\n", program);
                std::exit(2);
            }
        }
        return options;
    }
};

/// The sides of a comparison take turns, one batch of units each, round after round, so that
/// a busy moment of a shared machine falls on all of them alike; each side's time per unit is
/// the median of its batches. Each batch is also counted (bench/InstructionCount.h); under
/// callgrind one round is enough, as the counts repeat.
class TakingTurns {
public:
    struct Side {
        std::string name;
        double microseconds = 0;  ///< per unit, the median of the rounds
        double instructions = 0;  ///< per unit, 0 when not counted
    };

    TakingTurns(std::string unit, const TurnOptions& options)
        : unit_(std::move(unit)), rounds_(InstructionCount::active() ? 1 : options.rounds), units_(options.units) {}

    /// `batch` runs the given number of units; `prepare`, before each batch, is neither timed
    /// nor counted (a change of scene, the teardown of the side's last batch).
    void add(std::string name, std::function<void(int units)> batch, std::function<void()> prepare = {}) {
        sides_.push_back({{std::move(name)}, std::move(batch), std::move(prepare)});
    }

    void run() {
        std::vector<std::vector<double>> seconds(sides_.size());
        std::vector<std::uint64_t> instructions(sides_.size(), 0);
        for (int round = 0; round < rounds_; ++round) {
            for (std::size_t i = 0; i < sides_.size(); ++i) {
                if (sides_[i].prepare) sides_[i].prepare();
                const auto start = std::chrono::steady_clock::now();
                instructions[i] += InstructionCount::of([&] { sides_[i].batch(units_); });
                seconds[i].push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
            }
        }
        const double units = static_cast<double>(units_);
        for (std::size_t i = 0; i < sides_.size(); ++i) {
            std::sort(seconds[i].begin(), seconds[i].end());
            sides_[i].figures.microseconds = seconds[i][seconds[i].size() / 2] / units * 1e6;
            sides_[i].figures.instructions = static_cast<double>(instructions[i]) / (units * rounds_);
        }
    }

    const Side& operator[](const std::string& name) const {
        for (const Entry& side : sides_) {
            if (side.figures.name == name) return side.figures;
        }
        throw std::logic_error("no side named " + name);
    }

    /// Prints side a against side b, one line each, for bench/run-benchmarks to read:
    ///   times, WHAT: A 12.3 us per UNIT, B 10.0 us per UNIT, A/B 1.230 (median of N rounds in turns)
    ///   instructions, WHAT: A 123456 per UNIT, B 100000 per UNIT, A/B 1.235
    ///   goal, WHAT: A/B <= 1.5 (instructions): met
    /// The instructions line only when counted; the goal's line only when there is a goal
    /// (goal 0), decided from the instructions when counted, from the times otherwise.
    void compare(const std::string& what, const std::string& a, const std::string& b, double goal = 0) const {
        const Side& first = (*this)[a];
        const Side& second = (*this)[b];
        const double timeRatio = first.microseconds / second.microseconds;
        std::printf("times, %s: %s %.1f us per %s, %s %.1f us per %s, %s/%s %.3f (median of %d rounds in turns)\n",
                    what.c_str(), a.c_str(), first.microseconds, unit_.c_str(), b.c_str(), second.microseconds,
                    unit_.c_str(), a.c_str(), b.c_str(), timeRatio, rounds_);
        const bool counted = first.instructions > 0 && second.instructions > 0;
        const double countRatio = counted ? first.instructions / second.instructions : 0;
        if (counted) {
            std::printf("instructions, %s: %s %.0f per %s, %s %.0f per %s, %s/%s %.3f\n", what.c_str(), a.c_str(),
                        first.instructions, unit_.c_str(), b.c_str(), second.instructions, unit_.c_str(), a.c_str(),
                        b.c_str(), countRatio);
        }
        if (goal > 0) {
            const double ratio = counted ? countRatio : timeRatio;
            std::printf("goal, %s: %s/%s <= %g (%s): %s\n", what.c_str(), a.c_str(), b.c_str(), goal,
                        counted ? "instructions" : "times; run under bench/run-benchmarks for instructions",
                        ratio <= goal ? "met" : "NOT met");
        }
        std::fflush(stdout);
    }

private:
    struct Entry {
        Side figures;
        std::function<void(int)> batch;
        std::function<void()> prepare;
    };

    std::string unit_;
    int rounds_;
    int units_;
    std::vector<Entry> sides_;
};

}  // namespace bench
