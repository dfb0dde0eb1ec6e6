/*
 * Checks that ProbeAudio reads format, frequency, channels and sample count out of WAV, Ogg and
 * MPEG bytes, and refuses what it cannot measure. Real fixtures pin the exact counts, while the
 * odd layouts are put together byte by byte with the SoundBytes helpers. A refusal has two halves
 * throughout the table and loop tests: an empty result and a non-empty error string. The last test
 * feeds in every shorter prefix of the fixtures, where either outcome will do as long as no count
 * is negative.
 */
#include "engine/audio/AudioProbe.h"

#include <gtest/gtest.h>

#include "tests/engine/audio/SoundBytes.h"

namespace engine {
namespace {

using test::Bytes;
using test::Chunk;
using test::FmtBody;
using test::OggPage;
using test::Wave;

struct FixtureCase {
    const char* file;
    AudioFormat format;
    int frequency;
    std::int64_t samples;
};

// The counts are what the encoders made: sox wrote 0.25 s and 0.6 s; lame wrote
// 0.5 s with a gapless tag, and 17 whole frames of 1152 for 0.4 s without one.
TEST(AudioProbe, FixturesGiveTheirExactSampleCounts) {
    // Without a gapless tag the encoder's padding counts as sound: 17 * 1152 = 19584 samples at
    // 44100 Hz is about 0.444 s, more than the 0.4 s that went in.
    const FixtureCase cases[] = {
        {"beep.wav", AudioFormat::Wav, 8000, 2000},
        {"tone.ogg", AudioFormat::Ogg, 11025, 6615},
        {"tone.mp3", AudioFormat::Mp3, 16000, 8000},
        {"plain.mp3", AudioFormat::Mp3, 44100, 17 * 1152},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        std::string error;
        auto info = ProbeAudio(test::ReadFixture(c.file), error);
        ASSERT_TRUE(info.has_value()) << error;
        EXPECT_EQ(info->format, c.format);
        EXPECT_EQ(info->frequency, c.frequency);
        EXPECT_EQ(info->channels, 1);
        EXPECT_EQ(info->samples, c.samples);
    }
}

struct WavCase {
    const char* what;
    std::vector<std::uint8_t> bytes;
    std::int64_t samples;  // -1: refused
    int channels = 0;
};

TEST(AudioProbe, WavLayouts) {
    // The same 4000 bytes serve most rows, and the PCM and float counts are this size divided by
    // the block size, the last argument of FmtBody. Blocks of 4 give 1000 samples; blocks of 6
    // give 666, as the 4 bytes left over are no whole block. Where the data size is unknown, the
    // bytes really present count: 4000 / 2 = 2000.
    Bytes pcm(Bytes{}.Zeros(4000));
    Bytes list(Bytes{}.Tag("INFOx"));  // an odd-sized chunk, padded to a word
    Bytes extensible(FmtBody(0xFFFE, 2, 48000, 24, 6));
    // The 22 is the size of the extension after it: 2 bytes of valid bits, 4 of channel mask and
    // 16 of GUID. Only the GUID's first two bytes are filled in, so the tag there has to be enough
    // to accept the file as PCM.
    extensible.U16(22).U16(24).U32(3).U16(1).Zeros(14);  // sub-format GUID starting with PCM's tag
    const WavCase cases[] = {
        {"16-bit stereo", Wave({Chunk("fmt ", FmtBody(1, 2, 44100, 16, 4)), Chunk("data", pcm)}), 1000, 2},
        {"8-bit mono after an odd chunk",
         Wave({Chunk("LIST", list), Chunk("fmt ", FmtBody(1, 1, 8000, 8, 1)), Chunk("data", pcm)}), 4000, 1},
        {"float", Wave({Chunk("fmt ", FmtBody(3, 1, 22050, 32, 4)), Chunk("data", pcm)}), 1000, 1},
        {"extensible PCM", Wave({Chunk("fmt ", extensible), Chunk("data", pcm)}), 666, 2},
        {"streamed: data size unknown",
         Wave({Chunk("fmt ", FmtBody(1, 1, 8000, 16, 2)), Chunk("data", pcm, 0xFFFFFFFF)}), 2000, 1},
        {"ADPCM counted by its fact chunk",
         Wave({Chunk("fmt ", FmtBody(0x11, 1, 22050, 4, 256)), Chunk("fact", Bytes{}.U32(12345)),
               Chunk("data", pcm)}),
         12345, 1},
        {"ADPCM without a fact chunk", Wave({Chunk("fmt ", FmtBody(0x11, 1, 22050, 4, 256)), Chunk("data", pcm)}), -1},
        {"an encoding SDL cannot play",
         Wave({Chunk("fmt ", FmtBody(0x55, 1, 22050, 0, 1)), Chunk("fact", Bytes{}.U32(9)), Chunk("data", pcm)}), -1},
        {"no data chunk", Wave({Chunk("fmt ", FmtBody(1, 1, 8000, 16, 2))}), -1},
        {"no format chunk", Wave({Chunk("data", pcm)}), -1},
        {"block size 0", Wave({Chunk("fmt ", FmtBody(1, 1, 8000, 16, 0)), Chunk("data", pcm)}), -1},
        {"no channels", Wave({Chunk("fmt ", FmtBody(1, 0, 8000, 16, 2)), Chunk("data", pcm)}), -1},
        {"format chunk too short", Wave({Chunk("fmt ", Bytes{}.U16(1).U16(1)), Chunk("data", pcm)}), -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Declared inside the loop, so a message left by an earlier case cannot pass for this
        // one's.
        std::string error;
        auto info = ProbeAudio(c.bytes, error);
        if (c.samples < 0) {
            EXPECT_FALSE(info.has_value());
            EXPECT_FALSE(error.empty());
            continue;
        }
        ASSERT_TRUE(info.has_value()) << error;
        EXPECT_EQ(info->samples, c.samples);
        EXPECT_EQ(info->channels, c.channels);
    }
}

// The 44100 is only the input rate noted in the header. Opus granules count at 48 kHz, so that is
// the frequency the test expects.
Bytes OpusHead(std::uint16_t preSkip) {
    Bytes b;
    return b.Tag("OpusHead").U8(1).U8(2).U16(preSkip).U32(44100).U16(0).U8(0);
}

TEST(AudioProbe, OggOpusCountsFromTheLastCompletePageLessThePreSkip) {
    Bytes audio(Bytes{}.Zeros(300));
    Bytes file;
    // OggPage takes the stream's serial, the granule, the flags and the body. Stream 7 ends at
    // granule 48312, and less the pre-skip of 312 that leaves 48000 samples. The very last page
    // belongs to stream 9, so a search back from the end must compare serials or it would take
    // 777777.
    file.Add(OggPage(7, 0, 2, OpusHead(312)))
        .Add(OggPage(7, 0, 0, Bytes{}.Tag("OpusTags").Zeros(8)))
        .Add(OggPage(9, 999999, 0, audio))  // another stream's page is not this one's end
        .Add(OggPage(7, 48312, 0, audio))
        .Add(OggPage(9, 777777, 4, audio));
    std::string error;
    auto info = ProbeAudio(file.v, error);
    ASSERT_TRUE(info.has_value()) << error;
    EXPECT_EQ(info->frequency, 48000);
    EXPECT_EQ(info->channels, 2);
    EXPECT_EQ(info->samples, 48000);

    // A last page cut short cannot be decoded; the page before it tells the length.
    Bytes cut = file;
    cut.Add(OggPage(7, 96312, 4, audio));
    // Cutting 10 bytes shortens only the 300-byte body, so the page header with its granule of
    // 96312 stays readable. Trusting it without checking that the body is complete would give
    // 96000.
    cut.v.resize(cut.v.size() - 10);
    info = ProbeAudio(cut.v, error);
    ASSERT_TRUE(info.has_value()) << error;
    EXPECT_EQ(info->samples, 48000);
}

TEST(AudioProbe, UnsupportedOrBrokenOggIsRefused) {
    Bytes flac;
    flac.Add(OggPage(1, 0, 2, Bytes{}.U8(0x7F).Tag("FLAC").Zeros(20)));
    Bytes headersOnly;
    headersOnly.Add(OggPage(1, 0, 2, OpusHead(0)));
    // The three inputs are a codec that is not supported, a stream with headers but no audio page,
    // and a page header that breaks off after 14 bytes.
    for (const auto& bytes : {flac.v, headersOnly.v, Bytes{}.Tag("OggS").Zeros(10).v}) {
        std::string error;
        EXPECT_FALSE(ProbeAudio(bytes, error).has_value());
        EXPECT_FALSE(error.empty());
    }
}

TEST(AudioProbe, MpegFramesAreFoundPastJunkButNotInNoise) {
    // Junk after the ID3 tag, before the first frame, is skipped.
    auto plain = test::ReadFixture("plain.mp3");
    // An ID3 size holds 7 bits in each of its four bytes and leaves out the 10-byte tag header.
    // Size bytes 0, 0, 2, 1 mean 2 * 128 + 1 = 257, so the tag would end at 267.
    size_t tagEnd = 10 + (plain[6] << 21 | plain[7] << 14 | plain[8] << 7 | plain[9]);
    // The first 0xFF fails on the byte after it, but 0xFF 0xFB looks like the start of a frame, so
    // the search must check more than those two bytes.
    plain.insert(plain.begin() + static_cast<long>(tagEnd), {0x00, 0xFF, 0x12, 0xFF, 0xFB});
    std::string error;
    auto info = ProbeAudio(plain, error);
    ASSERT_TRUE(info.has_value()) << error;
    EXPECT_EQ(info->samples, 17 * 1152);

    // A single header-like word is no stream.
    std::vector<std::uint8_t> noise{0xFF, 0xFB, 0x90, 0x64, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    EXPECT_FALSE(ProbeAudio(noise, error).has_value());
}

TEST(AudioProbe, AnythingElseIsRefusedWithAReason) {
    const std::vector<std::uint8_t> inputs[] = {{}, {'R', 'I', 'F', 'F'}, {'I', 'D', '3'}, {'h', 'e', 'l', 'l', 'o'}};
    for (const auto& bytes : inputs) {
        std::string error;
        EXPECT_FALSE(ProbeAudio(bytes, error).has_value());
        EXPECT_FALSE(error.empty());
    }
}

// Every cut of a real file is probed without reading past its end (the sanitizers watch).
TEST(AudioProbe, EveryTruncationIsSafe) {
    for (const char* file : {"beep.wav", "tone.ogg", "tone.mp3", "plain.mp3"}) {
        SCOPED_TRACE(file);
        auto whole = test::ReadFixture(file);
        for (size_t n = 0; n < whole.size(); ++n) {
            // A copy of exactly n bytes makes a read past the cut leave the allocation, where a
            // sanitizer can see it. A view into the whole file would hide it.
            std::vector<std::uint8_t> cut(whole.begin(), whole.begin() + static_cast<long>(n));
            std::string error;
            if (auto info = ProbeAudio(cut, error)) {
                EXPECT_GE(info->samples, 0);
            }
        }
    }
}

}  // namespace
}  // namespace engine
