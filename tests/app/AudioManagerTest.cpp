/*
 * Exercises AudioManager against a silent backend, generated WAV files and a scripted HTTP client,
 * so that starts, volumes and requests can be read back exactly. Sounds come in two kinds: effects
 * picked by index, which overlap and may lower the music while they last, and named sounds, which
 * keep one source per name and can call back at their end. Named sounds are played from the assets
 * or preloaded from a saved file or the network. Time moves only through the harness, so the
 * checks sit just before and just after the moment something is due.
 */
#include "app/utils/AudioManager.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "AppTestAssets.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/net/FakeHttpClient.h"
#include "engine/store/SettingsStore.h"
#include "engine/testing/Harness.h"

using engine::testing::Harness;

namespace {

// These lengths both generate the files and set the times at which the tests look, so the two
// cannot drift apart.
constexpr double kWinLength = 1.0;
constexpr double kSquirrelLength = 0.5;

// Each test gets its own asset folder inside the harness's store. `assets` takes its path from
// `h`, so it has to be declared after it, and it is destroyed first, which points the resource
// root back before the harness goes.
class AudioManagerTest : public ::testing::Test {
protected:
    Harness h;
    apptest::FixtureAssets assets{h.store().folder() / "assets"};
    std::shared_ptr<engine::FakeHttpClient> http = std::make_shared<engine::FakeHttpClient>();

    void SetUp() override {
        assets.WriteWav("Sounds/click", 0.1);
        assets.WriteWav("Sounds/Game/correct", 0.3);
        assets.WriteWav("Sounds/Game/incorrect", 0.3);
        assets.WriteWav("Sounds/Game/win", kWinLength);
        assets.WriteWav("Sounds/medal", 0.6);
        assets.WriteWav("Sounds/tunewell-sunny", 30);
        assets.WriteWav("Sounds/Game/Effect/T02_squirrel", kSquirrelLength);
        assets.WriteWav("Sounds/Game/Word/ba1", 0.8);
        engine::HttpClient::SetCurrent(http);
        // Empties the backend's record, so that a test counts only the starts it causes itself.
        backend().Reset();
    }
    void TearDown() override { engine::HttpClient::SetCurrent(nullptr); }

    static engine::NullAudioBackend& backend() { return *engine::NullAudioBackend::Active(); }
    static AudioManager& audio() { return *AudioManager::Instance(); }
    static engine::AudioSource& music() { return *audio().MusicSource(0); }
    // Matches the clip's own name, the last part of its path, and not the name the sound was
    // played under.
    int StartsOf(const std::string& clip) const {
        int n = 0;
        for (const auto& start : backend().starts()) n += start.clip == clip;
        return n;
    }
};

// The setting silences effects by not starting them, but a named sound still starts, at volume 0.
// Code that waits for its end thus gets the callback after the usual half second: not at 0.45, but
// by 0.55.
TEST_F(AudioManagerTest, EffectsSwitchedOffPlayNothingButNamedSoundsStillCallBack) {
    engine::SettingsStore::Current()->SetInt("pp_sound", 0);
    audio().PlaySound(Define::Sound::Click, -1);
    EXPECT_TRUE(backend().starts().empty());

    bool ended = false;
    EXPECT_TRUE(audio().PlaySound("Sounds/Game/Effect/T02_squirrel", [&] { ended = true; }));
    ASSERT_EQ(backend().starts().size(), 1u);
    EXPECT_EQ(backend().starts()[0].volume, 0.0f);
    h.Advance(kSquirrelLength - 0.05);
    EXPECT_FALSE(ended);
    h.Advance(0.1);
    EXPECT_TRUE(ended);
}

// The key can also hold a list of sounds as text. A value that is not a number must not be read as
// 0, which would switch the effects off.
TEST_F(AudioManagerTest, SoundListTextUnderTheEffectsKeyLeavesEffectsOn) {
    engine::SettingsStore::Current()->SetString("pp_sound", R"([{"name":"a","url":"a.mp3"}])");
    audio().PlaySound(Define::Sound::Right, -1);
    EXPECT_EQ(StartsOf("correct"), 1);
}

TEST_F(AudioManagerTest, EffectsOutsideTheTableAreIgnoredAndOverlapOtherwise) {
    for (int index : {-1, 5, 99}) audio().PlaySound(index, -1);
    EXPECT_TRUE(backend().starts().empty());
    audio().PlaySound(Define::Sound::Click, -1);
    audio().PlaySound(Define::Sound::Click, -1);
    // Playing an effect again adds a second voice; a named sound played again restarts its single
    // one.
    EXPECT_EQ(backend().playingCount(), 2);
}

// The source made by the first play is kept and reused. Two starts but one playing voice show that
// the second play cut off the first.
TEST_F(AudioManagerTest, NamedResourceSoundLoadsOnceAndRestarts) {
    EXPECT_TRUE(audio().PlaySound("Sounds/Game/Effect/T02_squirrel"));
    engine::AudioSource* first = audio().NamedSource("Sounds/Game/Effect/T02_squirrel");
    h.Step();
    EXPECT_TRUE(audio().PlaySound("Sounds/Game/Effect/T02_squirrel"));
    EXPECT_EQ(audio().NamedSource("Sounds/Game/Effect/T02_squirrel"), first);
    EXPECT_EQ(StartsOf("T02_squirrel"), 2);
    EXPECT_EQ(backend().playingCount(), 1);
}

// The callback runs inside the failing call, so a chain of sounds goes on even when one is
// missing. The caller must expect it before it has the result: "callback", then "played", then
// "false".
TEST_F(AudioManagerTest, MissingNamedSoundCallsBackBeforeReturningFalse) {
    std::vector<std::string> order;
    bool result = audio().PlaySound("Sounds/none", [&] {
        order.push_back("callback");
        // The lock is re-entrant: the callback may start the next sound at once.
        order.push_back(audio().PlaySound("Sounds/Game/Word/ba1") ? "played" : "missing");
    });
    order.push_back(result ? "true" : "false");
    EXPECT_EQ(order, (std::vector<std::string>{"callback", "played", "false"}));
}

TEST_F(AudioManagerTest, EffectDucksTheMusicAndFadesItBack) {
    audio().SetMusicVol(0.4f);
    audio().PlayMusic(0, false);
    ASSERT_TRUE(music().isPlaying());
    // The second argument is the volume the music drops to while the effect lasts, here 0 for one
    // second.
    audio().PlaySound(Define::Sound::End, 0);
    EXPECT_EQ(music().volume(), 0.0f);
    h.Advance(kWinLength - 0.02);
    EXPECT_EQ(music().volume(), 0.0f);
    h.Advance(0.04);
    EXPECT_GT(music().volume(), 0.0f);
    // The fade back to 0.4 takes about half a second: still below it at 1.42 s, and there by 1.57
    // s.
    h.Advance(0.4);
    EXPECT_LT(music().volume(), 0.4f);
    h.Advance(0.15);
    EXPECT_EQ(music().volume(), 0.4f);
    h.Advance(1);
    EXPECT_EQ(music().volume(), 0.4f);
}

TEST_F(AudioManagerTest, OverlappingDucksRestoreOnlyAfterTheLastEffect) {
    audio().SetMusicVol(0.4f);
    audio().PlayMusic(0, false);
    audio().PlaySound(Define::Sound::End, 0);
    h.Advance(0.8);
    audio().PlaySound(Define::Sound::Medal, 0.1f);  // ends 1.4 s in, after the first
    h.Advance(0.5);
    EXPECT_EQ(music().volume(), 0.1f);
    h.Advance(0.2);
    EXPECT_GT(music().volume(), 0.1f);
    h.Advance(1);
    EXPECT_EQ(music().volume(), 0.4f);
}

TEST_F(AudioManagerTest, MusicChosenWhileOffStartsAtTheMusicVolumeWhenSwitchedOn) {
    audio().SetMusicVol(0.4f);
    audio().PlayMusic(0, false);
    audio().StopAllMusic(true);  // fades the track down to 0
    // The fade has left the source at volume 0, so switching the music on later must set its
    // volume again or the track would play unheard.
    h.Advance(1);
    audio().SetMusicEnable(false);
    audio().PlayMusic(0, true);
    // The choice is remembered while the music is off; nothing plays until it is switched on.
    EXPECT_EQ(audio().CurrentMusicIndex(), 0);
    EXPECT_FALSE(music().isPlaying());
    audio().SetMusicEnable(true);
    EXPECT_TRUE(music().isPlaying());
    EXPECT_EQ(music().volume(), 0.4f);
}

TEST_F(AudioManagerTest, StopAllMusicFadesOutThenStops) {
    audio().SetMusicVol(0.4f);
    audio().PlayMusic(0, false);
    audio().StopAllMusic(true);
    // The index is cleared at once, although the track stays audible for the half second of the
    // fade.
    EXPECT_EQ(audio().CurrentMusicIndex(), -1);
    h.Advance(0.4);
    EXPECT_TRUE(music().isPlaying());
    EXPECT_GT(music().volume(), 0.0f);
    h.Advance(0.15);
    EXPECT_EQ(music().volume(), 0.0f);
    EXPECT_FALSE(music().isPlaying());
}

TEST_F(AudioManagerTest, MusicStartedDuringAFadeOutKeepsPlaying) {
    audio().SetMusicVol(0.4f);
    audio().PlayMusic(0, false);
    audio().StopAllMusic(true);
    h.Advance(0.2);
    // Starts the same track 0.2 s into its fade. The fade has to be dropped, or it would reach its
    // end 0.3 s later and stop the music that was just asked for.
    audio().PlayMusic(0, true);
    h.Advance(1);
    EXPECT_TRUE(music().isPlaying());
    EXPECT_EQ(music().volume(), 0.4f);
}

// Volume 0 stops the track but does not forget it, so raising the volume starts it again with no
// new PlayMusic.
TEST_F(AudioManagerTest, MusicVolumeZeroStopsAndAboveZeroRestarts) {
    audio().PlayMusic(0, false);
    audio().PlayMusic(0, true);  // the current track: nothing
    EXPECT_EQ(StartsOf("tunewell-sunny"), 1);
    audio().SetMusicVol(0);
    EXPECT_FALSE(music().isPlaying());
    audio().SetMusicVol(0.4f);
    EXPECT_TRUE(music().isPlaying());
    EXPECT_EQ(music().volume(), 0.4f);
    audio().SetMusicEnable(false);
    EXPECT_FALSE(music().isPlaying());
}

TEST_F(AudioManagerTest, StopSoundKeepsTheEndCallbackAndStopAllSoundCancelsEveryOne) {
    int ends = 0;
    audio().PlaySound("Sounds/Game/Effect/T02_squirrel", [&] { ++ends; });
    // Stopping one sound only silences it: its callback still comes when the sound would have
    // ended, so waiting code is not left hanging.
    audio().StopSound("Sounds/Game/Effect/T02_squirrel");
    EXPECT_EQ(backend().playingCount(), 0);
    h.Advance(kSquirrelLength + 0.05);
    EXPECT_EQ(ends, 1);

    // A stopped sound's callback, and one replaced by a later play of the same
    // name, are still reached by StopAllSound.
    audio().PlaySound("Sounds/Game/Effect/T02_squirrel", [&] { ++ends; });
    audio().StopSound("Sounds/Game/Effect/T02_squirrel");
    audio().PlaySound("Sounds/Game/Word/ba1", [&] { ++ends; });
    h.Step();
    audio().PlaySound("Sounds/Game/Word/ba1", [&] { ++ends; });
    // One for the stopped squirrel sound and two for the word: the play that was replaced and the
    // one that replaced it.
    EXPECT_EQ(audio().PendingEndCallbackCount(), 3u);
    audio().StopAllSound();
    EXPECT_EQ(audio().PendingEndCallbackCount(), 0u);
    h.Advance(2);
    // Still the one from the first half; the three pending callbacks were cancelled, not called
    // early.
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(backend().playingCount(), 0);
}

// The second play restarts the source 0.2 s into a sound of 0.8 s, which leaves the first play
// without an end of its own, yet its callback must not be lost.
TEST_F(AudioManagerTest, TwoPlaysOfOneNameBothCallBack) {
    int ends = 0;
    audio().PlaySound("Sounds/Game/Word/ba1", [&] { ++ends; });
    h.Advance(0.2);
    audio().PlaySound("Sounds/Game/Word/ba1", [&] { ++ends; });
    h.Advance(2);
    EXPECT_EQ(ends, 2);
}

TEST_F(AudioManagerTest, PreloadReadsTheSavedFileFirst) {
    apptest::WriteFile(Define::SOUND_PATH() + "saved_ba1.wav", apptest::WavBytes(0.25));
    audio().AddSoundURL("ba1", "saved_ba1.wav");
    // The first address registered for a name is kept. The clip length of 0.25 s and the empty
    // request list show that the saved file was used and this second address was not.
    audio().AddSoundURL("ba1", "other.wav");
    std::vector<bool> reports;
    audio().PreloadSound("ba1", [&](bool loaded) { reports.push_back(loaded); });
    h.RunUntil([&] { return !reports.empty(); });
    EXPECT_EQ(reports, std::vector<bool>{true});
    EXPECT_TRUE(http->Requests().empty());
    ASSERT_NE(audio().NamedSource("ba1"), nullptr);
    EXPECT_NEAR(audio().NamedSource("ba1")->clip()->length(), 0.25, 1e-9);
}

// Registered addresses may be percent-encoded while the file on disk carries the plain name.
// Looking for the encoded name would miss the file and send a needless request.
TEST_F(AudioManagerTest, ASavedFileIsFoundUnderItsDecodedName) {
    apptest::WriteFile(Define::SOUND_PATH() + "字 音.wav", apptest::WavBytes(0.25));
    audio().AddSoundURL("zi4", "%E5%AD%97%20%E9%9F%B3.wav");
    std::vector<bool> reports;
    audio().PreloadSound("zi4", [&](bool loaded) { reports.push_back(loaded); });
    h.RunUntil([&] { return !reports.empty(); });
    EXPECT_EQ(reports, std::vector<bool>{true});
    EXPECT_TRUE(http->Requests().empty());
}

TEST_F(AudioManagerTest, ASavedFileThatIsNotAudioIsAWarningAndRemovedSoItIsFetchedAgain) {
    const std::string saved = Define::SOUND_PATH() + "ba1.mp3";
    apptest::WriteFile(saved, "<html>502 Bad Gateway</html>");
    // No server answers here, so the preload cannot succeed by way of a download and must report
    // false.
    http->SetDefault(engine::FakeHttpClient::Reply::NoReply());
    audio().AddSoundURL("ba1", "ba1.mp3");
    std::vector<bool> reports;
    audio().PreloadSound("ba1", [&](bool loaded) { reports.push_back(loaded); });
    h.RunUntil([&] { return !reports.empty(); });
    EXPECT_EQ(reports, std::vector<bool>{false}) << "the caller falls back to the packed copy";
    EXPECT_EQ(h.CountLogged(engine::LogType::Error), 0) << "an error would end a running mini-game";
    EXPECT_EQ(h.CountLogged(engine::LogType::Warning, "cannot be decoded"), 1);
    // Left in place, the bad file would be found first by each later preload and keep the sound
    // from being fetched.
    EXPECT_FALSE(std::filesystem::exists(saved));
}

// All three tries go to the same address, and the caller hears once, after the last has failed. No
// source is registered for the name.
TEST_F(AudioManagerTest, PreloadOfAMissingFileTriesTheFileServerThreeTimes) {
    http->SetDefault(engine::FakeHttpClient::Reply::NoReply());
    audio().AddSoundURL("gone", "gone.mp3");
    std::vector<bool> reports;
    audio().PreloadSound("gone", [&](bool loaded) { reports.push_back(loaded); });
    h.RunUntil([&] { return !reports.empty(); });
    EXPECT_EQ(reports, std::vector<bool>{false});
    auto requests = http->Requests();
    ASSERT_EQ(requests.size(), 3u);
    for (const auto& request : requests) EXPECT_EQ(request.url, Define::FILE_URL() + "gone.mp3");
    EXPECT_EQ(audio().NamedSource("gone"), nullptr);
}

// The address answers 503 on its three tries, and the fourth request goes to the file server with
// the whole address appended to its base. That one gets the default reply, a valid WAV, so the
// caller sees only success.
TEST_F(AudioManagerTest, PreloadOfAnAbsoluteAddressFallsBackToTheFileServer) {
    const std::string address = "https://cdn.example.org/s/da4.wav";
    http->On(address, engine::FakeHttpClient::Reply::Status(503));
    http->SetDefault(engine::FakeHttpClient::Reply::Ok(apptest::WavBytes(0.4)));
    audio().AddSoundURL("da4", address);
    std::vector<bool> reports;
    audio().PreloadSound("da4", [&](bool loaded) { reports.push_back(loaded); });
    h.RunUntil([&] { return !reports.empty(); });
    EXPECT_EQ(reports, std::vector<bool>{true});
    auto requests = http->Requests();
    ASSERT_EQ(requests.size(), 4u);
    EXPECT_EQ(requests[3].url, Define::FILE_URL() + address);
}

// A run stopped while its sounds still load must not find them called back or registered afterwards.
TEST_F(AudioManagerTest, APreloadStillLoadingIsCancelledByClearPreloadSoundAndStopAllSound) {
    using Stop = void (AudioManager::*)();
    // Both ways to stop must do the same, so the loop calls each through a member pointer on a
    // fresh preload.
    for (Stop stop : {&AudioManager::ClearPreloadSound, &AudioManager::StopAllSound}) {
        http->SetDefault(engine::FakeHttpClient::Reply::Ok(apptest::WavBytes(0.4)).Held());
        audio().AddSoundURL("da4", "da4.wav");
        int reports = 0;
        audio().PreloadSound("da4", [&](bool) { ++reports; });
        h.Step();
        // Makes sure the request is really under way; otherwise the stop would have nothing to
        // cancel and the test would prove nothing.
        ASSERT_EQ(http->HeldCount(), 1u);
        (audio().*stop)();
        // The reply arrives after the stop, with good audio that would have been registered under
        // "da4".
        http->ReleaseHeld();
        h.Advance(1);
        EXPECT_EQ(reports, 0);
        EXPECT_EQ(audio().NamedSource("da4"), nullptr);
    }
}

// No frame is run: the report comes inside the call, so callers must be ready for it before
// PreloadSound returns.
TEST_F(AudioManagerTest, PreloadOfAnUnregisteredNameReportsFalseAtOnce) {
    std::vector<bool> reports;
    audio().PreloadSound("never", [&](bool loaded) { reports.push_back(loaded); });
    EXPECT_EQ(reports, std::vector<bool>{false});
}

// Preloading twice under one name succeeds both times, and with no second argument the path itself
// becomes the name. Clearing removes what was preloaded but keeps the source that a plain
// PlaySound made.
TEST_F(AudioManagerTest, ClearPreloadSoundForgetsOnlyPreloadedNames) {
    EXPECT_TRUE(audio().PlaySound("Sounds/Game/Effect/T02_squirrel"));
    EXPECT_TRUE(audio().PreloadResourceSound("Sounds/Game/Word/ba1", "ba1"));
    EXPECT_TRUE(audio().PreloadResourceSound("Sounds/Game/Word/ba1", "ba1"));
    EXPECT_TRUE(audio().PreloadResourceSound("Sounds/click"));
    EXPECT_FALSE(audio().PreloadResourceSound("Sounds/Game/Word/none", "none"));
    audio().ClearPreloadSound();
    EXPECT_EQ(audio().NamedSource("ba1"), nullptr);
    EXPECT_EQ(audio().NamedSource("Sounds/click"), nullptr);
    EXPECT_NE(audio().NamedSource("Sounds/Game/Effect/T02_squirrel"), nullptr);
    h.Step();
    // Emptying the record makes the last count cover only the play after the clearing, which shows
    // that the kept source still works.
    backend().Reset();
    EXPECT_TRUE(audio().PlaySound("Sounds/Game/Effect/T02_squirrel"));
    EXPECT_EQ(StartsOf("T02_squirrel"), 1);
}

// The sound lasts 0.5 s and the delay adds 0.25 s, so the callback is due at 0.75 s: not yet at
// 0.7, but done by 0.8.
TEST_F(AudioManagerTest, WaitForAudioSourceCallsBackAfterTheSoundAndTheDelay) {
    audio().PlaySound("Sounds/Game/Effect/T02_squirrel");
    bool done = false;
    audio().WaitForAudioSource(audio().NamedSource("Sounds/Game/Effect/T02_squirrel"), [&] { done = true; }, 0.25f);
    h.Advance(kSquirrelLength + 0.2);
    EXPECT_FALSE(done);
    h.Advance(0.1);
    EXPECT_TRUE(done);
}

}  // namespace

// Runs without the fixture, so the resource root stays on the app's own assets and the real files
// are checked, not generated ones.
TEST(AudioManagerAppSounds, EveryEffectAndTheMusicAreInTheAssets) {
    Harness h;
    AudioManager* audio = AudioManager::Instance();
    EXPECT_EQ(h.CountLogged(engine::LogType::Warning, "AudioManager"), 0);
    ASSERT_NE(audio->MusicSource(0), nullptr);
    EXPECT_GT(audio->MusicSource(0)->clip()->length(), 10.0);
}
