#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioProbe.h"

namespace engine {

// A sound: its encoded bytes (WAV, OGG or MP3) and what its headers tell,
// so that its length is known at load on any backend. A clip that cannot be
// loaded is nothing (a null pointer) with a logged message, never a crash.
// Load on the main thread: a device backend decodes the clip as it loads.
class AudioClip {
public:
    // A resource by path without extension ("Sounds/click"), tried as .wav, .ogg, .mp3.
    static std::shared_ptr<AudioClip> Load(std::string_view resourcePath);
    // A file, such as a downloaded sound; the name is the file name without extension.
    static std::shared_ptr<AudioClip> LoadFile(const std::filesystem::path& file);
    static std::shared_ptr<AudioClip> FromBytes(std::vector<std::uint8_t> bytes, std::string name);

    // The extensions a resource sound may have, in the order they are tried.
    static const std::vector<std::string>& Extensions();

    const std::string& name() const { return name_; }
    // Seconds: samples / frequency.
    double length() const { return static_cast<double>(info_.samples) / info_.frequency; }
    std::int64_t samples() const { return info_.samples; }
    int frequency() const { return info_.frequency; }
    int channels() const { return info_.channels; }
    AudioFormat format() const { return info_.format; }
    const std::vector<std::uint8_t>& data() const { return data_; }
    // Unique for the run, never reused; backends key their decoded copies by it.
    std::uint64_t id() const { return id_; }

    AudioClip(std::string name, std::vector<std::uint8_t> data, AudioInfo info);

private:
    std::string name_;
    std::vector<std::uint8_t> data_;
    AudioInfo info_;
    std::uint64_t id_;
};

}  // namespace engine
