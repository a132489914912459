#pragma once

#include <functional>
#include <vector>

#include "engine/base/KeyCode.h"
#include "engine/core/Geometry.h"

namespace Tavrino {

class UIElementContainer;

/// The entry of a screen's list that a player on a keyboard or a controller is on: the entries
/// in rows (a perk row alone, skins three to a row), the arrows (and W, A, D) moving between
/// them and the focused one tinted. Nothing is focused until the first arrow.
class EntryFocus {
public:
    /// The focused entry's tint.
    static constexpr engine::Color3B TINT{255, 232, 160};

    /// Starts a new row.
    void addRow();
    /// Appends an entry to the last row; `pick` is what choosing it does.
    void add(UIElementContainer* entry, std::function<void()> pick);

    /// Moves the focus for a direction key; false for any other key. Up and down keep the
    /// column as far as the row is long; left and right run on into the rows before and after.
    bool move(engine::KeyCode key);
    /// Chooses the focused entry, if any.
    void pick() const;
    /// Null while nothing is focused.
    UIElementContainer* getFocused() const;

private:
    struct Entry {
        UIElementContainer* node;
        std::function<void()> pick;
    };

    void tint(bool focused) const;

    /// Never an empty row.
    std::vector<std::vector<Entry>> rows_;
    bool rowStarted_ = false;
    int row_ = -1;
    int column_ = 0;
};

}  // namespace Tavrino
