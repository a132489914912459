/*
 * Converts the assist flags to and from their written names; a new assist has to be added to
 * getNames, fromNames, toNames and any() alike.
 */
#include "simulation/Assists.h"

namespace Tavrino {

const std::vector<std::string>& Assists::getNames() {
    static const std::vector<std::string> names = {MORE_LIVES, SAFE_HITS};
    return names;
}

engine::Result<Assists> Assists::fromNames(const std::vector<std::string>& names) {
    Assists assists;
    for (const std::string& name : names) {
        if (name == MORE_LIVES) {
            assists.moreLives = true;
        } else if (name == SAFE_HITS) {
            assists.safeHits = true;
        } else {
            // The flags set so far are dropped with the failure. An empty list succeeds with no
            // assist, and a repeated name changes nothing.
            return engine::fail("unknown assist '" + name + "'");
        }
    }
    return assists;
}

// The order is fixed whatever order was read: "safe-hits, more-lives" comes back as "more-lives,
// safe-hits".
std::vector<std::string> Assists::toNames() const {
    std::vector<std::string> names;
    if (moreLives) names.emplace_back(MORE_LIVES);
    if (safeHits) names.emplace_back(SAFE_HITS);
    return names;
}

}  // namespace Tavrino
