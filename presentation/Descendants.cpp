/*
 * Walks a tree depth first, calling one node method, passed as a member pointer, on each child
 * before going down into that child's own children.
 */
#include "presentation/Descendants.h"

#include "engine/scene/Node.h"

namespace Tavrino::Descendants {

namespace {

void forEachDescendant(engine::Node* node, void (engine::Node::*hold)()) {
    for (engine::Node* child : node->getChildren()) {
        (child->*hold)();
        forEachDescendant(child, hold);
    }
}

}  // namespace

void pause(engine::Node* node) { forEachDescendant(node, &engine::Node::pause); }

void resume(engine::Node* node) { forEachDescendant(node, &engine::Node::resume); }

}  // namespace Tavrino::Descendants
