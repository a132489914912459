/*
 * Makes a scene through createNode, with no setup of its own.
 */
#include "engine/scene/Scene.h"

namespace engine {

Scene* Scene::create() { return createNode<Scene>(); }

}  // namespace engine
