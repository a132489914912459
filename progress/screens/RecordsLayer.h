#pragma once

#include <functional>
#include <vector>

#include "engine/core/RefPtr.h"
#include "progress/RunListing.h"
#include "shell/ui/TypicalAbstractWindowLayer.h"

namespace engine {
class Text;
}

namespace Tavrino {

class AbstractListWindow;
class PackInfo;
class RecordRow;

/// The records screen: the best run of each opened level of the pack that still holds (see
/// `RunListing`), one row each, in a window that comes down as the achievements' does. From a
/// row the player races the run as a ghost, watches it played back, or exports it as a run
/// file into the data folder's exports folder, which one line on screen names. Built fresh
/// each time it opens.
class RecordsLayer : public TypicalAbstractWindowLayer {
public:
    /// The window's size on a landscape screen (see ListScreenLayout).
    static constexpr float WINDOW_WIDTH = 760;
    static constexpr float WINDOW_HEIGHT = 640;
    static constexpr float ROW_WIDTH = 690;
    static constexpr float ROW_HEIGHT = 200;
    /// From one row's centre to the next.
    static constexpr float ROW_PITCH = 220;

    /// What the screen's opener does for a row; the screen has gone by then.
    struct Actions {
        /// Starts the level, raced against its best run.
        std::function<void(int levelId)> race;
        /// Plays the run back on the level.
        std::function<void(int levelId, const Replay& run)> watch;
    };

    /// The screen of the pack's records (retained).
    static RecordsLayer* create(PackInfo& pack, Actions actions);
    using TypicalAbstractWindowLayer::init;
    bool init(PackInfo& pack, Actions actions);

    /// Slides out, then removes the screen.
    void hideScreen() override;
    using TypicalAbstractWindowLayer::hideScreen;

    /// Writes the record's run file; the line the screen shows for it.
    std::string exportRun(const RunListing::Record& record);

    const std::vector<RunListing::Record>& getRecords() const { return records_; }
    const std::vector<RecordRow*>& getRows() const { return rows_; }
    /// The line shown while there is no record; null when there are records.
    engine::Text* getEmptyNote() const { return emptyNote_; }
    AbstractListWindow* getListWindow() const { return listWindow_; }
    engine::Vec2 getRestPosition() const;

    void onVisibleSizeChanged(const engine::Size& visibleSize) override;

private:
    /// Leaves the screen, then runs `then`.
    void leaveFor(std::function<void()> then);

    engine::RefPtr<PackInfo> pack_;
    Actions actions_;
    std::vector<RunListing::Record> records_;
    AbstractListWindow* listWindow_ = nullptr;
    std::vector<RecordRow*> rows_;
    engine::Text* emptyNote_ = nullptr;
};

}  // namespace Tavrino
