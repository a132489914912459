#pragma once

#include <cstdint>
#include <cstring>
#include <type_traits>

namespace Tavrino {

/// The 64-bit FNV-1a hash, fed with the exact bytes of plain values; the same values give the
/// same hash on every run of the same build.
class Fnv1a {
public:
    void addBytes(const void* data, std::size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i) {
            value ^= bytes[i];
            value *= 0x100000001b3ull;
        }
    }
    template <typename Plain>
    void add(Plain plain) {
        static_assert(std::is_trivially_copyable_v<Plain>);
        unsigned char bytes[sizeof(Plain)];
        std::memcpy(bytes, &plain, sizeof(Plain));
        addBytes(bytes, sizeof(Plain));
    }
    std::uint64_t get() const { return value; }

private:
    std::uint64_t value = 0xcbf29ce484222325ull;
};

}  // namespace Tavrino
