#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "progress/PlayerPack.h"
#include "shell/MyLevelsRow.h"
#include "shell/ui/TypicalAbstractWindowLayer.h"

namespace engine {
class Text;
}

namespace Tavrino {

class AbstractListWindow;
class CommonButton;

/// "My levels": the player's own levels over the main menu, each with its stars and best score
/// once it is beaten (its proof wins it as it stands) or "Not yet beaten", and what can be done
/// with it: play it (anyone may; its results are kept only once it is beaten, and its games pay
/// nothing and count for no achievement), edit it, export it as a share file (only once it is
/// beaten) and delete it after a question. "New" makes a level
/// in the editor and "Import" adds a shared one. Shared levels go to, and are looked for in, the
/// data folder's "shared" folder; the sync folder is looked in too.
class MyLevelsLayer : public TypicalAbstractWindowLayer {
public:
    static constexpr float WINDOW_WIDTH = 900;
    static constexpr float WINDOW_HEIGHT = 640;
    static constexpr float ROW_PITCH = 185;
    /// "New" and "Import" stand in the header's band, this far from the window's sides.
    static constexpr float HEADER_BUTTON_INSET = 120;
    static constexpr float HEADER_BUTTON_WIDTH = 180;
    static constexpr float HEADER_BUTTON_HEIGHT = 64;
    /// The sync folder in the data folder, as the desktop host keeps it by default.
    static constexpr const char* SYNC_FOLDER = "sync";

    /// The pack of the store's data folder.
    static MyLevelsLayer* create();
    /// The pack of `dataFolder` (tests).
    static MyLevelsLayer* createFor(const std::string& dataFolder);
    using TypicalAbstractWindowLayer::init;
    bool init(const std::string& dataFolder);

    /// Slides out and removes the screen.
    void hideScreen() override;
    using TypicalAbstractWindowLayer::hideScreen;
    void onVisibleSizeChanged(const engine::Size& visibleSize) override;
    /// Builds the list again once the player is back from a level played from it.
    void update(float dt) override;

    /// Does what the row's button does for the level with this id.
    void act(int levelId, MyLevelsRow::Action action);
    /// Adds the share file at `path` and says how it went.
    void importFile(const std::string& path);
    /// Where share files are looked for: the data folder's "shared" and sync folders.
    std::vector<std::string> shareFolders() const;

    PlayerPack& getPack() { return *pack_; }
    /// The rows in the order shown (by id), and the id of each.
    const std::vector<MyLevelsRow*>& getRows() const { return rows_; }
    const std::vector<int>& getRowIds() const { return rowIds_; }
    CommonButton* getNewButton() const { return new_; }
    CommonButton* getImportButton() const { return import_; }
    /// The line shown when there is no level; null otherwise.
    engine::Text* getEmptyNote() const { return emptyNote_; }

private:
    /// Runs the clear check of every level: after the files may have changed (a start, the
    /// editor, an import, a deletion), never for a new size of window.
    void checkLevels();
    bool isBeaten(int levelId) const;
    /// The clear checks, then the list.
    void refresh(std::optional<int> focusId = std::nullopt);
    /// The rows (again) for the pack and the stored results as they are now, with the focus on
    /// `focusId`'s play button when given, else on "New".
    void buildList(std::optional<int> focusId = std::nullopt);
    /// The header buttons and the empty note in their places for the window's size.
    void placeHeader();
    void play(int levelId);
    void edit(int levelId);
    /// The editor on a new file of the pack, which joins the list once the editor has saved it.
    void makeNew();
    /// The editor over the hidden menu; `closed` runs once it has gone.
    void openEditor(const std::string& levelFile, std::function<void()> closed);
    void exportLevel(int levelId);
    void confirmDelete(int levelId);
    void openImport();
    /// A message with "OK" over the screen.
    void inform(const std::string& text);

    std::string dataFolder_;
    std::optional<PlayerPack> pack_;
    AbstractListWindow* listWindow_ = nullptr;
    CommonButton* new_ = nullptr;
    CommonButton* import_ = nullptr;
    engine::Text* emptyNote_ = nullptr;
    std::vector<MyLevelsRow*> rows_;
    std::vector<int> rowIds_;
    /// The ids of the levels whose proofs win them, as of the last clear checks.
    std::vector<int> beaten_;
    /// A level started from the list is on screen; the menu is hidden meanwhile.
    bool playing_ = false;
    /// The editor is open over the hidden menu.
    bool editing_ = false;
};

}  // namespace Tavrino
