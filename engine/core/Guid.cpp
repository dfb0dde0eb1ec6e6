/*
 * Builds identifiers from four 32-bit words drawn under one lock from a shared source, either the
 * random device or a seeded engine, and renders them as text or folds them to a hash.
 */
#include "engine/core/Guid.h"

#include <mutex>
#include <random>

namespace engine {
namespace {

struct GuidSource {
    std::mutex mutex;
    bool seeded = false;
    std::mt19937_64 seededEngine;
    std::random_device device;
};

GuidSource& Source() {
    static GuidSource source;
    return source;
}

}  // namespace

void Guid::SetSeed(uint64_t seed) {
    GuidSource& s = Source();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.seeded = seed != 0;
    s.seededEngine.seed(seed);
}

Guid Guid::NewGuid() {
    Guid g;
    GuidSource& s = Source();
    std::lock_guard<std::mutex> lock(s.mutex);
    for (int i = 0; i < 16; i += 4) {
        uint32_t word = s.seeded ? static_cast<uint32_t>(s.seededEngine()) : s.device();
        for (int k = 0; k < 4; ++k) g.bytes_[i + k] = static_cast<uint8_t>(word >> (8 * k));
    }
    // Sets the high half of byte 6 to 4 and the top two bits of byte 8 to binary 10: 0xAB becomes
    // 0x4B in the first, 0xFF becomes 0xBF in the second.
    g.bytes_[6] = (g.bytes_[6] & 0x0F) | 0x40;
    g.bytes_[8] = (g.bytes_[8] & 0x3F) | 0x80;
    return g;
}

std::string Guid::ToString() const {
    static const char* hex = "0123456789abcdef";
    std::string out;
    out.reserve(36);
    for (int i = 0; i < 16; ++i) {
        // Dashes before bytes 4, 6, 8 and 10 give groups of 8-4-4-4-12 digits, 36 characters in
        // all.
        if (i == 4 || i == 6 || i == 8 || i == 10) out += '-';
        out += hex[bytes_[i] >> 4];
        out += hex[bytes_[i] & 0xF];
    }
    return out;
}

int32_t Guid::GetHashCode() const {
    uint32_t h = 0;
    for (int i = 0; i < 16; i += 4)
        h ^= static_cast<uint32_t>(bytes_[i]) | static_cast<uint32_t>(bytes_[i + 1]) << 8 |
             static_cast<uint32_t>(bytes_[i + 2]) << 16 | static_cast<uint32_t>(bytes_[i + 3]) << 24;
    return static_cast<int32_t>(h);
}

}  // namespace engine
