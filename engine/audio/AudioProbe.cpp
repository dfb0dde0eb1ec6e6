/*
 * Tells the format from the leading bytes alone and hands the whole buffer to that format's probe,
 * whose result or error goes back unchanged.
 */
#include "engine/audio/AudioProbe.h"

#include "engine/audio/ByteReads.h"

namespace engine {

std::optional<AudioInfo> ProbeAudio(std::span<const std::uint8_t> data, std::string& error) {
    if (data.size() >= 12 && bytes::Tag(data.data(), "RIFF") && bytes::Tag(data.data() + 8, "WAVE"))
        return ProbeWav(data, error);
    if (data.size() >= 4 && bytes::Tag(data.data(), "OggS")) return ProbeOgg(data, error);
    // Without an ID3 tag an MP3 starts at a frame header, whose first eleven bits are set: 0xFF,
    // then a byte such as 0xFB whose top three bits are 0xE0.
    if (data.size() >= 3 && (bytes::Tag(data.data(), "ID3") || (data[0] == 0xFF && (data[1] & 0xE0) == 0xE0)))
        return ProbeMp3(data, error);
    error = data.empty() ? "no data" : "not a WAV, OGG or MP3 sound";
    return std::nullopt;
}

const char* ToString(AudioFormat format) {
    switch (format) {
        case AudioFormat::Wav: return "WAV";
        case AudioFormat::Ogg: return "OGG";
        case AudioFormat::Mp3: return "MP3";
    }
    return "?";
}

}  // namespace engine
