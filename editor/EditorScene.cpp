#include "editor/EditorScene.h"

#include "editor/EditorLayer.h"
#include "editor/TestPlay.h"
#include "engine/scene/Scene.h"

namespace Tavrino {

namespace {

/// The test-play lies over the editor, which hides while it runs.
constexpr int EDITOR_Z = 0;
constexpr int TEST_PLAY_Z = 1;

}  // namespace

engine::Scene* EditorScene::create(const std::string& levelPath, std::function<void()> onClose) {
    engine::Scene* scene = engine::Scene::create();
    if (!scene) return nullptr;
    // The test-play finds the editor through the scene that holds them both.
    TestPlay* play = TestPlay::create([scene] {
        if (auto* shown = dynamic_cast<EditorLayer*>(scene->getChildByName("editor"))) shown->returnFromTestPlay();
    });
    if (!play) return nullptr;
    EditorLayer* editor = EditorLayer::create(levelPath, std::move(onClose), play);
    if (!editor) return nullptr;
    editor->setName("editor");
    scene->addChild(editor, EDITOR_Z);
    scene->addChild(play, TEST_PLAY_Z);
    return scene;
}

}  // namespace Tavrino
