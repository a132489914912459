#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Result.h"
#include "progress/ZaziSkinImpl.h"

namespace Tavrino {

/// Reads a skin catalogue, BASE.yobas.json: {"yobas": [skin, ...]}, each skin
///   {"name": string, "price": int >= 0, "opened": true (optional),
///    "layers": [{"position": {"x": number, "y": number}, "width": number, "height": number,
///                "normalTexture": string, "butthurtTexture": string (optional),
///                "tintable": bool}, ...]}
/// in ball units (the ball spans -0.5..0.5). The catalogue is the game's own data, so a fault
/// in it is not shown to the player, and nothing here logs: a catalogue that cannot be read, is
/// larger than `MAX_FILE_SIZE`, is not JSON (nesting deeper than `engine::MAX_NESTING_DEPTH` among
/// the faults) or has no "yobas" array is a failure (the game then has no catalogue skins); a skin
/// with a missing or mistyped member, a broken layer, a negative price, an empty name or the
/// name of an earlier skin is left out and named in `leftOut`.
class JSONZaziParser {
public:
    using Skins = std::vector<std::unique_ptr<ZaziSkinImpl>>;

    /// What a usable catalogue gave.
    struct Reading {
        /// The skins, in file order.
        Skins skins;
        /// One line for each skin left out, in file order.
        std::vector<std::string> leftOut;
    };

    static constexpr const char* FILE_SUFFIX = ".yobas.json";
    /// Largest catalogue read, in bytes: the game's is under 2 KiB.
    static constexpr std::size_t MAX_FILE_SIZE = 1u << 20;
    static constexpr const char* YOBAS_KEY = "yobas";
    static constexpr const char* NAME_KEY = "name";
    static constexpr const char* LAYERS_KEY = "layers";
    static constexpr const char* PRICE_KEY = "price";
    static constexpr const char* OPENED_KEY = "opened";
    static constexpr const char* POSITION_KEY = "position";
    static constexpr const char* X_KEY = "x";
    static constexpr const char* Y_KEY = "y";
    static constexpr const char* WIDTH_KEY = "width";
    static constexpr const char* HEIGHT_KEY = "height";
    static constexpr const char* NORMAL_TEXTURE_KEY = "normalTexture";
    static constexpr const char* BUTTHURT_TEXTURE_KEY = "butthurtTexture";
    static constexpr const char* TINTABLE_KEY = "tintable";

    /// The skins of the asset basePath + ".yobas.json".
    engine::Result<Reading> fromFile(const std::string& basePath) const;
    /// The skins described by the JSON text; `source` names it in messages.
    engine::Result<Reading> fromData(const std::string& text, const std::string& source = "skin catalogue") const;
};

}  // namespace Tavrino
