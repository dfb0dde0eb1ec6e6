#pragma once
#include <array>
#include <cstdint>
#include <string>

namespace engine {

// A random 128-bit identifier (version 4) with its standard 36-character text.
class Guid {
public:
    static Guid NewGuid();
    // Makes the following GUIDs a fixed sequence (tests); 0 returns to true randomness.
    static void SetSeed(uint64_t seed);

    std::string ToString() const;
    // A 32-bit hash of the identifier, the seed of content draws.
    int32_t GetHashCode() const;
    const std::array<uint8_t, 16>& bytes() const { return bytes_; }

private:
    std::array<uint8_t, 16> bytes_{};
};

}  // namespace engine
