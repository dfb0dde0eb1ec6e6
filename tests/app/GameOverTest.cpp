/*
 * Plays short scripted runs of a test mini-game and checks what the end of a run leaves behind:
 * stars, coins, the learner's and the map's records, the remaining play seconds and the posted
 * report. A typical test prepares records or the room, lets PlayRun answer one question per list
 * entry, then reads host(), Learner(), MapRecord(), Store() and Reports(). Game_TST keeps its
 * script and counters in static members, so a test with several runs calls Reset before each
 * further one. Expected numbers rest on the fixture's starting values: 100 seconds today, 1000 in
 * total, 600 left to play and the date 2026.03.10.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <cstdint>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "app/game/MedalTable.h"
#include "app/utils/SystemManager.h"
#include "engine/core/Guid.h"
#include "engine/core/Time.h"
#include "engine/store/SettingsStore.h"
#include "tests/app/GameTestSupport.h"

using namespace apptest;
using engine::GameObject;

namespace {

class GameOverTest : public GameRunTest {
protected:
    // The play time the run added: from the host's start to its end.
    double RunSeconds() const { return endedAt - host()->startTime; }
    // The clock is read straight after the run. A frame advanced in between would make RunSeconds
    // longer than the time the run booked.
    void PlayAndNote(const std::vector<bool>& firstTapRight) {
        PlayRun(firstTapRight);
        endedAt = engine::Time::timeAsDouble();
    }
    // Stays 0 until PlayAndNote has run, so RunSeconds has no meaning before that call.
    double endedAt = 0;
};

// One bool per question, true for a right first tap. Both coin bounds are inclusive.
struct ScoreRow {
    std::vector<bool> firstTaps;
    int stars;
    int minCoins;
    int maxCoins;
};

TEST_F(GameOverTest, StarsAndCoinsFollowTheRightRatio) {
    // The ratios are 5/5, 4/5, 3/5 and 0/5, so under the default thresholds 0.8 earns two stars
    // and 0.6 earns one.
    const std::vector<ScoreRow> rows = {
        {{true, true, true, true, true}, 3, 22, 28},
        {{true, true, true, true, false}, 2, 12, 18},
        {{true, false, true, false, true}, 1, 9, 15},
        {{false, false, false, false, false}, 0, 0, 3},
    };
    for (const ScoreRow& row : rows) {
        std::set<int> coins;
        for (uint64_t seed = 1; seed <= 8; ++seed) {
            SCOPED_TRACE("stars " + std::to_string(row.stars) + ", seed " + std::to_string(seed));
            // The seed is set before the run, so each of the eight runs is repeatable and a
            // failure can be replayed from the seed in the trace.
            engine::Guid::SetSeed(seed);
            Game_TST::Reset();
            PlayRun(row.firstTaps);
            EXPECT_EQ(host()->star, row.stars);
            EXPECT_GE(host()->money, row.minCoins);
            EXPECT_LE(host()->money, row.maxCoins);
            coins.insert(host()->money);
            // The result shows three buttons when Next is among them, and a different number when
            // it is not.
            const bool next = host()->resultButtonList.size() == 3;
            EXPECT_EQ(next, row.stars > 0) << "Next only for a run with stars";
        }
        // The bounds alone would also accept a constant amount, so at least two different amounts
        // must turn up over the eight seeds.
        EXPECT_GT(coins.size(), 1u) << "the coins spread";
    }
    // The seed outlives this test, so it is put back to 0 for those that follow.
    engine::Guid::SetSeed(0);
}

TEST_F(GameOverTest, EachStarThresholdIncludesEquality) {
    SystemManager* content = SystemManager::Instance();
    // Four questions give 3/4, 2/4 and 1/4, which binary floating point holds exactly. Each ratio
    // therefore equals its threshold without rounding, and a strict comparison would cost a star.
    content->SetValue("star_3_percent", "0.75");
    content->SetValue("star_2_percent", "0.5");
    content->SetValue("star_1_percent", "0.25");
    const std::vector<std::pair<std::vector<bool>, int>> rows = {
        {{true, true, true, false}, 3}, {{true, true, false, false}, 2},
        {{true, false, false, false}, 1}, {{false, false, false, false}, 0}};
    for (const auto& [taps, stars] : rows) {
        Game_TST::Reset();
        PlayRun(taps);
        EXPECT_EQ(host()->star, stars);
    }
}

TEST_F(GameOverTest, ARunWithoutAnyVerdictScoresNothingAndStoresARatioOfZero) {
    Game_TST::script.resize(1);
    StartRun();
    // Ends the run while its only question is still unanswered. Right and wrong are both 0, so a
    // plain division for the ratio would be 0/0; the expected ratio is 0.
    miniGame()->GameOver();
    EXPECT_EQ(host()->star, 0);
    EXPECT_EQ(host()->money, 0);
    EXPECT_EQ(MapRecord().Get("levels"), JsonValue::Parse("[0.0]"));
    EXPECT_EQ(Learner().Get("last_percents"), JsonValue::Parse("[0.0]"));
    EXPECT_EQ(MapRecord().Get("units"), JsonValue::Parse("[[0,0]]"));
    // The ratio and the unit pair get an entry even for this run, but a result of no stars adds
    // none to "stars".
    EXPECT_EQ(MapRecord().Get("stars"), JsonValue::Array());
    ASSERT_EQ(Reports().size(), 1u);
    JsonValue report = JsonValue::Parse(Reports()[0].body);
    EXPECT_EQ(report.Get("history"), JsonValue::Array());
    EXPECT_EQ(report.Get("star"), JsonValue(0));
}

TEST_F(GameOverTest, AFirstRunPadsStarsAndLevelsUpToItsOrdinal) {
    SetMapRecord(R"({"stars":[3,2],"levels":[1.0,0.8]})");
    // The last argument is the level's zero-based position: 4 is the fifth entry, so positions 2
    // and 3 are filled with 0 and the 4/5 run puts its two stars and 0.8 behind them.
    SetRoom(0, 0, 4);
    PlayRun({true, true, true, true, false});
    EXPECT_EQ(MapRecord().Get("stars"), JsonValue::Parse("[3,2,0,0,2]"));
    EXPECT_EQ(MapRecord().Get("levels"), JsonValue::Parse("[1.0,0.8,0,0,0.8]"));
}

TEST_F(GameOverTest, AReplayKeepsTheBestStarsAndRaisesTheBestRatio) {
    SetMapRecord(R"({"stars":[3,2],"levels":[1.0,0.8]})");
    SetRoom(0, 0, 1);
    // 3/5 is worth one star and a ratio of 0.6, both below the stored 2 and 0.8, so neither entry
    // may change. The perfect second run then raises both.
    PlayRun({true, true, true, false, false});
    EXPECT_EQ(MapRecord().Get("stars"), JsonValue::Parse("[3,2]")) << "1 star does not replace 2";
    EXPECT_EQ(MapRecord().Get("levels"), JsonValue::Parse("[1.0,0.8]"));
    Game_TST::Reset();
    PlayRun({true, true, true, true, true});
    EXPECT_EQ(MapRecord().Get("stars"), JsonValue::Parse("[3,3]"));
    EXPECT_EQ(MapRecord().Get("levels"), JsonValue::Parse("[1.0,1.0]"));
}

TEST_F(GameOverTest, ARunWithoutStarsStillRecordsItsRatioWhenTheLevelHadNone) {
    SetRoom(0, 0, 1);
    // 1/5 earns no star, so "stars" stays empty, while "levels" is padded at position 0 and takes
    // 0.2 at position 1.
    PlayRun({true, false, false, false, false});
    EXPECT_EQ(MapRecord().Get("stars"), JsonValue::Array());
    EXPECT_EQ(MapRecord().Get("levels"), JsonValue::Parse("[0,0.2]"));
}

// The units are JSON text of [right, wrong] pairs, one pair per unit position.
struct UnitRow {
    std::int64_t unit;
    const char* unitsBefore;
    const char* unitsAfter;
    bool ratioKept;  // in "last_percents"
};

TEST_F(GameOverTest, UnitResultsGoToTheUnitsPosition) {
    // Every row plays three right and two wrong answers. Unit n uses position n - 1: unit 1 turns
    // [4,1] into [7,3], and unit 3 pads position 1 with [0,0] before adding [3,2]. A negative unit
    // uses the position of its absolute value but leaves "last_percents" alone, and unit 0 changes
    // neither.
    const std::vector<UnitRow> rows = {
        {3, "[[4,1]]", "[[4,1],[0,0],[3,2]]", true},
        {1, "[[4,1],[7,0]]", "[[7,3],[7,0]]", true},
        {-1, "[[4,1]]", "[[7,3]]", false},
        {-2, "[]", "[[0,0],[3,2]]", false},
        {0, "[[4,1]]", "[[4,1]]", false},
        // Beyond the map's five entries: nothing grows.
        {6, "[[4,1]]", "[[4,1]]", true},
        {2000000, "[[4,1]]", "[[4,1]]", true},
        {-5000000000000, "[[4,1]]", "[[4,1]]", false},
    };
    for (const UnitRow& row : rows) {
        SCOPED_TRACE("unit " + std::to_string(row.unit));
        Game_TST::Reset();
        SystemManager::Instance()->questions[0]["unit"] = row.unit;
        SetMapRecord(std::string(R"({"units":)") + row.unitsBefore + "}");
        // Emptied for each row, otherwise the ratios of earlier rows would pile up and the
        // comparison with a single 0.6 would fail.
        Learner()["last_percents"] = JsonValue::Array();
        PlayRun({true, false, true, false, true});
        EXPECT_EQ(MapRecord().Get("units"), JsonValue::Parse(row.unitsAfter));
        EXPECT_EQ(Learner().Get("last_percents"), row.ratioKept ? JsonValue::Parse("[0.6]") : JsonValue::Array());
    }
    // The log is counted over all rows: one row has unit 0, and three (6, 2000000 and
    // -5000000000000) lie beyond the five entries.
    EXPECT_EQ(h.CountLogged(engine::LogType::Warning, "unit 0"), 1);
    EXPECT_EQ(h.CountLogged(engine::LogType::Warning, "beyond the map's 5 entries"), 3);
}

TEST_F(GameOverTest, ALevelOrdinalBeyondTheMapsEntriesRecordsNoStars) {
    // Positions 0 to 4 are valid, so 5 is the first one outside. The large value shows that the
    // lists are not padded out to reach it.
    for (int ordinal : {5, 1000000}) {
        SCOPED_TRACE(ordinal);
        Game_TST::Reset();
        SetMapRecord(R"({"stars":[3,2],"levels":[1.0,0.8]})");
        SetRoom(0, 0, ordinal);
        PlayRun({true, true, true, true, false});
        EXPECT_EQ(MapRecord().Get("stars"), JsonValue::Parse("[3,2]"));
        EXPECT_EQ(MapRecord().Get("levels"), JsonValue::Parse("[1.0,0.8]"));
    }
    EXPECT_EQ(h.CountLogged(engine::LogType::Warning, "is not one of the map's 5 entries"), 2);
}

// Stored numbers at the end of the int range stay there rather than wrap.
TEST_F(GameOverTest, CountersAtTheEndOfTheIntRangeStayThere) {
    constexpr int kMax = std::numeric_limits<int>::max();
    // A [right, wrong] pair with both counts at the limit, so either kind of verdict would
    // overflow it.
    const JsonValue maxPair = JsonValue::Repeat(2, kMax);
    const JsonValue symbols = JsonValue::Repeat(UserInfo::kSymbolCount, maxPair);
    const JsonValue confuses =
        JsonValue::Repeat(UserInfo::kSymbolCount, JsonValue::Repeat(UserInfo::kSymbolCount, kMax));
    UserInfo::Instance()->InitUser();
    MapRecord()["symbols"] = symbols;
    MapRecord()["confuses"] = confuses;
    MapRecord()["units"] = JsonValue::Repeat(1, maxPair);
    MapRecord()["game_total_w1w2"] = kMax;
    Learner()["money"] = kMax;
    Learner()["game_days"] = kMax;
    // One day before the run's date, which gives "game_days" a reason to rise past its limit.
    Learner()["game_last_date"] = "2026-03-09";
    Learner()["total_seconds"] = 1e300;
    // The remaining seconds are counted down, so their limit is the lowest int rather than the
    // highest.
    Store()->SetInt(kLockKey, std::numeric_limits<int>::min());

    Game_TST::script.assign(3, {kBa, {kBa, kPa, kMa}});
    StartRun();
    CurrentRoom().gameCode = "W01";
    // One right first tap and two wrong ones, so both members of the pairs and the confusion cells
    // are put under pressure.
    for (int wrongTaps : {0, 1, 2}) Answer(wrongTaps);
    ASSERT_EQ(Game_TST::finishes, 1);

    EXPECT_EQ(MapRecord().Get("symbols"), symbols);
    EXPECT_EQ(MapRecord().Get("confuses"), confuses);
    EXPECT_EQ(MapRecord().Get("units"), JsonValue::Repeat(1, maxPair));
    EXPECT_EQ(MapRecord().Get("game_total_w1w2"), JsonValue(kMax));
    EXPECT_EQ(Learner().Get("money"), JsonValue(kMax));
    EXPECT_EQ(Learner().Get("game_days"), JsonValue(kMax));
    EXPECT_EQ(Store()->GetInt(kLockKey), std::numeric_limits<int>::min());
    for (int slot : {MedalTable::kHours, MedalTable::kDays, MedalTable::kCoins})
        EXPECT_EQ(Learner().Get("medals").Get(slot), JsonValue(3)) << "medal slot " << slot;
}

TEST_F(GameOverTest, TheSixthRatioDropsTheOldest) {
    // The list already holds five ratios. The new 4/5 goes to the end and 0.1 leaves the front.
    Learner()["last_percents"] = JsonValue::Parse("[0.1,0.2,0.3,0.4,0.5]");
    PlayRun({true, true, true, true, false});
    EXPECT_EQ(Learner().Get("last_percents"), JsonValue::Parse("[0.2,0.3,0.4,0.5,0.8]"));
}

TEST_F(GameOverTest, TheCoinsThePlayTimeAndTheStatisticsAreSavedTogether) {
    Learner()["money"] = 40;
    PlayAndNote({true, false, true, true, true});
    const double e = RunSeconds();
    // 40 coins are there beforehand, so this tells adding the run's coins from overwriting the
    // total.
    EXPECT_EQ(Learner().Get("money"), JsonValue(40 + host()->money));
    EXPECT_DOUBLE_EQ(Learner().Get("today_seconds").ToFloat(), 100 + e);
    EXPECT_DOUBLE_EQ(Learner().Get("total_seconds").ToFloat(), 1000 + e);
    EXPECT_EQ(Learner().Get("last_date"), JsonValue("2026.03.10"));
    EXPECT_EQ(MapRecord().Get("symbols"), host()->symbols);
    EXPECT_EQ(MapRecord().Get("confuses"), host()->confuses);
    // Symbol 0 was asked in all five questions: four right first taps and one wrong.
    EXPECT_EQ(MapRecord().Get("symbols").Get(0), JsonValue::Parse("[4,1]"));
    EXPECT_EQ(MapRecord().Get("confuses").Get(0).Get(1), JsonValue(1)) << "ㄅㄚ heard, ㄆㄚ tapped first";
    EXPECT_EQ(SavedLearner(), Learner()) << "everything is in the one save";
    // The cast drops the fraction, so only whole seconds leave the remaining 600, while the two
    // totals above keep it.
    EXPECT_EQ(Store()->GetInt(kLockKey), 600 - static_cast<int>(e));
}

TEST_F(GameOverTest, ASaveThatStoresNothingIsReportedAsFailed) {
    Game_TST::script.assign(2, {kBa, {kBa, kPa, kMa}});
    StartRun();
    // A folder where the store's file should be: the store lives in memory.
    const std::filesystem::path blocked = h.store().folder() / "in the way";
    // The child keeps the folder from being empty, so it cannot be removed or replaced the way an
    // empty one could.
    std::filesystem::create_directories(blocked / "inside");
    engine::SettingsStore::SetCurrent(engine::SettingsStore::Open(blocked));
    // Cleared after the store is swapped, so that only messages from the rest of the run are
    // counted.
    h.ClearLogged();
    Answer(0);
    Answer(0);
    ASSERT_EQ(Game_TST::finishes, 1);
    EXPECT_EQ(h.CountLogged(engine::LogType::Warning, "could not be saved"), 1);
    EXPECT_EQ(h.CountLogged(engine::LogType::Error), 0);
}

TEST_F(GameOverTest, APlayTimeOnANewDayStartsTodayAfresh) {
    // With a date before 2026.03.10 the stored 100 seconds belong to another day: today restarts
    // from the run alone, while the total still builds on 1000.
    Learner()["last_date"] = "2026.03.09";
    PlayAndNote({true});
    EXPECT_DOUBLE_EQ(Learner().Get("today_seconds").ToFloat(), RunSeconds());
    EXPECT_DOUBLE_EQ(Learner().Get("total_seconds").ToFloat(), 1000 + RunSeconds());
    EXPECT_EQ(Learner().Get("last_date"), JsonValue("2026.03.10"));
}

TEST_F(GameOverTest, TheRemainingPlaySecondsDropByTheWholeSecondsOfTheStay) {
    StartRun();
    // Moving the start back imitates a stay of 59.9 seconds without playing it. The lock loses 59
    // and the total gains the full 59.9.
    host()->startTime = engine::Time::timeAsDouble() - 59.9;
    host()->UpdateLockTime();
    EXPECT_EQ(Store()->GetInt(kLockKey), 600 - 59);
    EXPECT_NEAR(Learner().Get("total_seconds").ToFloat(), 1059.9, 1e-9);
    EXPECT_NE(SavedLearner(), Learner()) << "the play time waits for the next save";

    // The exit button accounts the same way and leaves for the stage map.
    Store()->SetInt(kLockKey, 600);
    host()->startTime = engine::Time::timeAsDouble() - 12.5;
    EXPECT_TRUE(h.Tap("Canvas/Button_Exit"));
    EXPECT_EQ(Store()->GetInt(kLockKey), 600 - 12);
    EXPECT_EQ(Game_TST::stops, 1);
    ASSERT_TRUE(h.RunUntil([this] { return Loaded(Define::SCENE_STAGE); }));
    EXPECT_EQ(CurrentRoom().questionIndex, 0) << "the room is left as it was";
}

TEST_F(GameOverTest, TheStatisticReportIsPostedOnceWithoutWaiting) {
    // The refusal is set up before the run because the report is posted within the run's end.
    http->On("/" + Define::API_Statistic_Create, engine::FakeHttpClient::Reply::Status(500, "{\"errcode\":500}"));
    PlayRun({true, false});
    ASSERT_EQ(Reports().size(), 1u) << "posted inside the run's end";
    JsonValue report = JsonValue::Parse(Reports()[0].body);
    // The keys are compared as a list, so their order counts too.
    EXPECT_EQ(report.Keys(), (std::vector<std::string>{"user", "map", "unit", "unit_text", "level", "game_code",
                                                       "second", "star", "money", "history"}));
    EXPECT_EQ(report.Get("history"), host()->answerJSONs);
    h.Advance(3);
    EXPECT_EQ(Reports().size(), 1u) << "a refused report is not retried";
    EXPECT_FALSE(Loaded(Define::SCENE_MESSAGE));
}

TEST_F(GameOverTest, ASecondEndOfTheSameRunChangesNothing) {
    PlayRun({true});
    const JsonValue learner = Learner();
    // The run has already ended through PlayRun. A repeated call must not pay coins again, post a
    // second report or add more buttons to the three already shown.
    host()->GameOver();
    EXPECT_EQ(Learner(), learner);
    EXPECT_EQ(Reports().size(), 1u);
    EXPECT_EQ(host()->resultButtonList.size(), 3u);
}

}  // namespace
