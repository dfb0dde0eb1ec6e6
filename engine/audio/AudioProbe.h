#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace engine {

enum class AudioFormat { Wav, Ogg, Mp3 };

// What a sound file's headers tell without decoding it: enough for a clip's
// length to be known at load, with or without a sound device.
struct AudioInfo {
    AudioFormat format = AudioFormat::Wav;
    int frequency = 0;         // samples per second of one channel
    int channels = 0;
    std::int64_t samples = 0;  // sample frames, as the decoder delivers them
};

// The format is told by the content, not by a file name. On failure the
// functions return nothing and say why in error.
std::optional<AudioInfo> ProbeAudio(std::span<const std::uint8_t> data, std::string& error);
std::optional<AudioInfo> ProbeWav(std::span<const std::uint8_t> data, std::string& error);
// Ogg Vorbis and Ogg Opus.
std::optional<AudioInfo> ProbeOgg(std::span<const std::uint8_t> data, std::string& error);
// MPEG audio layers I to III, honouring a Xing/Info frame count and the LAME gapless trim.
std::optional<AudioInfo> ProbeMp3(std::span<const std::uint8_t> data, std::string& error);

const char* ToString(AudioFormat format);

}  // namespace engine
