#pragma once

#include <string>

namespace Loc {
class I18NBundle;
}  // namespace Loc

namespace Tavrino {

class LevelInfo;

/// What the player reads for a level. The pack file's names are the keys of the level names
/// bundle (`Loc::I18N::LEVELS`) and the fall-back where a language lacks one, so a pack
/// without translations still shows its own names; progress is stored by id, never by name.
class LevelNames {
public:
    /// The level's name in `names`, or the pack file's name when `names` has none for it.
    static std::string nameOf(const LevelInfo& level, const Loc::I18NBundle& names);
    /// As above with the game's level names; the pack file's name while they are not loaded.
    static std::string nameOf(const LevelInfo& level);

    /// The level's place in its pack, from 1, in the order the strip shows (ascending id);
    /// 0 for a level in no pack.
    static int numberOf(const LevelInfo& level);

    /// The pause screen's title, "Level 2: Ring Road": `common`'s "LevelTitle" filled with
    /// "LevelNum" of the level's number and its name, each language in its own word order. A
    /// level in no pack has no number, and its title is its name alone.
    static std::string titleOf(const LevelInfo& level, const Loc::I18NBundle& common, const Loc::I18NBundle& names);
    /// As above with the game's texts.
    static std::string titleOf(const LevelInfo& level);
};

}  // namespace Tavrino
