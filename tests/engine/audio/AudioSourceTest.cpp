/*
 * Drives AudioSource through playing, looping, one-shots, volume, clip changes, deactivation and
 * cloning, and checks it against the null backend's own record. The source says whether anything
 * of its own still sounds, while the backend shows how many voices are playing, what was started
 * and at which volume. Sound moves on only as the harness advances game time, so the ends of the
 * 0.25 s beep and the 0.6 s tone can be checked to within a frame. A last test shows that the
 * record does not carry over between harnesses.
 */
#include "engine/audio/AudioSource.h"

#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/GameObject.h"
#include "engine/testing/Harness.h"
#include "tests/engine/audio/SoundBytes.h"

namespace engine {
namespace {

using testing::Harness;

// Headless sources on the null backend, which plays in game time.
class AudioSourceTest : public ::testing::Test {
protected:
    void SetUp() override {
        null_ = NullAudioBackend::Active();
        ASSERT_NE(null_, nullptr);
        beep_ = AudioClip::FromBytes(test::ReadFixture("beep.wav"), "beep");  // 0.25 s
        tone_ = AudioClip::FromBytes(test::ReadFixture("tone.ogg"), "tone");  // 0.6 s
        ASSERT_TRUE(beep_ && tone_);
        object_ = GameObject::Create("Audio");
        source_ = object_->AddComponent<AudioSource>();
        source_->SetClip(beep_);
    }

    // Declared first, so the engine is running before SetUp asks for the active backend, and is
    // taken down only after the clips below are released.
    Harness h_;
    NullAudioBackend* null_ = nullptr;
    std::shared_ptr<AudioClip> beep_, tone_;
    GameObject* object_ = nullptr;
    AudioSource* source_ = nullptr;
};

// A routine that waits the clip's length sees the clip end in the same frame.
struct EndWatcher : Component {
    AudioSource* source = nullptr;
    // Stays -1 until the wait is over, so a final 0 proves both that the routine resumed and that
    // the clip had ended by then.
    int framesLate = -1;
    Routine Watch(double seconds) {
        co_await Seconds{seconds};
        framesLate = 0;
        while (source->isPlaying()) {
            ++framesLate;
            co_await NextFrame{};
        }
    }
};

TEST_F(AudioSourceTest, PlayLastsTheClipsLengthOfGameTime) {
    source_->Play();
    EXPECT_TRUE(source_->isPlaying());
    auto* watcher = object_->AddComponent<EndWatcher>();
    watcher->source = source_;
    watcher->StartRoutine(watcher->Watch(beep_->length()));
    h_.Advance(0.2);
    EXPECT_TRUE(source_->isPlaying());
    h_.RunUntil([&] { return !source_->isPlaying(); }, 1);
    EXPECT_GE(Time::timeAsDouble(), 0.25);
    // The harness clock starts at 0 and Play came first, so the absolute time is also the time
    // played.
    EXPECT_LE(Time::timeAsDouble(), 0.25 + Harness::kFrame + 1e-9);  // summed frame steps may land just short
    EXPECT_EQ(watcher->framesLate, 0);
}

TEST_F(AudioSourceTest, PlayRestartsAndLoopGoesOnUntilStopped) {
    source_->Play();
    h_.Advance(0.2);
    source_->Play();  // from the start again: ends 0.25 s after this
    double restart = Time::timeAsDouble();
    // This reaches about 0.4 s, past the 0.25 s where the first play would have ended but short of
    // the restarted one's end at about 0.45 s.
    h_.Advance(0.2);
    EXPECT_TRUE(source_->isPlaying());
    h_.RunUntil([&] { return !source_->isPlaying(); }, 1);
    EXPECT_NEAR(Time::timeAsDouble() - restart, 0.25, Harness::kFrame);
    EXPECT_EQ(null_->playingCount(), 0);

    source_->SetLoop(true);
    source_->Play();
    // Twelve times the clip's length, so only looping can keep it sounding.
    h_.Advance(3);
    EXPECT_TRUE(source_->isPlaying());
    source_->Stop();
    EXPECT_FALSE(source_->isPlaying());
    EXPECT_EQ(null_->playingCount(), 0);
}

TEST_F(AudioSourceTest, OneShotsOverlapOnTheSameSource) {
    source_->SetVolume(0.5f);
    source_->PlayOneShot(tone_);
    source_->PlayOneShot(beep_, 0.5f);
    source_->Play();
    // Starts are recorded in the order of the calls. A one-shot's volume is the source's times its
    // own scale: 0.5 * 1 for the tone and 0.5 * 0.5 = 0.25 for the beep.
    ASSERT_EQ(null_->starts().size(), 3u);
    EXPECT_FLOAT_EQ(null_->starts()[0].volume, 0.5f);
    EXPECT_FLOAT_EQ(null_->starts()[1].volume, 0.25f);
    EXPECT_EQ(null_->playingCount(), 3);
    h_.Advance(0.3);  // the beeps are over, the tone still sounds
    EXPECT_EQ(null_->playingCount(), 1);
    // A source counts as playing while a one-shot sounds, even after its main play has ended.
    EXPECT_TRUE(source_->isPlaying());
    h_.RunUntil([&] { return !source_->isPlaying(); }, 1);
    EXPECT_GE(Time::timeAsDouble(), 0.6);

    source_->PlayOneShot(tone_);
    source_->Play();
    source_->Stop();  // ends the one-shots too
    EXPECT_FALSE(source_->isPlaying());
    EXPECT_EQ(null_->playingCount(), 0);
}

TEST_F(AudioSourceTest, VolumeIsClampedAndReachesWhatIsSounding) {
    source_->Play();
    source_->PlayOneShot(tone_, 0.5f);
    source_->SetVolume(0.4f);
    EXPECT_FLOAT_EQ(source_->volume(), 0.4f);
    ASSERT_EQ(null_->starts().size(), 2u);
    // A change of volume keeps each voice's own scale: the main play goes to 0.4 and the one-shot
    // to 0.4 * 0.5 = 0.2.
    EXPECT_FLOAT_EQ(null_->VolumeOf(null_->starts()[0].voice), 0.4f);
    EXPECT_FLOAT_EQ(null_->VolumeOf(null_->starts()[1].voice), 0.2f);
    source_->SetVolume(7);
    EXPECT_FLOAT_EQ(source_->volume(), 1);
    source_->SetVolume(-1);
    EXPECT_FLOAT_EQ(source_->volume(), 0);
}

TEST_F(AudioSourceTest, AnotherClipStopsTheOldPlay) {
    source_->Play();
    source_->SetClip(beep_);  // the same clip changes nothing
    EXPECT_TRUE(source_->isPlaying());
    source_->SetClip(tone_);
    // The new clip is not started by itself; that takes another Play.
    EXPECT_FALSE(source_->isPlaying());
    source_->SetClip(nullptr);
    source_->Play();  // nothing to play
    EXPECT_FALSE(source_->isPlaying());
}

TEST_F(AudioSourceTest, InactiveSourcesAreSilentAndDeactivationStopsSound) {
    source_->SetLoop(true);
    source_->Play();
    source_->PlayOneShot(tone_);
    // The loop would never end by itself, so a count of 0 shows that deactivation stopped it.
    object_->SetActive(false);
    EXPECT_FALSE(source_->isPlaying());
    EXPECT_EQ(null_->playingCount(), 0);
    source_->Play();
    source_->PlayOneShot(tone_);
    EXPECT_EQ(null_->playingCount(), 0);
    // One warning for the refused Play and one for the refused PlayOneShot.
    EXPECT_EQ(h_.CountLogged(LogType::Warning, "cannot play"), 2);

    object_->SetActive(true);
    source_->SetEnabled(false);
    source_->Play();
    EXPECT_EQ(null_->playingCount(), 0);
    source_->SetEnabled(true);
    source_->Play();
    EXPECT_EQ(null_->playingCount(), 1);
    // Both object_ and source_ dangle from here on, so only the backend is asked.
    GameObject::DestroyImmediate(object_);
    EXPECT_EQ(null_->playingCount(), 0);
}

TEST_F(AudioSourceTest, AClipWithoutAudioNeverSounds) {
    // An empty data chunk is still a valid WAV with 0 samples, so the clip loads, unlike a file
    // with no data chunk at all.
    auto silent = AudioClip::FromBytes(
        test::Wave({test::Chunk("fmt ", test::FmtBody(1, 1, 8000, 16, 2)), test::Chunk("data", test::Bytes{})}),
        "silent");
    ASSERT_NE(silent, nullptr);
    EXPECT_EQ(silent->length(), 0);
    source_->SetClip(silent);
    // Looping is the harder case, since a loop of length 0 would never reach an end.
    source_->SetLoop(true);
    source_->Play();
    EXPECT_FALSE(source_->isPlaying());
}

TEST_F(AudioSourceTest, ClonesCopySettingsButNotSound) {
    source_->SetVolume(0.3f);
    source_->SetLoop(true);
    source_->Play();
    GameObject* copy = GameObject::Instantiate(object_);
    auto* clone = copy->GetComponent<AudioSource>();
    ASSERT_NE(clone, nullptr);
    // The pointers are equal, so the clone shares the clip and does not copy its data.
    EXPECT_EQ(clone->clip(), beep_);
    EXPECT_TRUE(clone->loop());
    EXPECT_FLOAT_EQ(clone->volume(), 0.3f);
    EXPECT_FALSE(clone->isPlaying());
    clone->Stop();  // stops its own sound only
    EXPECT_TRUE(source_->isPlaying());
}

TEST(NullAudioBackend, EachEngineRunStartsWithACleanRecord) {
    {
        Harness h;
        auto clip = AudioClip::FromBytes(test::ReadFixture("beep.wav"), "beep");
        auto* source = GameObject::Create("Keep")->AddComponent<AudioSource>();
        source->SetClip(clip);
        source->SetLoop(true);
        // The loop is left playing when the harness goes, so a voice or a record that survived
        // would show up in the next run.
        source->Play();
        ASSERT_EQ(NullAudioBackend::Active()->starts().size(), 1u);
    }
    Harness h;
    EXPECT_TRUE(NullAudioBackend::Active()->starts().empty());
    EXPECT_EQ(NullAudioBackend::Active()->playingCount(), 0);
}

}  // namespace
}  // namespace engine
