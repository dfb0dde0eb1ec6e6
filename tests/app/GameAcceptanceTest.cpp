/*
 * Plays runs of the scripted mini game Game_TST and compares what the host leaves behind: answer
 * records, stars, coins, medal tiers in the learner and map records, stored lock seconds and sent
 * reports. A run is either played with taps through PlayRun, or cut short by writing the host's
 * counters or start time and calling GameOver. Game_TST keeps its script and counters in statics,
 * so a test that plays several runs resets it in between. Table tests also put the records back
 * before a run, because the previous run has already changed them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "app/client/LearnerKeys.h"
#include "app/utils/AudioManager.h"
#include "app/utils/SystemManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Guid.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tests/app/AppTestAssets.h"
#include "tests/app/GameTestSupport.h"

using namespace apptest;
using engine::GameObject;

// Runs at the exact edges of the host's numbers: reaction times on the
// stepped clock, the default star thresholds, the full coin ranges, the
// medal tiers at and just below each edge, the remaining play seconds, the
// report of an entry without a unit text, the percent bar's pace and
// rounding; and a restarted count, the routes, tints and sound effects that
// the other host tests leave out.

namespace {

using Names = std::vector<std::string>;

const char* const kTiers[] = {"", "bronze", "silver", "gold"};

class GameAcceptanceTest : public GameRunTest {
protected:
    // Steps frames of 1/60 s so that a tap's click (on its second frame) comes `frames` frames from now.
    void TapAfterFrames(int frames, int card) {
        // TapCard itself takes two frames until the click, so only frames - 2 are stepped here:
        // for 45 the loop runs 43 times. Below 2 the loop does nothing and the click still comes
        // on the second frame.
        for (int i = 0; i < frames - 2; ++i) h.Step();
        TapCard(card);
    }
    // A run of `right` questions answered right at once and `wrong` answered wrong first.
    void PlayCounts(int right, int wrong) {
        std::vector<bool> taps(right, true);
        taps.insert(taps.end(), wrong, false);
        Game_TST::Reset();
        PlayRun(taps);
    }
    // Ends the run now with these counts, as if its questions had been answered.
    void EndWithCounts(int right, int wrong) {
        // Overwrites the counters of a run that is already started, so StartRun must come first.
        // No answer records are made this way, so it suits checks on totals only.
        host()->rightCount = right;
        host()->wrongCount = wrong;
        host()->GameOver();
    }
    const JsonValue& Record(int i) const { return host()->answerJSONs.Get(i); }
    static int Tier(const JsonValue& record, int slot) { return record.Get("medals").Get(slot).ToInt(-1); }
    const Names& Won() const { return host()->medalNameList; }
    std::string PercentText() const {
        return GameObject::Find("Canvas/Panel_Result/Panel/Text_Percent")->GetComponent<engine::Text>()->text;
    }
};

struct RecordRow {
    int reactionMs;
    int averageMs;
    int count;
};

TEST_F(GameAcceptanceTest, ReactionTimesAreTheWholeMillisecondsOfTheSteppedClock) {
    Game_TST::script.assign(3, {kBa, {kBa, kPa, kMa}});
    StartRun();
    // Right after 4 s; the sum of 240 frames falls a rounding short of 4 s.
    TapAfterFrames(240, 0);
    // Wrong after 0.75 s, right 0.5 s later: measured to the wrong tap, shared by two verdicts.
    TapAfterFrames(45, 1);
    TapAfterFrames(30, 0);
    // Wrong at 0.3 s and 0.6 s, right 1 s later: measured to the second wrong tap, shared by three.
    TapAfterFrames(18, 1);
    TapAfterFrames(18, 2);
    TapAfterFrames(60, 0);
    ASSERT_EQ(Game_TST::finishes, 1);

    // The reaction time runs to the last wrong tap, or to the right tap when there was no wrong
    // one, and the average divides it by the number of verdicts: 750 / 2 = 375 and (300 + 300) / 3
    // = 200. The first row must be 4000 even though the summed frames fall just short of 4 s, so
    // plain truncation to 3999 would fail here.
    const std::vector<RecordRow> rows = {{4000, 4000, 1}, {750, 375, 0}, {600, 200, 0}};
    ASSERT_EQ(host()->answerJSONs.Count(), 3);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Record(i).Get("index"), JsonValue(i));
        EXPECT_EQ(Record(i).Get("reaction_ms"), JsonValue(rows[i].reactionMs));
        EXPECT_EQ(Record(i).Get("average_ms"), JsonValue(rows[i].averageMs));
        EXPECT_EQ(Record(i).Get("count"), JsonValue(rows[i].count));
        EXPECT_EQ(Record(i).Get("success"), JsonValue(true));
    }
    // A question counts once, however many wrong taps it took: the three wrong taps here fall on
    // two questions. Its record still says success, because each question ended with the right
    // card.
    EXPECT_EQ(host()->rightCount, 1);
    EXPECT_EQ(host()->wrongCount, 2);
}

struct StarRow {
    int right;
    int wrong;
    int stars;
};

TEST_F(GameAcceptanceTest, TheDefaultStarThresholdsHoldAtTheirEdgesAndNotJustBelow) {
    // The ratio is right / (right + wrong). For example 12 of 15 is exactly 0.8 and earns 2 stars,
    // while 7 of 9 is about 0.78 and earns 1. The same ratio is tried with different totals to
    // show that the number of questions does not matter.
    const std::vector<StarRow> rows = {
        {10, 0, 3},  {9, 1, 2},   // 1.0 and just below
        {8, 2, 2},   {12, 3, 2},  {7, 2, 1},  // 0.8 and just below
        {6, 4, 1},   {9, 6, 1},   {5, 4, 0},  // 0.6 and just below
    };
    for (const StarRow& row : rows) {
        SCOPED_TRACE(std::to_string(row.right) + " right, " + std::to_string(row.wrong) + " wrong");
        PlayCounts(row.right, row.wrong);
        EXPECT_EQ(host()->star, row.stars);
        // A run without stars has one button fewer on its result panel.
        EXPECT_EQ(host()->resultButtonList.size(), row.stars > 0 ? 3u : 2u);
    }
}

struct CoinRow {
    int right;
    int wrong;
    int minCoins;
    int maxCoins;
};

TEST_F(GameAcceptanceTest, TheCoinsSpreadOverTheirWholeRangeAndNoFurther) {
    // By the default star thresholds these four rows are runs of 3, 2, 1 and 0 stars, so there is
    // one coin range for each star count.
    const std::vector<CoinRow> rows = {{5, 0, 22, 28}, {4, 1, 12, 18}, {3, 2, 9, 15}, {0, 5, 0, 3}};
    for (const CoinRow& row : rows) {
        SCOPED_TRACE(std::to_string(row.right) + " right, " + std::to_string(row.wrong) + " wrong");
        std::set<int> coins;
        // The coins are drawn at random. Fixed seeds make the 40 draws repeatable, and comparing
        // whole sets catches both a value outside the range and an end of the range that cannot be
        // reached: for 5 right, the seven values 22 to 28 must all turn up.
        for (uint64_t seed = 1; seed <= 40; ++seed) {
            engine::Guid::SetSeed(seed);
            StartRun();
            EndWithCounts(row.right, row.wrong);
            coins.insert(host()->money);
        }
        std::set<int> range;
        for (int c = row.minCoins; c <= row.maxCoins; ++c) range.insert(c);
        EXPECT_EQ(coins, range);
    }
    // The seed outlives the test, so it is not left at the last value of the loop.
    engine::Guid::SetSeed(0);
}

struct SymbolRow {
    const char* before;  // [right, wrong] of ㄅ before the run's one right answer
    int tier;
};

TEST_F(GameAcceptanceTest, SymbolMedalsAtAndJustBelowEachEdge) {
    Learners().levelCount = 100;
    UserInfo::Instance()->InitUser();
    // A tier needs both a share of right answers and a minimum number of answers, which is why
    // perfect but short histories stay low: 29 of 29 gives silver and 19 of 19 bronze. The 0.9 and
    // 0.6 rows pin the comparison of a float share with a double limit: 0.9f lies slightly below
    // 0.9 and misses gold, 0.6f slightly above 0.6 and reaches bronze.
    const std::vector<SymbolRow> rows = {
        {"[29,0]", 3},   // 30 of 30
        {"[28,0]", 2},   // 29 of 29: too few for gold
        {"[35,4]", 2},   // 36 of 40 is 0.9f, below 0.9
        {"[14,5]", 2},   // 15 of 20 is 0.75
        {"[13,6]", 1},   // 14 of 20
        {"[18,0]", 1},   // 19 of 19: too few for silver
        {"[17,12]", 1},  // 18 of 30 is 0.6f, above 0.6
        {"[8,0]", 0},    // 9 of 9: too few
        {"[4,5]", 0},    // 5 of 10
    };
    for (const SymbolRow& row : rows) {
        SCOPED_TRACE(row.before);
        MapRecord()["symbols"][0] = JsonValue::Parse(row.before);
        // The first row reaches gold, and a gold symbol medal is not lowered again. Without this
        // reset the later rows would all read 3.
        MapRecord()["medals"][3] = 0;
        Game_TST::Reset();
        PlayRun({true});
        EXPECT_EQ(Tier(MapRecord(), 3), row.tier);
        // Going from 0 straight to gold announces the gold medal alone, without the bronze and
        // silver passed on the way.
        EXPECT_EQ(Won(), row.tier ? Names{std::string("medal_symbol_") + kTiers[row.tier] + ",symbol_01"} : Names{});
    }
}

struct ShareRow {
    int starsBefore;  // the sum of the other levels' stars; the run adds 3 at ordinal 0
    int tier;
};

TEST_F(GameAcceptanceTest, TheStarShareAtAndJustBelowEachEdge) {
    Learners().levelCount = 100;
    UserInfo::Instance()->InitUser();
    // Of 300: 99 is 0.33, 198 is 0.66.
    const std::vector<ShareRow> rows = {{95, 0}, {96, 1}, {194, 1}, {195, 2}, {296, 2}, {297, 3}};
    for (const ShareRow& row : rows) {
        SCOPED_TRACE(row.starsBefore + 3);
        JsonValue stars = JsonValue::Array();
        // Ordinal 0 is left empty for the level the run plays. The loop then spreads the sum over
        // the other levels in threes with the remainder last: 95 becomes 31 threes and a 2.
        stars.Add(0);
        for (int left = row.starsBefore; left > 0; left -= 3) stars.Add(std::min(3, left));
        stars.Add(-10);  // a drawn card counts nothing
        MapRecord()["stars"] = stars;
        MapRecord()["medals"][2] = 0;
        MapRecord()["medals"][42] = 0;
        // With 99 other levels of stars, every one of the 100 has stars: the map is finished.
        const bool finished = stars.Count() - 1 == 100;
        // The tiers in slots 2 and 42 were set to 0 above so that an earlier row's medal cannot
        // hide a new one; both of the last two rows finish the map and must win the final medal
        // again.
        Game_TST::Reset();
        PlayRun({true});
        EXPECT_EQ(Tier(MapRecord(), 2), row.tier);
        Names won;
        if (row.tier) won.push_back(std::string("medal_star_") + kTiers[row.tier]);
        if (finished) won.emplace_back("medal_final");
        EXPECT_EQ(Won(), won);
    }
}

struct CoinEdgeRow {
    int before;
    int storedTier;
    int edge;  // the coins of the next tier
};

TEST_F(GameAcceptanceTest, TheCoinMedalRisesAtTheExactCoinCount) {
    const std::vector<CoinEdgeRow> rows = {{499, 0, 500}, {999, 1, 1000}, {1999, 2, 2000}};
    for (const CoinEdgeRow& row : rows) {
        SCOPED_TRACE(row.before);
        std::set<bool> reached;
        // A run without a right answer earns 0 to 3 coins.
        for (uint64_t seed = 1; seed <= 12; ++seed) {
            engine::Guid::SetSeed(seed);
            // Set again for each seed, since the previous run added its coins and may have raised
            // the tier.
            Learner()["money"] = row.before;
            Learner()["medals"][41] = row.storedTier;
            Game_TST::Reset();
            PlayRun({false});
            // The expected result comes from the coins really earned: from 499, a draw of 0 stays
            // below 500 and a draw of 1 to 3 reaches it. The set of outcomes then proves that the
            // seeds produced both cases, so the test cannot pass by playing one side alone.
            const bool rose = row.before + host()->money >= row.edge;
            reached.insert(rose);
            EXPECT_EQ(Tier(Learner(), 41), rose ? row.storedTier + 1 : row.storedTier);
            EXPECT_EQ(Won().size(), rose ? 1u : 0u);
        }
        EXPECT_EQ(reached, (std::set<bool>{false, true})) << "both sides of the edge were played";
    }
    engine::Guid::SetSeed(0);
}

TEST_F(GameAcceptanceTest, TheWordGameMedalCountsW02AndStopsCountingAtGold) {
    // The host's scene is registered under the name that goes with the changed question code, with
    // the same builder as the test game.
    engine::SceneManager::Register("Game_W02", Game_TST::Build);
    SystemManager::Instance()->questions[0]["code"] = "W02";
    SetRoom(0, 0, 0);
    UserInfo::Instance()->InitUser();
    MapRecord().Remove("game_total_w1w2");
    PlayRun({true});
    EXPECT_EQ(MapRecord().Get("game_total_w1w2"), JsonValue(1)) << "made when missing";

    MapRecord()["game_total_w1w2"] = 25;
    // With gold stored, even a run with stars leaves the total at 25.
    MapRecord()["medals"][40] = 3;
    Game_TST::Reset();
    PlayRun({true});
    EXPECT_EQ(MapRecord().Get("game_total_w1w2"), JsonValue(25));
    engine::SceneManager::Unregister("Game_W02");
}

TEST_F(GameAcceptanceTest, ARunOf59Point9SecondsLowersTheRemainingPlaySecondsBy59) {
    StartRun();
    host()->Right(false);
    miniGame()->SaveQuestion();
    // Moving the start time back stands in for 59.9 s of play without stepping thousands of
    // frames. The lock loses whole seconds, 600 - 59 = 541, while the learner's totals and the
    // report keep the fraction.
    host()->startTime = engine::Time::timeAsDouble() - 59.9;
    host()->GameOver();
    EXPECT_EQ(Store()->GetInt(kLockKey), 600 - 59);
    EXPECT_NEAR(Learner().Get("total_seconds").ToFloat(), 1059.9, 1e-9);
    EXPECT_NEAR(Learner().Get("today_seconds").ToFloat(), 159.9, 1e-9);
    ASSERT_EQ(Reports().size(), 1u);
    EXPECT_NEAR(JsonValue::Parse(Reports()[0].body).Get("second").ToFloat(), 59.9, 1e-9);
}

TEST_F(GameAcceptanceTest, RemainingPlaySecondsThatWereNeverSetStartFromZero) {
    Store()->DeleteKey(kLockKey);
    StartRun();
    host()->startTime = engine::Time::timeAsDouble() - 12.7;
    host()->UpdateLockTime();
    // The 12.7 s are cut to 12, not rounded to 13, and the result may go below zero. The default
    // of 99 differs from both, so a key that was not written would show up.
    EXPECT_EQ(Store()->GetInt(kLockKey, 99), -12);
}

// Two learners made offline (no id) and of one name: each run lowers its own learner's lock and
// lights its own learner's medal flag.
TEST_F(GameAcceptanceTest, LearnersWithoutAnIdOfOneNameKeepTheirOwnLockAndMedalFlag) {
    UserInfo& learners = Learners();
    learners.SetUsers(JsonValue::Parse(R"([
        {"name":"小華","password":"1234","sex":1,"birth":2019,"register_date":"2026.03.01","maps":{},"id":""},
        {"name":"小華","password":"5678","sex":0,"birth":2020,"register_date":"2026.03.05","maps":{},"id":""}])"));
    std::vector<std::string> locks, flags;
    for (int i = 0; i < 2; ++i) {
        // The keys are taken from the user list and the index before the run, because name and id
        // alone cannot tell these two learners apart.
        locks.push_back(LearnerKeys::LockSeconds(learners.users, i));
        flags.push_back(LearnerKeys::MedalNew(learners.users, i, kMapName));
        Store()->SetInt(locks.back(), 600);
    }
    learners.CurrentUserIndex(0);
    StartRun();
    host()->Right(false);
    miniGame()->SaveQuestion();
    host()->startTime = engine::Time::timeAsDouble() - 30;
    host()->GameOver();
    ASSERT_FALSE(Won().empty()) << "a first run wins the first-day medal";
    EXPECT_EQ(Store()->GetInt(locks[0]), 600 - 30);
    EXPECT_EQ(Store()->GetInt(locks[1]), 600);
    EXPECT_EQ(Store()->GetInt(flags[0]), 1);
    EXPECT_EQ(Store()->GetInt(flags[1]), 0);
}

TEST_F(GameAcceptanceTest, TheReportOfAnEntryWithoutAUnitText) {
    SystemManager::Instance()->questions[4]["unit"] = -2;
    // The level is stored as a fraction-typed number here, and the report must still compare equal
    // to the integer 1.
    SystemManager::Instance()->questions[4]["level"] = 1.0;
    SetRoom(4, 4, 3);
    Game_TST::script.resize(1);
    StartRun();
    Answer(0);
    ASSERT_EQ(Reports().size(), 1u);
    const JsonValue report = JsonValue::Parse(Reports()[0].body);
    EXPECT_EQ(report.Get("unit"), JsonValue(-2));
    EXPECT_EQ(report.Get("unit_text"), JsonValue(""));
    EXPECT_EQ(report.Get("level"), JsonValue(1));
    EXPECT_EQ(report.Get("star"), JsonValue(3));
    EXPECT_EQ(report.Get("user"), JsonValue("小華"));
    EXPECT_EQ(report.Get("map"), JsonValue(kMapName));
}

TEST_F(GameAcceptanceTest, TheRunsEndStopsTheCountAndTheMiniGame) {
    StartRun();
    host()->Right(false);
    miniGame()->SaveQuestion();
    host()->GameOver();
    EXPECT_FALSE(miniGame()->enabled());
    // The count lasts 60 s, so 61 s would be enough for it to run out if GameOver had left it
    // going.
    h.Advance(61);
    EXPECT_EQ(Game_TST::timeouts, 0);
}

TEST_F(GameAcceptanceTest, AStartedCountStartsAfreshAndRunsOutOnce) {
    StartRun();
    h.Advance(30);
    // The first count has 30 s left at this point. If it survived the restart, its timeout would
    // come 30 s from here and break the lower bound of 60 s below.
    const double restarted = engine::Time::timeAsDouble();
    host()->StartCountDown();
    EXPECT_EQ(host()->currentTime, 59) << "the first step comes at once";
    ASSERT_TRUE(h.RunUntil([] { return Game_TST::timeouts > 0; }, 70));
    // The count may end up to one frame late because time moves in frames; 1e-6 absorbs the
    // rounding of the summed frame times.
    EXPECT_GE(engine::Time::timeAsDouble() - restarted, 60 - 1e-6);
    EXPECT_LT(engine::Time::timeAsDouble() - restarted, 60 + 1.0 / 60 + 1e-6);
    // Long enough for another full count, so a count that repeated itself would raise timeouts to
    // 2.
    h.Advance(65);
    EXPECT_EQ(Game_TST::timeouts, 1);
}

TEST_F(GameAcceptanceTest, ThePercentBarMovesAFrameTimesOnePointEightOfTheWayEachFrame) {
    PlayCounts(4, 1);
    engine::Transform* bar = GameObject::Find("Canvas/Panel_Result/Panel/Image_Bar")->transform();
    // The bar closes a share of the remaining gap to its target, 640 wide for 4 of 5 right, so the
    // expected width depends on where it stands now. With frames of 1/60 s the share is 1.8 / 60 =
    // 0.03; from a width of 0 the next one would be 19.2.
    const float before = bar->sizeDelta.x;
    h.Step();
    const float t = static_cast<float>(engine::testing::Harness::kFrame) * 1.8f;
    EXPECT_FLOAT_EQ(bar->sizeDelta.x, before + (640 - before) * t);
    EXPECT_FLOAT_EQ(bar->sizeDelta.y, 44) << "the height is kept";
}

struct PercentRow {
    int right;
    int wrong;
    const char* text;
};

TEST_F(GameAcceptanceTest, ThePercentageEndsAtTheRatioWithHalvesToEven) {
    // 1/16 and 3/16 are exact in binary, so 6.25 and 18.75 are true halves: the first goes down to
    // the even 6.2 and the second up to the even 18.8.
    const std::vector<PercentRow> rows = {{1, 15, "6.2%"}, {3, 13, "18.8%"}, {2, 1, "66.7%"}, {4, 0, "100.0%"}};
    for (const PercentRow& row : rows) {
        SCOPED_TRACE(row.text);
        PlayCounts(row.right, row.wrong);
        WaitForResult();
        EXPECT_EQ(PercentText(), row.text);
    }
}

TEST_F(GameAcceptanceTest, NextOntoAnotherUnitOfTheSameLevelStartsANewLevel) {
    SystemManager::Instance()->questions[1]["unit"] = 2;
    SetRoom(0, 0, 0);
    PlayRun({true});
    WaitForResult();
    ASSERT_TRUE(h.RunUntil([] { return GameObject::Find("Canvas/Panel_Result/Panel/Panel/Button_Next"); }));
    // Old and new runs have a host of the same type, so finding a host proves nothing. This
    // reference turns empty when the old host is destroyed, and a filled questionTimes shows that
    // the new mini game has begun.
    engine::Ref<Game> old(host());
    EXPECT_TRUE(h.Tap("Canvas/Panel_Result/Panel/Panel/Button_Next"));
    ASSERT_TRUE(h.RunUntil([&] { return !old && miniGame() && !miniGame()->questionTimes.empty(); }, 5));
    EXPECT_EQ(CurrentRoom().questionIndex, 1);
    EXPECT_EQ(CurrentRoom().questionStartIndex, 1);
    EXPECT_EQ(CurrentRoom().starIndex, 1);
}

TEST_F(GameAcceptanceTest, NextFromAnEntryOutsideTheMapReturnsToTheStageMap) {
    StartRun();
    // Set after the run has started, so that NextGame looks for a successor from an index with no
    // entry. It then gives up the room's question and star positions, both -1, and opens the stage
    // map.
    CurrentRoom().questionIndex = 9;
    host()->NextGame();
    ASSERT_TRUE(h.RunUntil([this] { return Loaded(Define::SCENE_STAGE); }, 5));
    EXPECT_EQ(CurrentRoom().questionIndex, -1);
    EXPECT_EQ(CurrentRoom().starIndex, -1);
}

TEST_F(GameAcceptanceTest, TheMainColourTintsTheExitAndSoundButtons) {
    StartRun();
    const engine::Color tint{0.9f, 0.6f, 0.2f, 1};
    for (const char* button : {"Canvas/Button_Exit", "Canvas/Button_Sound"}) {
        SCOPED_TRACE(button);
        const engine::Color color = GameObject::Find(button)->GetComponent<engine::Image>()->color;
        // Alpha is left out of the comparison, so the tint is checked on the three colour channels
        // alone.
        EXPECT_EQ(color.r, tint.r);
        EXPECT_EQ(color.g, tint.g);
        EXPECT_EQ(color.b, tint.b);
    }
    host()->EnableQuestionSound(false);
    EXPECT_FALSE(GameObject::Find("Canvas/Button_Sound"));
}

TEST_F(GameAcceptanceTest, TheHostsEffects) {
    FixtureAssets assets{h.store().folder() / "assets"};
    for (const std::string& effect : Define::soundFiles) assets.WriteWav(effect, 0.3);
    assets.WriteWav(Define::musicFiles[0], 30);
    engine::NullAudioBackend& audio = *engine::NullAudioBackend::Active();
    audio.Reset();
    AudioManager* manager = AudioManager::Instance();
    // A volume above zero is set first; otherwise the silence checked below would prove nothing.
    manager->SetMusicVol(0.4f);
    manager->PlayMusic(0, false);
    ASSERT_TRUE(manager->MusicSource(0)->isPlaying());
    // Two medals: the hours and the coins.
    Learners().levelCount = 100;
    Learner()["total_seconds"] = 3600;
    Learner()["money"] = 1990;
    Game_TST::script.assign(2, {kBa, {kBa, kPa, kMa}});
    StartRun();
    Answer(1);
    // Verdicts without sound (the timed quiz) play nothing.
    host()->Right(false);
    host()->Wrong(false);
    Answer(0);
    EXPECT_EQ(manager->MusicSource(0)->volume(), 0.0f) << "the music is silent while the End effect sounds";
    WaitForResult();
    EXPECT_TRUE(h.Tap("Canvas/Panel_Result/Panel/Panel/Button_Main"));

    std::vector<std::string> effects;
    std::vector<double> medalTimes;
    for (const auto& start : audio.starts()) {
        // The backend lists music and effects together in start order, so the music clip is
        // dropped to leave the effects alone.
        if (start.clip == "tunewell-sunny") continue;
        effects.push_back(start.clip);
        if (start.clip == "medal") medalTimes.push_back(start.time);
    }
    // Two questions give one incorrect and two correct sounds, because the question answered wrong
    // still ends with its right card. The two verdicts passed false add no entry.
    EXPECT_EQ(effects, (Names{"incorrect", "correct", "correct", "win", "medal", "medal", "click"}));
    ASSERT_EQ(medalTimes.size(), 2u);
    // The second medal waits 1.7 s after the first, give or take the one frame by which a stepped
    // wait can overshoot.
    EXPECT_NEAR(medalTimes[1] - medalTimes[0], 1.7, 1.0 / 60 + 1e-6);
}

}  // namespace
