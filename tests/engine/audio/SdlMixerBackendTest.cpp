#include "engine/audio/SdlMixerBackend.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/testing/Harness.h"
#include "tests/engine/audio/SoundBytes.h"

namespace engine {
namespace {

using testing::Harness;

// The real mixer on SDL's dummy driver: it decodes and mixes in real time
// with no sound card.
class SdlMixerBackendTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        auto backend = SdlMixerBackend::Open(4);
        ASSERT_NE(backend, nullptr);
        mixer_ = backend.get();
        AudioBackend::Install(std::move(backend));
    }
    void TearDown() override {
        AudioBackend::Install(nullptr);
        unsetenv("SDL_AUDIODRIVER");
    }

    static std::shared_ptr<AudioClip> Fixture(const char* name) {
        return AudioClip::FromBytes(test::ReadFixture(name), name);
    }

    Harness h_;
    SdlMixerBackend* mixer_ = nullptr;
};

// The clip's length comes from headers; the decoder must agree with it, to within
// one MPEG frame for MP3s (whose decoder may keep or drop the last partial frame).
TEST_F(SdlMixerBackendTest, DecodedLengthsMatchTheClipLengths) {
    const std::pair<const char*, double> cases[] = {
        {"beep.wav", 0.001}, {"tone.ogg", 0.001}, {"tone.mp3", 576.0 / 16000}, {"plain.mp3", 1152.0 / 44100}};
    for (const auto& [file, tolerance] : cases) {
        SCOPED_TRACE(file);
        auto clip = Fixture(file);
        ASSERT_NE(clip, nullptr);
        EXPECT_NEAR(mixer_->DecodedLength(clip), clip->length(), tolerance);
    }
}

TEST_F(SdlMixerBackendTest, VoicesPlayEndAndStop) {
    auto beep = Fixture("beep.wav");
    VoiceId once = mixer_->Play(beep, 0.5f, false);
    VoiceId looping = mixer_->Play(beep, 1, true);
    ASSERT_NE(once, 0u);
    ASSERT_NE(looping, 0u);
    EXPECT_TRUE(mixer_->IsPlaying(once));
    // The device plays in real time; a quarter second clip ends well inside the deadline.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (mixer_->IsPlaying(once) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_FALSE(mixer_->IsPlaying(once));
    EXPECT_TRUE(mixer_->IsPlaying(looping));
    mixer_->Stop(looping);
    EXPECT_FALSE(mixer_->IsPlaying(looping));
}

TEST_F(SdlMixerBackendTest, BusyChannelsRefuseMoreVoicesAndStaleIdsReachNothing) {
    auto beep = Fixture("beep.wav");
    std::vector<VoiceId> voices;
    for (int i = 0; i < mixer_->channelCount(); ++i) voices.push_back(mixer_->Play(beep, 1, true));
    EXPECT_EQ(mixer_->Play(beep, 1, true), 0u);
    EXPECT_EQ(h_.CountLogged(LogType::Warning, "channels busy"), 1);
    mixer_->Stop(voices[0]);
    VoiceId reused = mixer_->Play(beep, 1, true);  // takes the freed channel
    ASSERT_NE(reused, 0u);
    mixer_->Stop(voices[0]);  // the old id no longer owns that channel
    EXPECT_TRUE(mixer_->IsPlaying(reused));
    mixer_->StopAll();
    for (VoiceId v : voices) EXPECT_FALSE(mixer_->IsPlaying(v));
}

TEST_F(SdlMixerBackendTest, SourcesPlayThroughTheMixer) {
    auto* source = GameObject::Create("Audio")->AddComponent<AudioSource>();
    source->SetClip(Fixture("tone.ogg"));
    source->SetLoop(true);
    source->Play();
    source->PlayOneShot(Fixture("tone.mp3"));
    EXPECT_TRUE(source->isPlaying());
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(SdlMixerBackendTest, AClipTheDecoderRejectsIsNotLoaded) {
    // Headers that probe as Ogg Vorbis, with no codec setup behind them.
    test::Bytes id;
    id.U8(1).Tag("vorbis").U32(0).U8(1).U32(22050).Zeros(13);
    test::Bytes file;
    file.Add(test::OggPage(3, 0, 2, id)).Add(test::OggPage(3, 22050, 4, test::Bytes{}.Zeros(100)));
    std::string error;
    ASSERT_TRUE(ProbeAudio(file.v, error).has_value());
    EXPECT_EQ(AudioClip::FromBytes(file.v, "hollow"), nullptr);
    EXPECT_EQ(h_.CountLogged(LogType::Warning, "cannot decode 'hollow'"), 1);
}

TEST_F(SdlMixerBackendTest, OnlyOneDeviceOpensAtATime) {
    EXPECT_EQ(SdlMixerBackend::Open(), nullptr);
    EXPECT_EQ(h_.CountLogged(LogType::Error, "open already"), 1);
}

}  // namespace
}  // namespace engine
