/*
 * Builds integers from single bytes, so the result depends neither on the machine's byte order nor
 * on the pointer's alignment.
 */
#pragma once
#include <cstdint>
#include <cstring>

namespace engine::bytes {

// Fixed-width reads from a byte buffer; the caller has checked the bounds.
inline std::uint16_t LE16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | p[1] << 8); }
inline std::uint32_t LE32(const std::uint8_t* p) {
    // Each byte is widened before its shift: as a plain int, 0x80 << 24 would not fit.
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}
inline std::uint64_t LE64(const std::uint8_t* p) {
    return static_cast<std::uint64_t>(LE32(p)) | static_cast<std::uint64_t>(LE32(p + 4)) << 32;
}
inline std::uint32_t BE32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) << 24 | static_cast<std::uint32_t>(p[1]) << 16 |
           static_cast<std::uint32_t>(p[2]) << 8 | static_cast<std::uint32_t>(p[3]);
}
// Compares as many bytes as the tag has characters, so that many must be readable at p; the
// terminating zero takes no part.
inline bool Tag(const std::uint8_t* p, const char* tag) { return std::memcmp(p, tag, std::strlen(tag)) == 0; }

}  // namespace engine::bytes
