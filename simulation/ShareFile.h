#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Result.h"
#include "simulation/LevelFormat.h"
#include "simulation/Replay.h"

namespace Tavrino {

/// A level as one player hands it to another: one small JSON file holding the level's file and
/// its proof (the replay that wins it) as text, so the level arrives byte for byte, with the
/// content hash its proof names:
///
///     {"tavrinoLevel": 1, "name": "Ring Road", "level": "{\"size\": ...}", "proof": "level 6b01...\n0 right 1\n"}
///
/// Reading checks the container only; whether the level plays and its proof wins is the clear
/// check's to say.
class ShareFile {
public:
    /// The share files' extension, with its dot.
    static constexpr const char* EXTENSION = ".tavrino-level";
    /// The container's version, "tavrinoLevel"; another version is refused.
    static constexpr int VERSION = 1;
    /// Longest name a share file may give its level, in bytes.
    static constexpr std::size_t MAX_NAME_BYTES = 200;
    /// Largest share file read: the largest level and the largest proof, each of whose bytes may
    /// be written as two when escaped (quotes, backslashes, line ends), and room for the rest.
    static constexpr std::uint64_t MAX_BYTES = 2 * (LevelFormat::MAX_FILE_SIZE + Replay::MAX_BYTES) + 4096;

    static constexpr const char* VERSION_KEY = "tavrinoLevel";
    static constexpr const char* NAME_KEY = "name";
    static constexpr const char* LEVEL_KEY = "level";
    static constexpr const char* PROOF_KEY = "proof";

    /// The share file in `text`. Fails in one line for a text over MAX_BYTES, one that is not a
    /// JSON object of the version above with the three strings, an empty or overlong name, a level
    /// over `LevelFormat::MAX_FILE_SIZE` or a proof over `Replay::MAX_BYTES`.
    static engine::Result<ShareFile> fromText(std::string_view text);
    /// The file's text, as `fromText` reads it.
    std::string toText() const;

    /// The level's name as its author gave it.
    std::string name;
    /// The level's file, as written.
    std::string level;
    /// The proof, in the replay format.
    std::string proof;
};

}  // namespace Tavrino
