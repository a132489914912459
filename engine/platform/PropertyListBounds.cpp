#include "engine/platform/PropertyListBounds.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include <fmt/format.h>

#include "engine/platform/NestingLimit.h"
#include "engine/platform/PropertyList.h"

namespace engine {

namespace {

Failure tooDeep() { return fail(fmt::format("nested deeper than {} levels", MAX_NESTING_DEPTH)); }
Failure tooMany() { return fail(fmt::format("more than {} elements", PropertyList::MAX_ELEMENTS)); }
Failure notAList() { return fail("not a property list"); }
Failure damaged() { return fail("damaged binary property list"); }

/// Where the tag that opens at `start` ('<') ends ('>'), a '>' inside a quoted attribute value
/// not counting, as libplist reads it; npos when it never ends.
std::size_t tagEnd(std::string_view bytes, std::size_t start) {
    char quote = 0;
    for (std::size_t i = start + 1; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (quote) {
            if (c == quote) quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '>') {
            return i;
        }
    }
    return std::string_view::npos;
}

/// The big-endian unsigned number of `size` bytes (1 to 8) at `offset`.
std::uint64_t bigEndian(std::string_view bytes, std::size_t offset, std::size_t size) {
    std::uint64_t value = 0;
    for (std::size_t i = 0; i < size; ++i) value = value << 8 | static_cast<unsigned char>(bytes[offset + i]);
    return value;
}

/// A binary list as its trailer describes it, and the containers of its objects.
class BinaryList {
public:
    static constexpr std::size_t MAGIC_SIZE = 8;
    static constexpr std::size_t TRAILER_SIZE = 32;

    /// The children of one object: `count` references of `referenceSize` bytes from `first`.
    struct Children {
        bool isContainer = false;
        std::size_t first = 0;
        std::uint64_t count = 0;
    };

    explicit BinaryList(std::string_view bytes) : bytes_(bytes) {}

    /// Reads the trailer and checks that the offset table lies inside the file.
    Result<> readTrailer() {
        if (bytes_.size() < MAGIC_SIZE + TRAILER_SIZE) return damaged();
        objectsEnd_ = bytes_.size() - TRAILER_SIZE;
        offsetSize_ = static_cast<unsigned char>(bytes_[objectsEnd_ + 6]);
        referenceSize_ = static_cast<unsigned char>(bytes_[objectsEnd_ + 7]);
        objectCount_ = bigEndian(bytes_, objectsEnd_ + 8, 8);
        top_ = bigEndian(bytes_, objectsEnd_ + 16, 8);
        const std::uint64_t table = bigEndian(bytes_, objectsEnd_ + 24, 8);
        if (offsetSize_ < 1 || offsetSize_ > 8 || referenceSize_ < 1 || referenceSize_ > 8) return damaged();
        if (objectCount_ == 0 || top_ >= objectCount_) return damaged();
        if (objectCount_ > PropertyList::MAX_ELEMENTS) return tooMany();
        if (table < MAGIC_SIZE || table > objectsEnd_ || (objectsEnd_ - table) / offsetSize_ < objectCount_) {
            return damaged();
        }
        table_ = static_cast<std::size_t>(table);
        return {};
    }

    std::size_t objectCount() const { return static_cast<std::size_t>(objectCount_); }
    std::size_t top() const { return static_cast<std::size_t>(top_); }

    /// The children of object `index`: none for a value, the elements of an array or set, the
    /// keys and values of a dictionary.
    Result<Children> childrenOf(std::size_t index) const {
        const std::uint64_t offset = bigEndian(bytes_, table_ + index * offsetSize_, offsetSize_);
        if (offset < MAGIC_SIZE || offset >= objectsEnd_) return damaged();
        auto at = static_cast<std::size_t>(offset);
        const auto marker = static_cast<unsigned char>(bytes_[at]);
        const unsigned kind = marker >> 4;
        const bool isDictionary = kind == 0xD;
        // 0xA arrays, 0xB and 0xC sets; everything else holds no references.
        if (!isDictionary && kind != 0xA && kind != 0xB && kind != 0xC) return Children{};
        std::uint64_t count = marker & 0x0F;
        ++at;
        if (count == 0x0F) {
            // A longer count follows as an integer object of 1, 2, 4 or 8 bytes.
            if (at >= objectsEnd_) return damaged();
            const auto intMarker = static_cast<unsigned char>(bytes_[at]);
            const std::size_t intSize = std::size_t{1} << (intMarker & 0x0F);
            if (intMarker >> 4 != 0x1 || intSize > 8 || objectsEnd_ - at - 1 < intSize) return damaged();
            count = bigEndian(bytes_, at + 1, intSize);
            at += 1 + intSize;
        }
        const std::uint64_t room = (objectsEnd_ - at) / referenceSize_;
        if (count > (isDictionary ? room / 2 : room)) return damaged();
        return Children{true, at, isDictionary ? count * 2 : count};
    }

    /// The object that the `position`th reference from `first` names.
    Result<std::size_t> reference(std::size_t first, std::uint64_t position) const {
        const std::uint64_t index =
            bigEndian(bytes_, first + static_cast<std::size_t>(position) * referenceSize_, referenceSize_);
        if (index >= objectCount_) return damaged();
        return static_cast<std::size_t>(index);
    }

private:
    std::string_view bytes_;
    std::size_t objectsEnd_ = 0;
    std::size_t table_ = 0;
    std::size_t offsetSize_ = 0;
    std::size_t referenceSize_ = 0;
    std::uint64_t objectCount_ = 0;
    std::uint64_t top_ = 0;
};

}  // namespace

Result<> PropertyListBounds::checkXml(std::string_view bytes) {
    // The <plist> element and a value inside the deepest container come on top of the
    // containers; the converter then counts the containers themselves exactly.
    constexpr int MAX_ELEMENT_DEPTH = MAX_NESTING_DEPTH + 2;
    int depth = 0;
    std::size_t elements = 0;
    std::size_t at = 0;
    auto skipPast = [&](std::string_view end) {
        const std::size_t found = bytes.find(end, at);
        at = found == std::string_view::npos ? found : found + end.size();
        return found != std::string_view::npos;
    };
    while ((at = bytes.find('<', at)) != std::string_view::npos) {
        const std::string_view rest = bytes.substr(at);
        if (rest.starts_with("<?")) {
            if (!skipPast("?>")) return notAList();
        } else if (rest.starts_with("<!--")) {
            if (!skipPast("-->")) return notAList();
        } else if (rest.starts_with("<![CDATA[")) {
            if (!skipPast("]]>")) return notAList();
        } else if (rest.starts_with("<!DOCTYPE")) {
            const std::size_t end = tagEnd(bytes, at);
            if (end == std::string_view::npos) return notAList();
            // An internal subset is where entities are declared.
            if (bytes.substr(at, end - at).find('[') != std::string_view::npos) {
                return fail("declares XML entities, which a property list never needs");
            }
            at = end + 1;
        } else if (rest.starts_with("<!")) {
            return fail("declares XML entities, which a property list never needs");
        } else {
            const std::size_t end = tagEnd(bytes, at);
            if (end == std::string_view::npos) return notAList();
            if (rest[1] == '/') {
                if (--depth < 0) return notAList();
            } else {
                if (++elements > PropertyList::MAX_ELEMENTS) return tooMany();
                if (bytes[end - 1] != '/' && ++depth > MAX_ELEMENT_DEPTH) return tooDeep();
            }
            at = end + 1;
        }
    }
    return {};
}

Result<> PropertyListBounds::checkBinary(std::string_view bytes) {
    BinaryList list(bytes);
    if (Result<> trailer = list.readTrailer(); !trailer) return trailer;

    // Objects may be shared, and libplist copies a shared one wherever it is referenced, so each
    // object's depth and element count (as copied out) are worked out once, bottom up, with an
    // explicit stack of the containers being walked.
    enum class State : std::uint8_t { UNSEEN, OPEN, DONE };
    std::vector<State> states(list.objectCount(), State::UNSEEN);
    std::vector<int> depths(list.objectCount(), 0);
    std::vector<std::size_t> counts(list.objectCount(), 0);
    const std::size_t countCeiling = PropertyList::MAX_ELEMENTS + 1;

    struct Frame {
        std::size_t index;
        BinaryList::Children children;
        std::uint64_t next = 0;
        int deepestChild = 0;
        std::size_t elements = 1;
    };
    std::vector<Frame> stack;
    // Opens the object: a value is done at once, a container goes on the stack.
    auto open = [&](std::size_t index) -> Result<> {
        Result<BinaryList::Children> children = list.childrenOf(index);
        if (!children) return fail(children.error());
        if (!children->isContainer) {
            states[index] = State::DONE;
            counts[index] = 1;
            return {};
        }
        if (static_cast<int>(stack.size()) >= MAX_NESTING_DEPTH) return tooDeep();
        states[index] = State::OPEN;
        stack.push_back(Frame{index, *children});
        return {};
    };
    auto addChild = [&](Frame& frame, std::size_t child) {
        frame.deepestChild = std::max(frame.deepestChild, depths[child]);
        frame.elements = std::min(frame.elements + counts[child], countCeiling);
    };

    if (Result<> opened = open(list.top()); !opened) return opened;
    while (!stack.empty()) {
        Frame& frame = stack.back();
        if (frame.next == frame.children.count) {
            const Frame done = frame;
            stack.pop_back();
            states[done.index] = State::DONE;
            depths[done.index] = done.deepestChild + 1;
            counts[done.index] = done.elements;
            if (depths[done.index] > MAX_NESTING_DEPTH) return tooDeep();
            if (done.elements >= countCeiling) return tooMany();
            if (!stack.empty()) addChild(stack.back(), done.index);
            continue;
        }
        Result<std::size_t> child = list.reference(frame.children.first, frame.next++);
        if (!child) return fail(child.error());
        switch (states[*child]) {
            case State::DONE: addChild(frame, *child); break;
            // A list that holds itself would never end.
            case State::OPEN: return damaged();
            case State::UNSEEN: {
                if (Result<> opened = open(*child); !opened) return opened;
                // `frame` may have moved with the stack; a value is added to its container here.
                if (states[*child] == State::DONE) addChild(stack.back(), *child);
                break;
            }
        }
    }
    return {};
}

}  // namespace engine
