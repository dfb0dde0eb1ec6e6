#pragma once
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/store/Resources.h"

namespace apptest {

// A silent 8 kHz mono 8-bit WAV of the given length.
inline std::string WavBytes(double seconds) {
    const std::uint32_t rate = 8000;
    const std::uint32_t samples = static_cast<std::uint32_t>(seconds * rate + 0.5);
    std::string out;
    auto u32 = [&out](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
    };
    auto u16 = [&out](std::uint16_t v) {
        out += static_cast<char>(v & 0xFF);
        out += static_cast<char>(v >> 8);
    };
    out += "RIFF";
    u32(36 + samples);
    out += "WAVEfmt ";
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(rate);
    u32(rate);  // bytes per second
    u16(1);     // block size
    u16(8);     // bits per sample
    out += "data";
    u32(samples);
    out.append(samples, static_cast<char>(0x80));
    return out;
}

inline void WriteFile(const std::filesystem::path& file, const std::string& bytes) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
}

// Points the resource store at a folder of the test's own, and back at the app's assets afterwards.
class FixtureAssets {
public:
    explicit FixtureAssets(std::filesystem::path root) : root_(std::move(root)) {
        std::filesystem::create_directories(root_);
        engine::Resources::SetRoot(root_);
    }
    ~FixtureAssets() { engine::Resources::SetRoot({}); }
    FixtureAssets(const FixtureAssets&) = delete;
    FixtureAssets& operator=(const FixtureAssets&) = delete;

    void Write(const std::string& path, const std::string& bytes) const { WriteFile(root_ / path, bytes); }
    void WriteWav(const std::string& pathWithoutExtension, double seconds) const {
        Write(pathWithoutExtension + ".wav", WavBytes(seconds));
    }

private:
    std::filesystem::path root_;
};

}  // namespace apptest
