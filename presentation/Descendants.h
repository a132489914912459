#pragma once

namespace engine {
class Node;
}

namespace Tavrino {

/// Holding a whole tree of nodes: the level's animations run on nodes deep under the one that
/// is held, and a node's pause reaches only its own updates, timers and actions.
namespace Descendants {

/// Pauses every node under `node`, not `node` itself.
void pause(engine::Node* node);
/// Resumes every node under `node`, not `node` itself.
void resume(engine::Node* node);

}  // namespace Descendants

}  // namespace Tavrino
