#include <algorithm>

#include "engine/audio/AudioProbe.h"
#include "engine/audio/ByteReads.h"

namespace engine {

namespace {

struct FrameHeader {
    bool mpeg1 = false;
    int layer = 0;
    int frequency = 0;
    int channels = 0;
    bool crc = false;
    size_t size = 0;     // bytes, header included
    int samples = 0;     // per channel
};

// kbit/s by [MPEG-1?][layer - 1][index]; index 0 (free format) and 15 are invalid.
constexpr int kBitrates[2][3][15] = {
    {{0, 32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256},
     {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160},
     {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160}},
    {{0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448},
     {0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384},
     {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320}}};
constexpr int kFrequencies[3] = {44100, 48000, 32000};

std::optional<FrameHeader> HeaderAt(std::span<const std::uint8_t> data, size_t pos) {
    if (pos + 4 > data.size()) return std::nullopt;
    const std::uint8_t* h = data.data() + pos;
    if (h[0] != 0xFF || (h[1] & 0xE0) != 0xE0) return std::nullopt;
    int version = (h[1] >> 3) & 3;  // 0: MPEG-2.5, 1: reserved, 2: MPEG-2, 3: MPEG-1
    int layerBits = (h[1] >> 1) & 3;
    int bitrateIndex = h[2] >> 4;
    int frequencyIndex = (h[2] >> 2) & 3;
    if (version == 1 || layerBits == 0 || bitrateIndex == 0 || bitrateIndex == 15 || frequencyIndex == 3)
        return std::nullopt;
    FrameHeader f;
    f.mpeg1 = version == 3;
    f.layer = 4 - layerBits;
    f.frequency = kFrequencies[frequencyIndex] >> (version == 3 ? 0 : version == 2 ? 1 : 2);
    f.channels = (h[3] >> 6) == 3 ? 1 : 2;
    f.crc = (h[1] & 1) == 0;
    int bitrate = kBitrates[f.mpeg1][f.layer - 1][bitrateIndex] * 1000;
    int padding = (h[2] >> 1) & 1;
    if (f.layer == 1) {
        f.size = static_cast<size_t>((12 * bitrate / f.frequency + padding) * 4);
        f.samples = 384;
    } else {
        bool half = f.layer == 3 && !f.mpeg1;
        f.size = static_cast<size_t>((half ? 72 : 144) * bitrate / f.frequency + padding);
        f.samples = half ? 576 : 1152;
    }
    return f;
}

// A frame header that a second one follows (or the data's end), so a stray 0xFF byte is no sync.
std::optional<FrameHeader> SyncAt(std::span<const std::uint8_t> data, size_t pos) {
    auto f = HeaderAt(data, pos);
    if (!f || pos + f->size > data.size()) return std::nullopt;
    if (pos + f->size == data.size()) return f;
    auto next = HeaderAt(data, pos + f->size);
    if (!next || next->frequency != f->frequency || next->layer != f->layer) return std::nullopt;
    return f;
}

struct InfoTag {
    std::optional<std::uint32_t> frames;
    int trimmed = 0;  // encoder delay + padding, which a gapless decoder drops
};

// The Xing/Info tag an encoder puts in a silent first frame of layer III.
std::optional<InfoTag> InfoTagIn(std::span<const std::uint8_t> data, size_t pos, const FrameHeader& f) {
    if (f.layer != 3) return std::nullopt;
    size_t sideInfo = f.mpeg1 ? (f.channels == 1 ? 17 : 32) : (f.channels == 1 ? 9 : 17);
    size_t at = pos + 4 + (f.crc ? 2 : 0) + sideInfo;
    size_t end = pos + f.size;
    const std::uint8_t* d = data.data();
    if (at + 8 > end || !(bytes::Tag(d + at, "Xing") || bytes::Tag(d + at, "Info"))) return std::nullopt;
    std::uint32_t flags = bytes::BE32(d + at + 4);
    size_t q = at + 8;
    InfoTag tag;
    if (flags & 1) {
        if (q + 4 > end) return std::nullopt;
        tag.frames = bytes::BE32(d + q);
        q += 4;
    }
    q += (flags & 2 ? 4 : 0) + (flags & 4 ? 100 : 0) + (flags & 8 ? 4 : 0);
    if (q + 24 <= end && (bytes::Tag(d + q, "LAME") || bytes::Tag(d + q, "Lavc") || bytes::Tag(d + q, "Lavf"))) {
        int delay = d[q + 21] << 4 | d[q + 22] >> 4;
        int padding = (d[q + 22] & 0x0F) << 8 | d[q + 23];
        tag.trimmed = delay + padding;
    }
    return tag;
}

}  // namespace

std::optional<AudioInfo> ProbeMp3(std::span<const std::uint8_t> data, std::string& error) {
    const std::uint8_t* d = data.data();
    size_t pos = 0;
    if (data.size() >= 10 && bytes::Tag(d, "ID3")) {
        // The ID3v2 size is "synchsafe": 7 bits a byte.
        size_t tagSize = static_cast<size_t>(d[6] & 0x7F) << 21 | (d[7] & 0x7F) << 14 | (d[8] & 0x7F) << 7 | (d[9] & 0x7F);
        pos = 10 + tagSize + ((d[5] & 0x10) ? 10 : 0);
    }
    // Encoders may leave a little junk between the tag and the first frame.
    constexpr size_t kSearch = 64 * 1024;
    std::optional<FrameHeader> first;
    for (size_t limit = std::min(data.size(), pos + kSearch); pos < limit; ++pos)
        if ((first = SyncAt(data, pos))) break;
    if (!first) {
        error = "no MPEG audio frames";
        return std::nullopt;
    }
    AudioInfo info{AudioFormat::Mp3, first->frequency, first->channels, 0};
    if (auto tag = InfoTagIn(data, pos, *first)) {
        if (tag->frames) {
            info.samples = std::max<std::int64_t>(0, std::int64_t{*tag->frames} * first->samples - tag->trimmed);
            return info;
        }
        pos += first->size;  // a tag frame without a count is silent: count the frames after it
    }
    std::int64_t frames = 0;
    for (auto f = HeaderAt(data, pos); f && pos + f->size <= data.size(); f = HeaderAt(data, pos)) {
        ++frames;
        pos += f->size;
    }
    info.samples = frames * first->samples;
    return info;
}

}  // namespace engine
