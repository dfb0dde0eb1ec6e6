/*
 * Drives the preload chain through its two stages: loading the sounds of the words and the entry,
 * then playing the intro before the game begins. Two callbacks record the game time of each stage,
 * and the tests compare those times to see what ran at once, what waited and what never ran.
 * Sounds come from generated files in the harness's folder, from a saved download or from a fake
 * HTTP client, so the clip lengths and the replies are known.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "AppTestAssets.h"
#include "app/game/flow/PreloadChain.h"
#include "app/utils/AudioManager.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/net/FakeHttpClient.h"
#include "engine/testing/Harness.h"
#include "tests/app/GameTestMiniGame.h"

namespace {

class PreloadChainTest : public ::testing::Test {
protected:
    void SetUp() override {
        assets.WriteWav("Sounds/Game/Word/ba1", 0.8);
        assets.WriteWav("Sounds/Game/Word/ma1", 0.8);
        assets.WriteWav("Sounds/Game/Intro/T01", kIntroLength);
        engine::HttpClient::SetCurrent(http);
        ba.pinyin = "ba1";
        ma.pinyin = "ma1";
    }
    void TearDown() override {
        // The audio manager is a shared instance, so sounds preloaded by one test would otherwise
        // still be there for the next.
        audio().ClearPreloadSound();
        engine::HttpClient::SetCurrent(nullptr);
    }
    static AudioManager& audio() { return *AudioManager::Instance(); }
    // Gives -1 when there is no source or no clip, which no real length can equal.
    static double Length(const std::string& name) {
        engine::AudioSource* source = audio().NamedSource(name);
        return source && source->clip() ? source->clip()->length() : -1;
    }
    // Runs the chain; the start action records the game time and plays the intro, then the beginning.
    void Run(const std::string& entry) {
        // The word ba is passed twice, so every run through here also covers a repeated word.
        chain.Run(&audio(), {ba, ma, ba}, JsonValue::Parse(entry), PreloadChain::kWordFolder, [this] {
            started = engine::Time::timeAsDouble();
            chain.PlayIntro(&audio(), [this] { begun = engine::Time::timeAsDouble(); });
        });
    }

    static constexpr double kIntroLength = 1.0;
    engine::testing::Harness h;
    // Must stay below h: members are built in order, and this one takes its folder from the
    // harness's store.
    apptest::FixtureAssets assets{h.store().folder() / "assets"};
    std::shared_ptr<engine::FakeHttpClient> http = std::make_shared<engine::FakeHttpClient>();
    SingleWord ba, ma;
    PreloadChain chain;
    // A negative time means the stage has not happened, as game time does not go below zero.
    double started = -1;
    double begun = -1;
};

TEST_F(PreloadChainTest, PackedSoundsOnlyRunStraightThroughAndWithoutIntroBeginAtOnce) {
    const double now = engine::Time::timeAsDouble();
    Run(R"({"question":["ba"]})");
    // Exact equality holds because no frame is stepped: both callbacks have run before Run
    // returns, at an unchanged game time.
    EXPECT_EQ(started, now);
    EXPECT_EQ(begun, now);
    EXPECT_TRUE(chain.intro.empty());
    EXPECT_NEAR(Length("ba1"), 0.8, 1e-9);
    EXPECT_NEAR(Length("ma1"), 0.8, 1e-9);
}

TEST_F(PreloadChainTest, ADownloadedSoundWinsAndTheIntroPlaysToItsEndBeforeTheBeginning) {
    // The saved sound lasts 0.25 s and the packed one 0.8 s, so the clip's length tells which of
    // them was loaded.
    apptest::WriteFile(Define::SOUND_PATH() + "saved_ma1.wav", apptest::WavBytes(0.25));
    audio().AddSoundURL("ma1", "saved_ma1.wav");
    Run(R"({"intro":"T01"})");
    ASSERT_TRUE(h.RunUntil([this] { return started >= 0; }));
    EXPECT_NEAR(Length("ma1"), 0.25, 1e-9);
    EXPECT_EQ(chain.intro, PreloadChain::kIntroFolder + "T01");
    EXPECT_LT(begun, 0);
    ASSERT_TRUE(h.RunUntil([this] { return begun >= 0; }));
    // The end of the intro is noticed on a frame, so the measured 1.0 s may be off by up to two
    // frames.
    EXPECT_NEAR(begun - started, kIntroLength, 2 * engine::testing::Harness::kFrame);
}

TEST_F(PreloadChainTest, AMissingIntroAndUnknownWordsStillStartAndACancelledChainStartsNothing) {
    chain.Run(&audio(), {}, JsonValue::Parse(R"({"intro":"nowhere"})"), PreloadChain::kWordFolder,
              [this] { chain.PlayIntro(&audio(), [this] { begun = 1; }); });
    EXPECT_EQ(begun, 1);

    // A sound on the file server that never answers reports (not found) only after its tries.
    begun = -1;
    http->SetDefault(engine::FakeHttpClient::Reply::NoReply());
    audio().AddSoundURL("ma1", "remote_ma1.mp3");
    Run("{}");
    EXPECT_LT(started, 0);
    chain.Cancel();
    h.Advance(5);
    // Shows that the chain had really asked for the sound, so the silence below comes from the
    // cancel and not from a chain that never got going.
    ASSERT_FALSE(http->Requests().empty());
    EXPECT_LT(started, 0);
    EXPECT_LT(begun, 0);
}

}  // namespace
