#pragma once

#include "engine/core/Ref.h"
#include "engine/core/RefPtr.h"

namespace Tavrino {

/// A kept drawing: the reference that keeps the drawable alive and the interface the object
/// talks to. Empty when there is no drawing (none made yet, or no maker registered).
template <typename Drawing>
class KeptDrawing {
public:
    KeptDrawing() = default;
    /// Keeps a drawable that is both a reference-counted node and the kind's drawing.
    template <typename Drawable>
    explicit KeptDrawing(Drawable* drawable) : owner(drawable), drawing(drawable) {}

    explicit operator bool() const { return drawing != nullptr; }
    Drawing* operator->() const { return drawing; }
    void reset() {
        owner.reset();
        drawing = nullptr;
    }

private:
    engine::RefPtr<engine::Ref> owner;
    Drawing* drawing = nullptr;
};

}  // namespace Tavrino
