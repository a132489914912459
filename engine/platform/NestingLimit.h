#pragma once

namespace engine {

/// The deepest nesting of containers (arrays, dictionaries, JSON objects) that any data file of
/// the game may have, the outermost container counting as one. No real file comes near it: a
/// level needs 4, a text bundle 2. Every reader refuses a deeper file before a parsing library
/// sees it, because those libraries recurse on depth (a file nested a hundred thousand times
/// would overflow the stack). A format may keep a stricter limit of its own, never a looser one.
inline constexpr int MAX_NESTING_DEPTH = 64;

}  // namespace engine
