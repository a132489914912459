#pragma once

namespace engine {

/// Intrusive reference count shared by every engine object that the scene graph, actions or
/// caches pass around. A new object starts with one reference owned by its creator;
/// `autorelease` hands that reference to the frame's pool, which drops it after the frame.
class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref();

    void retain();
    /// Drops one reference and deletes the object when none is left.
    void release();
    /// Puts the object in the current autorelease pool, which releases it once when drained.
    Ref* autorelease();
    unsigned getReferenceCount() const { return referenceCount_; }

protected:
    Ref() = default;

private:
    unsigned referenceCount_ = 1;
};

}  // namespace engine
