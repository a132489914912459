#pragma once

#include <cstddef>
#include <vector>

namespace engine {

class Ref;

/// The pool of objects whose creator gave up its reference; the director drains it after
/// every frame, so a node made with `create()` lives at least until the end of the frame.
class AutoreleasePool {
public:
    static AutoreleasePool& getInstance();

    void addObject(Ref* object);
    /// Releases every object once. Objects autoreleased while draining (by destructors) are
    /// released in the same drain.
    void drain();
    std::size_t size() const { return objects_.size(); }
    bool contains(const Ref* object) const;

private:
    std::vector<Ref*> objects_;
};

}  // namespace engine
