/*
 * Reads the channels and sample rate from the stream's first packet and the length from its last
 * usable page, without decoding anything. PageAt checks and measures a single page; ProbeOgg calls
 * it at offset 0 and then at offsets going backwards from the end.
 */
#include <algorithm>
#include <limits>

#include "engine/audio/AudioProbe.h"
#include "engine/audio/ByteReads.h"

namespace engine {

namespace {

constexpr size_t kPageHeader = 27;
// All bits set marks a page on which no packet ends, so it carries no position.
constexpr std::uint64_t kNoGranule = ~std::uint64_t{0};

struct Page {
    std::uint64_t granule;
    std::uint32_t serial;
    size_t bodyStart;
    size_t end;
};

// The page at pos when its header and body lie wholly inside the data.
std::optional<Page> PageAt(std::span<const std::uint8_t> data, size_t pos) {
    const std::uint8_t* d = data.data();
    // The size test comes first because the tag, version and segment count are read from these 27
    // bytes.
    if (pos + kPageHeader > data.size() || !bytes::Tag(d + pos, "OggS") || d[pos + 4] != 0) return std::nullopt;
    size_t segments = d[pos + 26];
    size_t bodyStart = pos + kPageHeader + segments;
    if (bodyStart > data.size()) return std::nullopt;
    size_t bodySize = 0;
    // The body's size is the sum of the segment table: entries of 255, 255 and 10 make 520 bytes.
    for (size_t i = 0; i < segments; ++i) bodySize += d[pos + kPageHeader + i];
    if (bodyStart + bodySize > data.size()) return std::nullopt;
    return Page{bytes::LE64(d + pos + 6), bytes::LE32(d + pos + 14), bodyStart, bodyStart + bodySize};
}

}  // namespace

std::optional<AudioInfo> ProbeOgg(std::span<const std::uint8_t> data, std::string& error) {
    auto first = PageAt(data, 0);
    if (!first) {
        error = "not an Ogg stream";
        return std::nullopt;
    }
    const std::uint8_t* packet = data.data() + first->bodyStart;
    size_t packetSize = first->end - first->bodyStart;
    AudioInfo info{AudioFormat::Ogg, 0, 0, 0};
    std::uint64_t preSkip = 0;
    // The sample rate fills bytes 12 to 15, hence the minimum of 16.
    if (packetSize >= 16 && packet[0] == 1 && bytes::Tag(packet + 1, "vorbis")) {
        info.channels = packet[11];
        info.frequency = static_cast<int>(bytes::LE32(packet + 12));
    } else if (packetSize >= 19 && bytes::Tag(packet, "OpusHead")) {
        info.channels = packet[9];
        preSkip = bytes::LE16(packet + 10);
        info.frequency = 48000;  // Opus always decodes at 48 kHz
    } else {
        error = "Ogg stream of an unsupported codec";
        return std::nullopt;
    }
    // A rate too large for an int turns negative in the cast above and is caught here as well.
    if (info.channels == 0 || info.frequency <= 0 || info.frequency > 1'000'000) {
        error = "Ogg stream with no channels or an impossible sample rate";
        return std::nullopt;
    }
    // The length is the granule position of the stream's last complete page.
    for (size_t pos = data.size() - std::min(data.size(), kPageHeader); ; --pos) {
        auto page = PageAt(data, pos);
        // Pages of other streams in the same file are passed over by serial number, and the page
        // at 0 holds only the codec header.
        if (page && page->serial == first->serial && page->granule != kNoGranule && pos > 0) {
            // A granule position is a signed count: one beyond that range is no length.
            if (page->granule > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
                error = "Ogg stream with an impossible length";
                return std::nullopt;
            }
            // Opus counts the samples dropped at the start in its granule position: 48312 with a
            // pre-skip of 312 leaves 48000, one second. The comparison keeps the unsigned
            // subtraction from wrapping.
            info.samples = static_cast<std::int64_t>(page->granule > preSkip ? page->granule - preSkip : 0);
            return info;
        }
        // The offset is unsigned and cannot go below zero, so the loop ends here rather than by a
        // condition in its head.
        if (pos == 0) break;
    }
    error = "Ogg stream without audio pages";
    return std::nullopt;
}

}  // namespace engine
