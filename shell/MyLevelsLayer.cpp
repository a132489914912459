/*
 * Runs the screen of the player's own levels: a list window with a row per level, two header
 * buttons, and the flows they start. A row's button reaches act with the level's id, and act hands
 * it to play, edit, exportLevel or confirmDelete. The pack holds the levels, while beaten_
 * remembers which of them passed the last clear check. After the levels may have changed, refresh
 * runs the checks and then buildList; where only results or the window size changed, buildList
 * alone is enough. The game and the editor are added to the running scene while the root layer is
 * hidden.
 */
#include "shell/MyLevelsLayer.h"

#include <algorithm>
#include <filesystem>

#include "editor/EditorScene.h"
#include "engine/action/Actions.h"
#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/core/RefPtr.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/scene/Scene.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "game_screen/GameGraphLayer.h"
#include "progress/UserDataHandler.h"
#include "progress/screens/ContainerTexts.h"
#include "progress/screens/ListScreenLayout.h"
#include "services/I18N.h"
#include "shell/ImportLevelLayer.h"
#include "shell/RootLayer.h"
#include "shell/ui/AbstractListWindow.h"
#include "shell/ui/CommonButton.h"
#include "shell/ui/ConfirmationWindow.h"
#include "shell/ui/InformationWindow.h"
#include "shell/ui/TextColors.h"
#include "shell/ui/TTUSizing.h"
#include "simulation/LevelData.h"

namespace Tavrino {

using engine::Size;
using engine::Vec2;

namespace {

namespace fs = std::filesystem;

constexpr const char* AREA = "MYLEVELS";
constexpr float EMPTY_FONT_SIZE = 26;
constexpr float EMPTY_MARGIN = 60;
/// The first row's centre lies this far under the top of the list.
constexpr float FIRST_ROW_DROP = 100;

const Loc::I18NBundle& texts() { return Loc::I18N::getInstance()[Loc::I18N::COMMON]; }

}  // namespace

MyLevelsLayer* MyLevelsLayer::create() { return createFor(engine::KeyValueStore::getInstance().getDataFolder()); }

MyLevelsLayer* MyLevelsLayer::createFor(const std::string& dataFolder) {
    return engine::createNode<MyLevelsLayer>(dataFolder);
}

bool MyLevelsLayer::init(const std::string& dataFolder) {
    if (!TypicalAbstractWindowLayer::init()) return false;
    dataFolder_ = dataFolder;
    // Opened before anything else is built, as the list and the handlers dereference pack_
    // unchecked.
    pack_.emplace(PlayerPack::open(dataFolder));
    const float k = TTU::getInterfaceScale();
    listWindow_ = ListScreenLayout::makeWindow(getContentSize(), Size(WINDOW_WIDTH, WINDOW_HEIGHT), texts().get("MyLevels"));
    if (!listWindow_) return false;

    new_ = CommonButton::createButton(Size(HEADER_BUTTON_WIDTH, HEADER_BUTTON_HEIGHT), texts().get("NewLevel"), 1.5f * k,
                                      CommonButton::Color::ORANGE, nullptr, 0, CommonButton::PreferredBound::HEIGHT, true);
    import_ = CommonButton::createButton(Size(HEADER_BUTTON_WIDTH, HEADER_BUTTON_HEIGHT), texts().get("ImportLevel"), 1.5f * k,
                                         CommonButton::Color::ORANGE, nullptr, 0, CommonButton::PreferredBound::HEIGHT, true);
    if (!new_ || !import_) return false;
    new_->addClickEventListener([this](engine::Widget*) { makeNew(); });
    import_->addClickEventListener([this](engine::Widget*) { openImport(); });
    listWindow_->addChild(new_);
    listWindow_->addChild(import_);
    getFocus()->addWidget(new_);
    getFocus()->addWidget(import_);

    setWindow(listWindow_);
    // It comes down from just above the screen, as the other lists do.
    listWindow_->setPosition(Vec2(getContentSize().width * 0.5f, getContentSize().height));
    showScreen(ListScreenLayout::forScreen(getContentSize(), Size(WINDOW_WIDTH, WINDOW_HEIGHT)).restPosition);
    // Needs the window and both header buttons: buildList fills the one, places the others and
    // gives "New" the focus.
    refresh();
    scheduleUpdate();
    return true;
}

// The order matters: exports are written to the first folder, which the import chooser is also
// given. Without a data folder the list is empty, so callers test for that before using front().
std::vector<std::string> MyLevelsLayer::shareFolders() const {
    if (dataFolder_.empty()) return {};
    return {(fs::path(dataFolder_) / PlayerPack::SHARED_FOLDER).string(), (fs::path(dataFolder_) / SYNC_FOLDER).string()};
}

// Rebuilds beaten_ from nothing. A level that fails is logged and left out, which is all that
// marks it as not beaten, so this has to run before buildList asks isBeaten.
void MyLevelsLayer::checkLevels() {
    beaten_.clear();
    for (auto& [id, level] : pack_->getPack().getLevels()) {
        if (engine::Result<HeadlessRun::Result> beaten = pack_->checkClear(level); beaten) {
            beaten_.push_back(id);
        } else {
            engine::Log::diagnostic(AREA, level.getLevelName() + ": " + beaten.error());
        }
    }
}

bool MyLevelsLayer::isBeaten(int levelId) const {
    return std::find(beaten_.begin(), beaten_.end(), levelId) != beaten_.end();
}

void MyLevelsLayer::refresh(std::optional<int> focusId) {
    checkLevels();
    buildList(focusId);
}

void MyLevelsLayer::buildList(std::optional<int> focusId) {
    for (MyLevelsRow* row : rows_) {
        for (auto action : {MyLevelsRow::Action::PLAY, MyLevelsRow::Action::EDIT, MyLevelsRow::Action::EXPORT,
                            MyLevelsRow::Action::DELETE}) {
            // The buttons leave the focus navigator before their row is removed, so that it keeps
            // no pointer to a button that is gone.
            getFocus()->removeWidget(row->getButton(action));
        }
        row->removeFromParent();
    }
    rows_.clear();
    rowIds_.clear();
    if (emptyNote_) emptyNote_->removeFromParent();
    emptyNote_ = nullptr;

    const float k = TTU::getInterfaceScale();
    std::vector<engine::Node*> nodes;
    for (auto& [id, level] : pack_->getPack().getLevels()) {
        std::optional<GameProcessor::State> result;
        if (isBeaten(id)) {
            GameProcessor::State stored;
            // Called for what it writes to stored; its answer is not used. A beaten level
            // therefore gets a result in any case, and its row is drawn as beaten even if it has
            // not been played.
            UserDataHandler::getInstance().isLevelOpened(level, &stored);
            result = stored;
        }
        // The row's handler holds only the id, and act looks the level up again at the tap.
        const int levelId = id;
        MyLevelsRow* row = MyLevelsRow::create(level.getLevelName(), result, k,
                                               [this, levelId](MyLevelsRow::Action action) { act(levelId, action); });
        // A row that could not be made is left out of both vectors, so rows_ and rowIds_ keep
        // matching index for index.
        if (!row) continue;
        rows_.push_back(row);
        rowIds_.push_back(id);
        nodes.push_back(row);
    }
    const float width = listWindow_->getContentSize().width;
    const float viewHeight = listWindow_->getScroll()->getContentSize().height;
    // Four rows need 4 * 185 + 100 - 92.5 + 20 = 767.5. The last centre is then at 767.5 - 100 - 3
    // * 185 = 112.5, and a row 170 high ends 27.5 above the bottom. The view's height is the
    // least, so a short list still starts at the top.
    listWindow_->setInnerSize(Size(width, std::max(viewHeight, rows_.size() * ROW_PITCH + FIRST_ROW_DROP - ROW_PITCH / 2 + 20)));
    const float innerHeight = listWindow_->getInnerSize().height;
    // The closure takes its numbers by value, since it may be called after this method's locals
    // are gone.
    listWindow_->setNodePlacementCreator(
        [width, innerHeight](int i) { return Vec2(width * 0.5f, innerHeight - FIRST_ROW_DROP - i * ROW_PITCH); });
    listWindow_->setNodes(nodes);
    listWindow_->setup();

    // "New" keeps the focus when no id is given or when the id has no row.
    CommonButton* focused = new_;
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        for (auto action : {MyLevelsRow::Action::PLAY, MyLevelsRow::Action::EDIT, MyLevelsRow::Action::EXPORT,
                            MyLevelsRow::Action::DELETE}) {
            getFocus()->addWidget(rows_[i]->getButton(action));
        }
        if (focusId && rowIds_[i] == *focusId) focused = rows_[i]->getButton(MyLevelsRow::Action::PLAY);
    }
    if (rows_.empty()) {
        // Made without size or position; placeHeader below gives it both, so it must exist by
        // then.
        emptyNote_ = ContainerTexts::addParagraph(listWindow_, texts().get("MyLevelsEmpty"), EMPTY_FONT_SIZE, TextColors::INK,
                                                  Size(), Vec2());
    }
    placeHeader();
    getFocus()->focus(focused);
}

// Works from the window's present size: at a width of 900 the buttons stand at x 120 and 780, and
// the note is 780 wide.
void MyLevelsLayer::placeHeader() {
    const Size& size = listWindow_->getContentSize();
    const float y = size.height - AbstractWindow::HEADER_DROP;
    new_->setPosition(Vec2(HEADER_BUTTON_INSET, y));
    import_->setPosition(Vec2(size.width - HEADER_BUTTON_INSET, y));
    if (!emptyNote_) return;
    emptyNote_->setTextAreaSize(Size(size.width - 2 * EMPTY_MARGIN, size.height - AbstractListWindow::HEADER_BAND - EMPTY_MARGIN));
    emptyNote_->setPosition(Vec2(EMPTY_MARGIN, size.height - AbstractListWindow::HEADER_BAND - EMPTY_MARGIN / 2));
}

void MyLevelsLayer::act(int levelId, MyLevelsRow::Action action) {
    // Taps during the slide out are dropped, as are those for a level no longer in the pack. The
    // methods called below dereference getLevel without a check and rely on this one.
    if (isHiding() || !pack_->getPack().getLevel(levelId)) return;
    switch (action) {
        case MyLevelsRow::Action::PLAY: play(levelId); break;
        case MyLevelsRow::Action::EDIT: edit(levelId); break;
        case MyLevelsRow::Action::EXPORT: exportLevel(levelId); break;
        case MyLevelsRow::Action::DELETE: confirmDelete(levelId); break;
    }
}

void MyLevelsLayer::play(int levelId) {
    LevelInfo& entry = *pack_->getPack().getLevel(levelId);
    engine::RefPtr<LevelData> level = pack_->getPack().getLevelDataForLevelInfo(entry);
    engine::Scene* scene = engine::Director::getInstance().getRunningScene();
    if (!level) {
        inform(texts().get("LevelCannotBePlayed"));
        return;
    }
    GameGraphLayer* screen = scene ? GameGraphLayer::create() : nullptr;
    if (!screen) return;
    // Anyone may play a level of their own; only a beaten one keeps its results.
    screen->setKeepsProgress(isBeaten(levelId));
    screen->initWithLevelData(level.get());
    screen->setup();
    // The game screen shows the root layer again when the player leaves the level.
    if (RootLayer* root = RootLayer::findInRunningScene()) root->setVisible(false);
    scene->addChild(screen);
    // Set once the root layer is hidden; update takes its being visible again as the sign that the
    // player is back.
    playing_ = true;
}

void MyLevelsLayer::edit(int levelId) {
    // The edit may have changed whether the proof wins, so the checks run again, and the focus
    // returns to this level.
    openEditor(pack_->levelFile(*pack_->getPack().getLevel(levelId)), [this, levelId] { refresh(levelId); });
}

void MyLevelsLayer::makeNew() {
    if (isHiding()) return;
    // Without a data folder the editor would have nowhere to keep the level.
    if (pack_->getFolder().empty()) {
        inform(texts().get("MyLevelsNotSaved"));
        return;
    }
    // The number is the count plus one: 4 when there are three levels. After a deletion a name can
    // come up twice, so levels are told apart by id.
    const std::string name = texts().format("NewLevelName", pack_->getPack().getLevels().size() + 1);
    const std::string fileName = pack_->newFileName(name);
    // A temporary entry that only carries the file name to levelFile; it is not part of the pack.
    LevelInfo file;
    file.setFileName(fileName);
    openEditor(pack_->levelFile(file), [this, name, fileName] {
        // A level left unsaved has no file, and nothing joins the list.
        engine::Result<LevelInfo*> listed = pack_->listLevel(name, fileName);
        if (!listed) engine::Log::diagnostic(AREA, listed.error());
        refresh(listed ? std::optional<int>((*listed)->getId()) : std::nullopt);
    });
}

void MyLevelsLayer::openEditor(const std::string& levelFile, std::function<void()> closed) {
    engine::Scene* scene = engine::Director::getInstance().getRunningScene();
    // One editor at a time: editing_ stays set from a successful opening until the editor has been
    // taken out.
    if (!scene || editing_) return;
    const bool opened = EditorScene::addTo(*scene, levelFile, [this, closed] {
        // Taken out in the next frame, never from inside the editor's own call.
        runAction(engine::CallFunc::create([this, closed] {
            engine::Scene* shown = engine::Director::getInstance().getRunningScene();
            if (shown) EditorScene::removeFrom(*shown);
            editing_ = false;
            if (RootLayer* root = RootLayer::findInRunningScene()) {
                root->setVisible(true);
                root->updateData();
            }
            // Comes last because it rebuilds the list and sets the focus, which belongs after the
            // menu is back.
            closed();
        }));
    });
    if (!opened) return;
    editing_ = true;
    // The menu hides under the editor, as it does under a level.
    if (RootLayer* root = RootLayer::findInRunningScene()) root->setVisible(false);
}

void MyLevelsLayer::update(float) {
    if (!playing_) return;
    RootLayer* root = RootLayer::findInRunningScene();
    // While the root layer is hidden the level is still on. If there is no root layer, the list is
    // rebuilt at the next update.
    if (root && !root->isVisible()) return;
    playing_ = false;
    // The stored results are read afresh, but the clear checks are not repeated: beaten_ still
    // holds after a game.
    buildList();
}

void MyLevelsLayer::exportLevel(int levelId) {
    // Goes by the last clear checks and does not run the proof itself.
    if (!isBeaten(levelId)) {
        inform(texts().get("ExportNotBeaten"));
        return;
    }
    const std::vector<std::string> folders = shareFolders();
    // A missing folder is made into an error result, so it is logged and reported in the same way
    // as a failed write.
    engine::Result<std::string> written =
        folders.empty() ? engine::Result<std::string>(engine::fail("there is no data folder to share levels from"))
                        : pack_->exportLevel(levelId, folders.front());
    if (!written) {
        engine::Log::diagnostic(AREA, written.error());
        inform(texts().get("MyLevelsNotSaved"));
        return;
    }
    inform(texts().format("ExportDone", *written));
}

void MyLevelsLayer::confirmDelete(int levelId) {
    ConfirmationWindow* question = ConfirmationWindow::create();
    if (!question) return;
    question->setText(texts().format("DeleteLevelConfirmation", pack_->getPack().getLevel(levelId)->getLevelName()));
    // Runs only when the player answers, so it keeps the id and not a pointer to the level. The
    // list is rebuilt whether or not the removal worked.
    question->setSuccessHandler([this, levelId] {
        if (engine::Result<> removed = pack_->removeLevel(levelId); !removed) {
            engine::Log::diagnostic(AREA, removed.error());
            inform(texts().get("MyLevelsNotSaved"));
        }
        refresh();
    });
    addChild(question);
}

void MyLevelsLayer::openImport() {
    if (isHiding()) return;
    const std::vector<std::string> folders = shareFolders();
    // The share files are gathered once, as the chooser opens. Without a data folder it gets an
    // empty path, as front() on an empty vector is undefined.
    ImportLevelLayer* chooser = ImportLevelLayer::create(PlayerPack::findShareFiles(folders),
                                                         folders.empty() ? std::string() : folders.front(),
                                                         [this](const std::string& path) { importFile(path); });
    if (chooser) addChild(chooser);
}

void MyLevelsLayer::importFile(const std::string& path) {
    engine::Result<LevelInfo*> imported = pack_->importLevel(path);
    if (!imported) {
        engine::Log::diagnostic(AREA, imported.error());
        inform(texts().get("ImportRefused"));
        return;
    }
    const int id = (*imported)->getId();
    inform(texts().format("ImportDone", (*imported)->getLevelName()));
    // Checks the new level along with the others and puts the focus on its play button; if its
    // proof does not win, it is still listed, as not beaten.
    refresh(id);
}

void MyLevelsLayer::inform(const std::string& text) {
    InformationWindow* information = InformationWindow::create();
    if (!information) return;
    information->setText(text);
    addChild(information);
}

void MyLevelsLayer::hideScreen() {
    // The layer is removed in the callback, once the slide is over, so that the movement can be
    // seen.
    hideScreen([this] { removeFromParent(); });
}

void MyLevelsLayer::onVisibleSizeChanged(const Size& visibleSize) {
    TypicalAbstractWindowLayer::onVisibleSizeChanged(visibleSize);
    ListScreenLayout::fit(*listWindow_, visibleSize, Size(WINDOW_WIDTH, WINDOW_HEIGHT), isHiding());
    // Row places and the header depend on the window's size, so this follows fit. No id is passed,
    // so the focus goes back to "New".
    buildList();
}

}  // namespace Tavrino
