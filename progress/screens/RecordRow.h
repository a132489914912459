#pragma once

#include <array>
#include <string>

#include "engine/core/Geometry.h"
#include "progress/RunListing.h"
#include "shell/ui/UIElementContainer.h"

namespace engine {
class Text;
}

namespace Tavrino {

class CommonButton;

/// One row of the records screen: the level's title and the kind of run (without help or with
/// it), the best time with the date it was won, the level's maker's time and whether the run
/// beat it, and the three things to do with the run: race it, watch it, export it. The row
/// itself takes no focus; its buttons do.
class RecordRow : public UIElementContainer {
public:
    enum Action { RACE = 0, WATCH = 1, EXPORT = 2 };
    /// The row's buttons, in real units of the row, from its left edge and under each other.
    static constexpr float BUTTON_WIDTH = 190;
    static constexpr float BUTTON_HEIGHT = 58;
    static constexpr float BUTTON_GAP = 16;
    static constexpr float MARGIN = 28;

    /// A row of real size `size` at `scale` for the record; null when the engine cannot make
    /// it.
    static RecordRow* createRow(const engine::Size& size, float scale, const RunListing::Record& record);

    /// The record's line under its title: "Best 12.34 · won 2027-01-04", in the player's
    /// language, the date as the player's calendar has it; without one for a run kept before
    /// dates were.
    static std::string detailsOf(const BestRuns::Run& run);

    CommonButton* getButton(Action action) const { return buttons_[action]; }
    engine::Text* getTitle() const { return title_; }
    engine::Text* getKind() const { return kind_; }
    engine::Text* getDetails() const { return details_; }
    /// Null for a level without a maker's time.
    engine::Text* getMakersTime() const { return makersTime_; }

private:
    static RecordRow* create();
    using UIElementContainer::setup;
    void setup(const engine::Size& size, float scale, const RunListing::Record& record);

    engine::Text* title_ = nullptr;
    engine::Text* kind_ = nullptr;
    engine::Text* details_ = nullptr;
    engine::Text* makersTime_ = nullptr;
    std::array<CommonButton*, 3> buttons_{};
};

}  // namespace Tavrino
