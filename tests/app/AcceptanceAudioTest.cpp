// The sound manager's switches, volumes, looping sounds and fade-in, as the
// screens and mini-games rely on them.
#include <string>

#include <gtest/gtest.h>

#include "AppTestAssets.h"
#include "app/utils/AudioManager.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/store/SettingsStore.h"
#include "engine/testing/Harness.h"

using engine::testing::Harness;

namespace {

// Seconds; the looping test times its steps from it.
constexpr double kWordLength = 0.5;
const char* kWord = "Sounds/Game/Word/ba1";

class AcceptanceAudioTest : public ::testing::Test {
protected:
    Harness h;
    // Must stay declared after h: members are initialised in declaration order, and the folder
    // comes from the harness's store.
    apptest::FixtureAssets assets{h.store().folder() / "assets"};

    void SetUp() override {
        assets.WriteWav("Sounds/click", 0.1);
        assets.WriteWav("Sounds/tunewell-sunny", 30);
        assets.WriteWav(kWord, kWordLength);
        assets.WriteWav("Sounds/Game/Effect/T03_dog", 2);
        // Clears what the backend has recorded, so that a test can count starts from zero.
        backend().Reset();
    }

    // Dereferenced without a check, so it needs the backend to be active, as it is during a test
    // while the harness lives.
    static engine::NullAudioBackend& backend() { return *engine::NullAudioBackend::Active(); }
    static AudioManager& audio() { return *AudioManager::Instance(); }
    static engine::AudioSource& music() { return *audio().MusicSource(0); }
};

TEST_F(AcceptanceAudioTest, MusicSwitchedOffInTheStoreOnlyRecordsTheTrackUntilSwitchedOn) {
    engine::SettingsStore::Current()->SetInt("pp_music", 0);
    EXPECT_FALSE(audio().IsMusicEnable());
    audio().SetMusicVol(0.4f);
    audio().PlayMusic(0, true);
    // The track is remembered although nothing plays, which is what lets the later switch start
    // it.
    EXPECT_EQ(audio().CurrentMusicIndex(), 0);
    EXPECT_FALSE(music().isPlaying());
    h.Advance(1);
    EXPECT_FALSE(music().isPlaying());

    audio().SetMusicEnable(true);
    EXPECT_TRUE(music().isPlaying());
    // Exactly the set volume straight after switching on, with no time advanced: the deferred
    // start does not fade in.
    EXPECT_EQ(music().volume(), 0.4f);
    // The flag in the store is the screens' to write; switching does not store it.
    EXPECT_EQ(engine::SettingsStore::Current()->GetInt("pp_music", -1), 0);
}

TEST_F(AcceptanceAudioTest, FadeInRisesToTheMusicVolumeAndStopsThere) {
    audio().SetMusicVol(0.4f);
    audio().PlayMusic(0, true);
    ASSERT_TRUE(music().isPlaying());
    EXPECT_EQ(music().volume(), 0.0f);
    h.Advance(0.25);  // 0.8 a second
    // 0.25 s at 0.8 a second is 0.2; the tolerance allows for the rise going in frame steps.
    EXPECT_NEAR(music().volume(), 0.2f, 0.03f);
    h.Advance(0.35);
    // The rise needs 0.4 / 0.8 = 0.5 s and 0.6 s have passed, so the volume must sit exactly on
    // its target.
    EXPECT_EQ(music().volume(), 0.4f);
    h.Advance(1);
    EXPECT_EQ(music().volume(), 0.4f);
}

TEST_F(AcceptanceAudioTest, SoundVolumeWithoutANameIsForEffectsAndLaterSoundsWithANameForThatSound) {
    audio().SetSoundVol(0.3f);
    EXPECT_FLOAT_EQ(audio().GetSoundVol(), 0.3f);
    audio().PlaySound(Define::Sound::Click, -1);
    ASSERT_EQ(backend().starts().size(), 1u);
    // An effect has no named source to ask, so its volume is read from the start the backend
    // recorded.
    EXPECT_FLOAT_EQ(backend().starts()[0].volume, 0.3f);

    ASSERT_TRUE(audio().PlaySound(kWord));
    engine::AudioSource* word = audio().NamedSource(kWord);
    ASSERT_NE(word, nullptr);
    // The named sound was given no volume of its own, so it starts with the general one.
    EXPECT_FLOAT_EQ(word->volume(), 0.3f);

    audio().SetSoundVol(0.7f, kWord);
    EXPECT_FLOAT_EQ(word->volume(), 0.7f);
    EXPECT_FLOAT_EQ(audio().GetSoundVol(), 0.3f) << "a named volume leaves the general one";
    audio().SetSoundVol(0.1f, "Sounds/not_registered");  // no source: nothing
    EXPECT_FLOAT_EQ(audio().GetSoundVol(), 0.3f);
}

TEST_F(AcceptanceAudioTest, ALoopingSoundCallsBackAfterItsFirstPassAndGoesOn) {
    int ends = 0;
    ASSERT_TRUE(audio().PlaySound(kWord, [&] { ++ends; }, true));
    // Stops at 0.45 s, just short of the first pass; the next step, to 0.55 s, crosses its end.
    h.Advance(kWordLength - 0.05);
    EXPECT_EQ(ends, 0);
    h.Advance(0.1);
    EXPECT_EQ(ends, 1);
    // Another 1.5 s brings the total to 2.05 s, past three more ends of the 0.5 s clip.
    h.Advance(kWordLength * 3);
    EXPECT_EQ(ends, 1) << "once, not once a pass";
    EXPECT_TRUE(audio().NamedSource(kWord)->isPlaying());
    audio().StopSound(kWord);
    EXPECT_FALSE(audio().NamedSource(kWord)->isPlaying());
}

TEST_F(AcceptanceAudioTest, AMissingSoundsCallbackMayStopAnotherSoundUnderTheLock) {
    // Looping, with an end callback that stays pending because the test never advances time; the
    // last check relies on that.
    ASSERT_TRUE(audio().PlaySound("Sounds/Game/Effect/T03_dog", [] {}, true));
    bool called = false;
    // No file was written for this name, so PlaySound returns false and runs the callback before
    // returning. The callback calls back into the manager while that call is still in progress.
    EXPECT_FALSE(audio().PlaySound("Sounds/Game/Effect/none", [&] {
        called = true;
        audio().StopAllSound();
    }));
    EXPECT_TRUE(called);
    EXPECT_FALSE(audio().NamedSource("Sounds/Game/Effect/T03_dog")->isPlaying());
    // Stopping the looping sound must also drop its waiting callback, not just silence it.
    EXPECT_EQ(audio().PendingEndCallbackCount(), 0u);
}

}  // namespace
