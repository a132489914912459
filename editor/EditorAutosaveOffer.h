#pragma once

#include <functional>

#include "engine/core/Geometry.h"

namespace Tavrino {

class EditorChrome;

/// The question an editor that was not left properly asks first: restore the autosave, or
/// keep the saved level. It covers everything and takes every press.
class EditorAutosaveOffer {
public:
    /// `answer` hears true for restoring.
    static void build(EditorChrome& chrome, const engine::Size& visible, const std::function<void(bool)>& answer);
};

}  // namespace Tavrino
