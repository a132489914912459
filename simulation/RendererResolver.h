#pragma once

namespace Tavrino {

/// How the renderer hands control back to the rules once the life-lost sequence has played.
class RendererResolver {
public:
    /// The renderer passes 1; the value carries nothing.
    virtual void resolve(int value) = 0;

protected:
    ~RendererResolver() = default;
};

}  // namespace Tavrino
