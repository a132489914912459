#pragma once

#include <cstddef>
#include <vector>

namespace Tavrino {

/// A small, soft room echo (Schroeder: parallel damped combs, then all-passes), one per channel.
/// Linear and time-invariant, so running a loop through it twice leaves its echo state exactly
/// as the loop's own end would: the second pass is seamless.
class Room {
public:
    /// `spread` lengthens every delay a little, so the two channels echo differently.
    explicit Room(int spread);

    float process(float input);

private:
    struct Comb {
        std::vector<float> line;
        std::size_t position = 0;
        float damped = 0.0f;
    };
    struct AllPass {
        std::vector<float> line;
        std::size_t position = 0;
    };

    std::vector<Comb> combs_;
    std::vector<AllPass> allPasses_;
};

}  // namespace Tavrino
