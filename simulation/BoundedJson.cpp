/*
 * Parses JSON by letting the document pull its content from a generator, which runs a rapidjson
 * reader over the text. The reader's events pass through a filter that counts open arrays and
 * objects before the document sees them. A refused event stops the reader, and the outcome is
 * turned into a one-line failure after the document has finished populating.
 */
#include "simulation/BoundedJson.h"

#include <cstdint>

#include <fmt/format.h>
#include <rapidjson/document.h>
#include <rapidjson/encodedstream.h>
#include <rapidjson/error/en.h>
#include <rapidjson/memorystream.h>
#include <rapidjson/reader.h>

namespace Tavrino {

namespace {

/// Hands the parser's events on to the document, refusing to go deeper than `maxDepth`, so that
/// a hostile file cannot exhaust memory or the stack with nesting.
class DepthLimitedHandler {
public:
    DepthLimitedHandler(rapidjson::Document& document, int maxDepth) : target(document), maxDepth(maxDepth) {}

    bool Null() { return target.Null(); }
    bool Bool(bool b) { return target.Bool(b); }
    bool Int(int i) { return target.Int(i); }
    bool Uint(unsigned u) { return target.Uint(u); }
    bool Int64(std::int64_t i) { return target.Int64(i); }
    bool Uint64(std::uint64_t u) { return target.Uint64(u); }
    bool Double(double d) { return target.Double(d); }
    bool RawNumber(const char* text, rapidjson::SizeType length, bool copy) {
        return target.RawNumber(text, length, copy);
    }
    bool String(const char* text, rapidjson::SizeType length, bool copy) { return target.String(text, length, copy); }
    bool Key(const char* text, rapidjson::SizeType length, bool copy) { return target.Key(text, length, copy); }
    bool StartObject() { return enter() && target.StartObject(); }
    // Closing a container gives its level back, so siblings don't add up: "[[],[]]" reaches depth
    // 2, not 3.
    bool EndObject(rapidjson::SizeType members) {
        --depth;
        return target.EndObject(members);
    }
    bool StartArray() { return enter() && target.StartArray(); }
    bool EndArray(rapidjson::SizeType elements) {
        --depth;
        return target.EndArray(elements);
    }

    bool wentTooDeep() const { return tooDeep; }

private:
    // Counts the new container before the document hears of it. With a limit of 2, the third
    // bracket of "[[[" makes depth 3 and returns false, so the && in the caller skips the document
    // and the reader stops.
    bool enter() {
        if (++depth <= maxDepth) return true;
        tooDeep = true;
        return false;
    }

    rapidjson::Document& target;
    const int maxDepth;
    int depth = 0;
    bool tooDeep = false;
};

}  // namespace

engine::Result<> BoundedJson::parse(std::string_view text, rapidjson::Document& document, int maxDepth) {
    // Both outlive the generator, because the reader and the filter are gone once it returns.
    rapidjson::ParseResult result;
    bool tooDeep = false;
    auto generator = [&](rapidjson::Document& handler) {
        DepthLimitedHandler limited(handler, maxDepth);
        // The stream is bounded by the size, so the text needs no terminating NUL.
        rapidjson::MemoryStream bytes(text.data(), text.size());
        rapidjson::EncodedInputStream<rapidjson::UTF8<>, rapidjson::MemoryStream> stream(bytes);
        rapidjson::Reader reader;
        result = reader.Parse<rapidjson::kParseIterativeFlag>(stream, limited);
        tooDeep = limited.wentTooDeep();
        // On false, Populate leaves the document's previous value in place.
        return !result.IsError();
    };
    document.Populate(generator);
    // Must come before the general error test: stopping the reader also sets an error in the
    // result, which would hide the real cause.
    if (tooDeep) return engine::fail(fmt::format("nested deeper than {} levels", maxDepth));
    if (result.IsError()) {
        return engine::fail(fmt::format("not JSON at offset {}: {}", result.Offset(),
                                        rapidjson::GetParseError_En(result.Code())));
    }
    // A NUL inside the root value has already failed above. Here the document is already filled,
    // so callers must go by the returned result.
    if (const std::size_t nul = text.find('\0'); nul != std::string_view::npos) {
        return engine::fail(fmt::format("not JSON at offset {}: a NUL byte", nul));
    }
    return {};
}

}  // namespace Tavrino
