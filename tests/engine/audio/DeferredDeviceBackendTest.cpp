/*
 * Checks a backend that takes sounds before its device is there and hands them over in Adopt.
 * Until then it keeps time for the voices itself, so that at adoption it knows which are over,
 * which were stopped and which are still due. Voice ids given out early must go on working
 * afterwards, whether a device came or Adopt was given null.
 */
#include "engine/audio/DeferredDeviceBackend.h"

#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/testing/Harness.h"
#include "tests/engine/audio/SoundBytes.h"

namespace engine {
namespace {

using testing::Harness;

// The device is a null backend of its own, whose record shows what reached it.
class DeferredDeviceBackendTest : public ::testing::Test {
protected:
    void SetUp() override {
        beep_ = AudioClip::FromBytes(test::ReadFixture("beep.wav"), "beep");  // 0.25 s
        tone_ = AudioClip::FromBytes(test::ReadFixture("tone.ogg"), "tone");  // 0.6 s
        ASSERT_TRUE(beep_ && tone_);
    }
    NullAudioBackend* Open() {
        auto device = std::make_unique<NullAudioBackend>();
        // The pointer is taken before the move, which leaves the unique_ptr empty; the deferred
        // backend owns the device from then on.
        NullAudioBackend* raw = device.get();
        deferred_.Adopt(std::move(device));
        return raw;
    }

    Harness h_;
    DeferredDeviceBackend deferred_;
    std::shared_ptr<AudioClip> beep_, tone_;
};

TEST_F(DeferredDeviceBackendTest, SoundsStillDueStartOnTheDeviceAndOthersAreMissed) {
    VoiceId missed = deferred_.Play(beep_, 1, false);
    VoiceId stopped = deferred_.Play(tone_, 1, false);
    VoiceId kept = deferred_.Play(tone_, 0.5f, false);
    VoiceId loop = deferred_.Play(beep_, 1, true);
    deferred_.Stop(stopped);
    deferred_.SetVolume(kept, 0.25f);
    // After 0.3 s the 0.25 s beep is over, while the 0.6 s tone and the loop are still due.
    h_.Advance(0.3);
    EXPECT_FALSE(deferred_.IsPlaying(missed));
    EXPECT_TRUE(deferred_.IsPlaying(kept));

    NullAudioBackend* device = Open();
    ASSERT_EQ(device->starts().size(), 2u);
    std::vector<std::pair<std::string, float>> started;
    for (auto& s : device->starts()) started.emplace_back(s.clip, s.volume);
    EXPECT_EQ(started, (std::vector<std::pair<std::string, float>>{{"tone", 0.25f}, {"beep", 1}}))
        << "in the order asked, with the volume set since";
    // The ids handed out before reach the restarted voices.
    EXPECT_TRUE(deferred_.IsPlaying(kept));
    deferred_.Stop(loop);
    EXPECT_FALSE(deferred_.IsPlaying(loop));
    // Long enough for the tone to end even if the device began it again from the start.
    h_.Advance(0.7);
    EXPECT_FALSE(deferred_.IsPlaying(kept));

    VoiceId later = deferred_.Play(beep_, 1, false);
    EXPECT_TRUE(deferred_.IsPlaying(later));
    EXPECT_EQ(device->starts().size(), 3u);
}

TEST_F(DeferredDeviceBackendTest, WithoutADeviceSoundsKeepTheirTiming) {
    VoiceId voice = deferred_.Play(tone_, 1, false);
    deferred_.Adopt(nullptr);
    // Adopting null still counts as adopted: the question of a device is settled, and the answer
    // is none.
    EXPECT_TRUE(deferred_.adopted());
    EXPECT_EQ(deferred_.device(), nullptr);
    EXPECT_TRUE(deferred_.IsPlaying(voice));
    h_.Advance(0.7);
    EXPECT_FALSE(deferred_.IsPlaying(voice));
    // New sounds are accepted and timed without a device too.
    EXPECT_TRUE(deferred_.IsPlaying(deferred_.Play(beep_, 1, false)));
}

}  // namespace
}  // namespace engine
