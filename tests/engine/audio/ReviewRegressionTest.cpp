#include <gtest/gtest.h>

#include "engine/audio/AudioProbe.h"
#include "tests/engine/audio/SoundBytes.h"

namespace engine {
namespace {

using test::Bytes;
using test::OggPage;

// A Vorbis stream: its identification header, then one audio page ending at the granule.
std::vector<std::uint8_t> VorbisEndingAt(std::uint64_t granule) {
    Bytes ident;
    ident.U8(1).Tag("vorbis").U32(0).U8(1).U32(22050).Zeros(14);
    Bytes file;
    file.Add(OggPage(5, 0, 2, ident)).Add(OggPage(5, granule, 4, Bytes{}.Zeros(64)));
    return file.v;
}

// A granule position is a signed count; one beyond the signed range (other than
// the "no position" mark) is no length, and must not turn into a negative one.
TEST(OggProbe, AGranuleBeyondTheSignedRangeIsRefused) {
    for (std::uint64_t granule : {std::uint64_t{1} << 63, ~std::uint64_t{0} - 1}) {
        SCOPED_TRACE(granule);
        std::string error;
        auto info = ProbeAudio(VorbisEndingAt(granule), error);
        EXPECT_FALSE(info.has_value());
        EXPECT_FALSE(error.empty());
    }
    std::string error;
    auto info = ProbeAudio(VorbisEndingAt((std::uint64_t{1} << 63) - 1), error);
    ASSERT_TRUE(info.has_value()) << error;
    EXPECT_GT(info->samples, 0);
}

}  // namespace
}  // namespace engine
