/*
 * Holds the focus as a row and a column into a grid whose rows may differ in length. Screens
 * append entries row by row, a direction key moves the indices and shifts the tint, and a pick
 * runs the action stored with the entry. A row of -1 means that nothing is focused yet; rows are
 * only appended, so indices once set stay in range.
 */
#include "progress/screens/EntryFocus.h"

#include <algorithm>
#include <utility>

#include "shell/ui/UIElementContainer.h"

namespace Tavrino {

// Only marks the break; the row is made by the next add, so calling this twice leaves no empty
// row.
void EntryFocus::addRow() { rowStarted_ = false; }

void EntryFocus::add(UIElementContainer* entry, std::function<void()> pick) {
    if (!entry) return;
    if (!rowStarted_) rows_.emplace_back();
    rowStarted_ = true;
    rows_.back().push_back({entry, std::move(pick)});
}

UIElementContainer* EntryFocus::getFocused() const {
    if (row_ < 0) return nullptr;
    return rows_[row_][column_].node;
}

void EntryFocus::tint(bool focused) const {
    if (UIElementContainer* entry = getFocused()) {
        entry->setColor(focused ? TINT : engine::Color3B::WHITE);
    }
}

bool EntryFocus::move(engine::KeyCode key) {
    using engine::KeyCode;
    const bool isDirection = key == KeyCode::UP_ARROW || key == KeyCode::W || key == KeyCode::DOWN_ARROW ||
                             key == KeyCode::LEFT_ARROW || key == KeyCode::A || key == KeyCode::RIGHT_ARROW ||
                             key == KeyCode::D;
    if (!isDirection || rows_.empty()) return false;
    tint(false);
    const int rows = static_cast<int>(rows_.size());
    // The first direction key, whichever it is, lands on the first entry.
    if (row_ < 0) {
        row_ = 0;
        column_ = 0;
    } else if (key == KeyCode::UP_ARROW || key == KeyCode::W) {
        row_ = std::max(row_ - 1, 0);
    } else if (key == KeyCode::DOWN_ARROW) {
        row_ = std::min(row_ + 1, rows - 1);
    } else if (key == KeyCode::LEFT_ARROW || key == KeyCode::A) {
        if (column_ > 0) {
            --column_;
        } else if (row_ > 0) {
            --row_;
            column_ = static_cast<int>(rows_[row_].size()) - 1;
        }
    } else if (column_ + 1 < static_cast<int>(rows_[row_].size())) {
        ++column_;
    } else if (row_ + 1 < rows) {
        ++row_;
        column_ = 0;
    }
    // Up or down may reach a shorter row: from column 2 into a row of one entry the column becomes
    // 0, and it stays 0 on the way back.
    column_ = std::min(column_, static_cast<int>(rows_[row_].size()) - 1);
    tint(true);
    return true;
}

void EntryFocus::pick() const {
    if (row_ < 0) return;
    const Entry& entry = rows_[row_][column_];
    if (entry.pick) entry.pick();
}

}  // namespace Tavrino
