#pragma once

namespace Tavrino {

/// Uniform random picks for the presentation (phrases, pictures). Not for the simulation:
/// every draw comes from the system's random device, so it is never repeatable.
class Random {
public:
    /// A uniformly distributed integer in [0, n - 1]; 0 when n is below 1, where no such
    /// integer exists.
    static int next(int n);
    static unsigned next(unsigned n);
};

}  // namespace Tavrino
