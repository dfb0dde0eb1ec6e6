/*
 * Reads the sample rate, channel count and length of a WAV file from its bytes without decoding
 * the sound. One walk over the RIFF chunks gathers the format, the optional sample count and the
 * data size; the checks after it turn these into an AudioInfo, or into nullopt with the reason in
 * error.
 */
#include <algorithm>

#include "engine/audio/AudioProbe.h"
#include "engine/audio/ByteReads.h"

namespace engine {

namespace {

// Format tags the SDL_mixer decoder plays.
constexpr std::uint16_t kPcm = 0x0001, kMsAdpcm = 0x0002, kFloat = 0x0003, kALaw = 0x0006, kMuLaw = 0x0007,
                        kImaAdpcm = 0x0011, kExtensible = 0xFFFE;

}  // namespace

std::optional<AudioInfo> ProbeWav(std::span<const std::uint8_t> data, std::string& error) {
    const std::uint8_t* d = data.data();
    if (data.size() < 12 || !bytes::Tag(d, "RIFF") || !bytes::Tag(d + 8, "WAVE")) {
        error = "not a RIFF WAVE file";
        return std::nullopt;
    }
    std::optional<std::uint16_t> tag;
    std::uint16_t channels = 0, blockAlign = 0;
    std::uint32_t rate = 0;
    std::optional<std::uint32_t> factSamples;
    std::optional<std::uint64_t> dataBytes;
    // Needs 8 bytes for a chunk's id and size. A size that runs past the end puts pos beyond the
    // data and so ends the walk. If a chunk kind repeats, the last one counts.
    for (size_t pos = 12; pos + 8 <= data.size();) {
        const std::uint8_t* id = d + pos;
        std::uint64_t size = bytes::LE32(d + pos + 4);
        size_t body = pos + 8;
        // A writer that could not seek back leaves a wrong size; what is there counts.
        std::uint64_t present = std::min<std::uint64_t>(size, data.size() - body);
        if (bytes::Tag(id, "fmt ")) {
            if (present < 16) {
                error = "WAV format chunk too short";
                return std::nullopt;
            }
            tag = bytes::LE16(d + body);
            channels = bytes::LE16(d + body + 2);
            rate = bytes::LE32(d + body + 4);
            blockAlign = bytes::LE16(d + body + 12);
            if (*tag == kExtensible && present >= 26) tag = bytes::LE16(d + body + 24);  // the sub-format GUID
        } else if (bytes::Tag(id, "fact") && present >= 4) {
            factSamples = bytes::LE32(d + body);
        } else if (bytes::Tag(id, "data")) {
            dataBytes = present;
        }
        // A chunk of 5 bytes with its body at 20 puts the next chunk at 26, after one pad byte.
        pos = body + size + (size & 1);  // chunks are word aligned
    }
    if (!tag || !dataBytes) {
        error = tag ? "WAV without a data chunk" : "WAV without a format chunk";
        return std::nullopt;
    }
    if (channels == 0 || rate == 0 || rate > 1'000'000) {
        error = "WAV with no channels or an impossible sample rate";
        return std::nullopt;
    }
    AudioInfo info{AudioFormat::Wav, static_cast<int>(rate), channels, 0};
    if (*tag == kPcm || *tag == kFloat || *tag == kALaw || *tag == kMuLaw) {
        if (blockAlign == 0) {
            error = "WAV with a block size of 0";
            return std::nullopt;
        }
        // A block holds one sample of every channel here: 16-bit stereo has 4-byte blocks, so
        // 176,400 bytes give 44,100 samples.
        info.samples = static_cast<std::int64_t>(*dataBytes / blockAlign);
    } else if ((*tag == kMsAdpcm || *tag == kImaAdpcm) && factSamples) {
        // An ADPCM block packs many samples, so the length comes from the fact chunk; without one
        // the file is refused below.
        info.samples = *factSamples;
    } else {
        error = "unsupported WAV encoding (format tag " + std::to_string(*tag) + ")";
        return std::nullopt;
    }
    return info;
}

}  // namespace engine
