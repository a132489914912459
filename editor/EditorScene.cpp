#include "editor/EditorScene.h"

#include <set>

#include "editor/EditorLayer.h"
#include "editor/TestPlay.h"
#include "engine/base/Director.h"
#include "engine/base/EventDispatcher.h"
#include "engine/base/EventListener.h"
#include "engine/base/KeyCode.h"
#include "engine/core/RefPtr.h"
#include "engine/scene/Scene.h"

namespace Tavrino {

namespace {

/// The test-play lies over the editor, which hides while it runs; both over what the scene
/// held before.
constexpr int EDITOR_Z = 100;
constexpr int TEST_PLAY_Z = 101;
/// In front of both, so that it hears every key first.
constexpr int CLOSING_KEYS_Z = 102;
constexpr const char* EDITOR_NAME = "editor";
constexpr const char* TEST_PLAY_NAME = "editor-test-play";

/// The editor closes as a key goes down (Escape, a controller's button); that key's release is
/// the editor's too, and must not reach what lies under it: the list it was opened from, or the
/// game's question whether to quit. Hearing every key before the editor, this knows which keys
/// are down when the editor closes, takes their releases and then goes.
class ClosingKeys : public engine::Node {
public:
    static ClosingKeys* create() { return engine::createNode<ClosingKeys>(); }

    bool init() override {
        if (!Node::init()) return false;
        auto* keys = engine::EventListenerKeyboard::create();
        keys->onKeyPressed = [this](engine::KeyCode key, engine::Event*) { held.insert(key); };
        keys->onKeyReleased = [this](engine::KeyCode key, engine::Event* event) { released(key, *event); };
        engine::Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(keys, this);
        return true;
    }

    /// From now on the keys down are the editor's to their release.
    void editorClosed() {
        closed = true;
        leaveOnceAllAreUp();
    }

private:
    void released(engine::KeyCode key, engine::Event& event) {
        const bool wasHeld = held.erase(key) > 0;
        if (!closed) return;
        if (wasHeld) event.stopPropagation();
        leaveOnceAllAreUp();
    }

    void leaveOnceAllAreUp() {
        if (!held.empty() || !getParent()) return;
        engine::RefPtr<ClosingKeys> self(this);
        removeFromParent();
    }

    std::set<engine::KeyCode> held;
    bool closed = false;
};

}  // namespace

engine::Scene* EditorScene::create(const std::string& levelPath, std::function<void()> onClose) {
    engine::Scene* scene = engine::Scene::create();
    if (!scene || !addTo(*scene, levelPath, std::move(onClose))) return nullptr;
    return scene;
}

bool EditorScene::addTo(engine::Scene& scene, const std::string& levelPath, std::function<void()> onClose) {
    // The test-play finds the editor through the scene that holds them both.
    engine::Scene* holder = &scene;
    TestPlay* play = TestPlay::create([holder] {
        if (auto* shown = dynamic_cast<EditorLayer*>(holder->getChildByName(EDITOR_NAME))) shown->returnFromTestPlay();
    });
    if (!play) return false;
    engine::RefPtr<ClosingKeys> keys = ClosingKeys::create();
    if (!keys) return false;
    EditorLayer* editor = EditorLayer::create(levelPath,
                                              [keys, closed = std::move(onClose)] {
                                                  keys->editorClosed();
                                                  if (closed) closed();
                                              },
                                              play);
    if (!editor) return false;
    editor->setName(EDITOR_NAME);
    play->setName(TEST_PLAY_NAME);
    scene.addChild(editor, EDITOR_Z);
    scene.addChild(play, TEST_PLAY_Z);
    scene.addChild(keys.get(), CLOSING_KEYS_Z);
    return true;
}

void EditorScene::removeFrom(engine::Scene& scene) {
    scene.removeChildByName(TEST_PLAY_NAME);
    scene.removeChildByName(EDITOR_NAME);
}

}  // namespace Tavrino
