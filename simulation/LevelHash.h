#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include <rapidjson/document.h>

#include "engine/core/Result.h"

namespace Tavrino {

/// A fingerprint of what a level file says rather than how it is written: members in any
/// order, any spacing and any spelling of the same number give the same hash, so a level file
/// generated again keeps its replays.
class LevelHash {
public:
    /// The hash of the JSON text; fails when it is not JSON.
    static engine::Result<std::uint64_t> ofText(std::string_view text);
    /// The hash of a level file already read.
    static std::uint64_t ofDocument(const rapidjson::Value& document);
    /// Sixteen lowercase hex digits.
    static std::string toHex(std::uint64_t hash);
};

}  // namespace Tavrino
