/*
 * Assembles RIFF/WAVE files and Ogg pages in memory, and reads whole fixture files from disk. The
 * appending calls return the builder itself, so a header is one chain whose order is the order of
 * the bytes. A body is finished before its header is written, because the size fields come ahead
 * of the data they count.
 */
#pragma once
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace engine::test {

// Little-endian byte building for hand-made sound files.
struct Bytes {
    std::vector<std::uint8_t> v;

    Bytes& Tag(const char* tag) {
        v.insert(v.end(), tag, tag + std::strlen(tag));
        return *this;
    }
    Bytes& U8(std::uint8_t x) {
        v.push_back(x);
        return *this;
    }
    Bytes& U16(std::uint16_t x) { return U8(x & 0xFF).U8(x >> 8); }
    Bytes& U32(std::uint32_t x) { return U16(x & 0xFFFF).U16(x >> 16); }
    Bytes& U64(std::uint64_t x) { return U32(x & 0xFFFFFFFF).U32(x >> 32); }
    Bytes& Zeros(size_t n) {
        v.insert(v.end(), n, 0);
        return *this;
    }
    Bytes& Add(const Bytes& other) {
        v.insert(v.end(), other.v.begin(), other.v.end());
        return *this;
    }
};

// A RIFF chunk; declaredSize overrides the size field (a streamed file's wrong one).
inline Bytes Chunk(const char* id, const Bytes& body, std::int64_t declaredSize = -1) {
    Bytes b;
    // Any declaredSize from 0 up is written as given. The size leaves out the pad byte below: a
    // 3-byte body is written with size 3 but takes up 4 bytes after the size field.
    b.Tag(id).U32(static_cast<std::uint32_t>(declaredSize < 0 ? body.v.size() : declaredSize)).Add(body);
    if (body.v.size() % 2) b.U8(0);
    return b;
}

inline Bytes FmtBody(std::uint16_t tag, std::uint16_t channels, std::uint32_t rate, std::uint16_t bits,
                     std::uint16_t blockAlign) {
    Bytes b;
    return b.U16(tag).U16(channels).U32(rate).U32(rate * blockAlign).U16(blockAlign).U16(bits);
}

inline std::vector<std::uint8_t> Wave(const std::vector<Bytes>& chunks) {
    Bytes body;
    body.Tag("WAVE");
    for (const auto& c : chunks) body.Add(c);
    Bytes riff;
    riff.Tag("RIFF").U32(static_cast<std::uint32_t>(body.v.size())).Add(body);
    return riff.v;
}

// An Ogg page (checksum left 0: nothing here checks it).
inline Bytes OggPage(std::uint32_t serial, std::uint64_t granule, std::uint8_t flags, const Bytes& body) {
    Bytes b;
    b.Tag("OggS").U8(0).U8(flags).U64(granule).U32(serial).U32(0).U32(0);
    // A 600-byte body gives 255, 255, 90 and a 510-byte one 255, 255, 0; the closing value below
    // 255 ends the packet. The count of values must fit one byte, so a body may hold at most
    // 65,024 bytes.
    std::vector<std::uint8_t> lacing(body.v.size() / 255, 255);
    lacing.push_back(static_cast<std::uint8_t>(body.v.size() % 255));
    b.U8(static_cast<std::uint8_t>(lacing.size()));
    b.v.insert(b.v.end(), lacing.begin(), lacing.end());
    return b.Add(body);
}

inline std::vector<std::uint8_t> ReadFixture(const std::string& name) {
    // A file that cannot be opened gives an empty vector, not an error.
    std::ifstream in(std::filesystem::path(ZG_FIXTURE_DIR) / "audio" / name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace engine::test
