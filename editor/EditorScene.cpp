#include "editor/EditorScene.h"

#include "editor/EditorLayer.h"
#include "editor/TestPlay.h"
#include "engine/scene/Scene.h"

namespace Tavrino {

namespace {

/// The test-play lies over the editor, which hides while it runs; both over what the scene
/// held before.
constexpr int EDITOR_Z = 100;
constexpr int TEST_PLAY_Z = 101;
constexpr const char* EDITOR_NAME = "editor";
constexpr const char* TEST_PLAY_NAME = "editor-test-play";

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
    EditorLayer* editor = EditorLayer::create(levelPath, std::move(onClose), play);
    if (!editor) return false;
    editor->setName(EDITOR_NAME);
    play->setName(TEST_PLAY_NAME);
    scene.addChild(editor, EDITOR_Z);
    scene.addChild(play, TEST_PLAY_Z);
    return true;
}

void EditorScene::removeFrom(engine::Scene& scene) {
    scene.removeChildByName(TEST_PLAY_NAME);
    scene.removeChildByName(EDITOR_NAME);
}

}  // namespace Tavrino
