#pragma once

#include <string_view>

#include "engine/core/Result.h"

namespace engine {

/// Checks the shape of a property list's bytes before libplist reads them. libplist builds and
/// frees its trees recursively and expands a binary list's shared references into copies, so a
/// hostile file could overflow the stack or fill the memory; these checks walk the bytes without
/// recursion and refuse:
/// - nesting deeper than `MAX_NESTING_DEPTH` containers,
/// - more than `PropertyList::MAX_ELEMENTS` elements (a binary list counted as libplist expands it),
/// - in XML, entity and other declarations ("<!ENTITY ..."), which no property list needs,
/// - in a binary list, a trailer, offset or reference that points outside the file, and a list
///   that contains itself.
/// What passes may still be refused by libplist; the faults here read as its own ones do
/// ("not a property list", "damaged binary property list").
class PropertyListBounds {
public:
    /// For the text of an XML list.
    static Result<> checkXml(std::string_view bytes);
    /// For a whole binary list, magic ("bplist00") and trailer included.
    static Result<> checkBinary(std::string_view bytes);
};

}  // namespace engine
