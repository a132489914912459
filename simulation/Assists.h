#pragma once

#include <string>
#include <vector>

#include "engine/core/Result.h"

namespace Tavrino {

/// The help a game is played with, chosen by the player before it starts and fixed for the
/// whole game: the rules read it, the replay names it (`Replay`'s `assists` line), and a run
/// with any of it is never kept or shown as one played without help.
struct Assists {
    /// The names a replay and the settings write them with, in this order.
    static constexpr const char* MORE_LIVES = "more-lives";
    static constexpr const char* SAFE_HITS = "safe-hits";

    /// The game starts with twice the lives.
    bool moreLives = false;
    /// A spike or a spider takes the ball back to its last checkpoint without costing a life.
    bool safeHits = false;

    /// Every assist's name, in the order above.
    static const std::vector<std::string>& getNames();
    /// The assists of those names, in any order; fails naming the first it does not know
    /// ("unknown assist 'wide-ledges'").
    static engine::Result<Assists> fromNames(const std::vector<std::string>& names);
    /// The names of the assists on, in the order of `getNames`; empty for none.
    std::vector<std::string> toNames() const;
    /// Whether any assist is on.
    bool any() const { return moreLives || safeHits; }

    bool operator==(const Assists&) const = default;
};

}  // namespace Tavrino
