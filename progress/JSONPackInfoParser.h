#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "engine/core/Result.h"
#include "progress/PackInfo.h"

namespace Tavrino {

/// Reads a pack's "packspec.json" into a catalogue. Pack files are the game's own data, so a
/// fault in one is not shown to the player, and nothing here logs: a pack that cannot be read,
/// is larger than `MAX_FILE_SIZE`, is not valid JSON (nesting deeper than `engine::MAX_NESTING_DEPTH`
/// among the faults) or lacks "internalName" or "levels" is a failure (the game then carries
/// on with an empty pack); a level without an integer "id" or a string "name", and an "opens"
/// entry that is not the id of a level of the pack, are left out and named in `leftOut`; a
/// resource without both strings is skipped; an optional member of the wrong type takes its
/// default. A pack of more than MAX_LEVELS levels is a failure before any level is read.
class JSONPackInfoParser {
public:
    /// What a usable pack file gave.
    struct Reading {
        /// The catalogue; autoreleased, never null.
        PackInfo* pack = nullptr;
        /// One line for each level or "opens" entry left out, in file order.
        std::vector<std::string> leftOut;
    };

    static constexpr const char* PACK_SPEC_FILE = "packspec.json";
    /// Largest pack file read, in bytes: the base pack's is some 4 KiB.
    static constexpr std::size_t MAX_FILE_SIZE = 1u << 20;
    /// Most levels a pack may list: over thirty times the base pack, and few enough that the menu's
    /// catalogue and a lint of every level stay a matter of seconds and megabytes.
    static constexpr std::size_t MAX_LEVELS = 1000;

    static constexpr const char* INTERNAL_NAME_KEY = "internalName";
    static constexpr const char* AUTHOR_KEY = "author";
    static constexpr const char* COPYRIGHT_KEY = "copyright";
    static constexpr const char* LEVELFORMAT_KEY = "levelFormat";
    static constexpr const char* LEVELS_KEY = "levels";
    static constexpr const char* RESOURCES_KEY = "res";
    static constexpr const char* ID_KEY = "id";
    static constexpr const char* NAME_KEY = "name";
    static constexpr const char* FILENAME_KEY = "filename";
    static constexpr const char* SPECIAL_KEY = "special";
    static constexpr const char* OPENED_BY_DEFAULT_KEY = "openedByDefault";
    static constexpr const char* OPENS_KEY = "opens";
    static constexpr const char* BUBBLES_FOR_MAX_STARS_KEY = "bubblesForMaxStars";
    static constexpr const char* PATH_KEY = "path";

    virtual ~JSONPackInfoParser() = default;

    /// The pack in the asset folder `folder` (no trailing '/'), read from its "packspec.json";
    /// its pack path is `folder`.
    virtual engine::Result<Reading> fromFile(const char* folder);
    /// The pack described by the JSON text, without a pack path.
    virtual engine::Result<Reading> fromData(const char* text);
    /// The pack file that `fromData` reads back into this catalogue: its names, every level with
    /// the members that differ from their defaults, and its resources. Stored progress is not
    /// part of a pack file.
    static std::string toData(const PackInfo& pack);
};

}  // namespace Tavrino
