#pragma once

#include <string_view>

#include <rapidjson/fwd.h>

#include "engine/core/Result.h"
#include "engine/platform/NestingLimit.h"

namespace Tavrino {

/// Reads a JSON text into a rapidjson document the way every reader of the game's JSON files
/// must: iteratively, so the machine stack stays flat whatever the input, and refusing nesting
/// deeper than `maxDepth` arrays and objects (the outermost counting as one) before the document
/// holds it. Faults are one line: "nested deeper than 64 levels", "not JSON at offset 3: Invalid
/// value.", and "not JSON at offset 9: a NUL byte" for a NUL byte after the root value, which
/// rapidjson would take for the end of the text.
class BoundedJson {
public:
    static engine::Result<> parse(std::string_view text, rapidjson::Document& document,
                                  int maxDepth = engine::MAX_NESTING_DEPTH);
};

}  // namespace Tavrino
