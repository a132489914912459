#pragma once

#include <SDL.h>

#include <string>

#include "engine/core/Result.h"

namespace engine {

/// A library loaded while the game runs instead of linked, for what the first frame does not
/// need: the libraries a linked one brings are all loaded, relocated and started before `main`.
/// A library found stays loaded for the rest of the run: its decoders and caches keep tables
/// and threads of their own that an unload would leave dangling.
class SharedLibrary {
public:
    /// The library `name` (a file name the dynamic loader looks up, or a path), or the fault,
    /// which names the library.
    static Result<SharedLibrary> load(const std::string& name) {
        void* handle = SDL_LoadObject(name.c_str());
        if (!handle) return fail(SDL_GetError());
        return SharedLibrary(handle);
    }

    /// Points `function` at the library's `symbol`; false, with SDL's error set, when the
    /// library has no such function.
    template <typename Function>
    bool find(Function& function, const char* symbol) const {
        function = reinterpret_cast<Function>(SDL_LoadFunction(handle_, symbol));
        return function != nullptr;
    }

private:
    explicit SharedLibrary(void* handle) : handle_(handle) {}

    void* handle_;
};

}  // namespace engine
