/*
 * Plays one-question runs against prepared learner and map records and checks the medal tiers, the
 * announced names and the stored flag afterwards. Medals live in numbered slots of two arrays:
 * hours (0), days (1) and coins (41) in the learner's record, star share (2), symbols (from 3),
 * word games (40) and the final medal (42) in the map's. A tier runs from 0 for none to 3 for
 * gold. The table tests write the old value and tier before each run, since the run updates both,
 * and Won lists the medals of the latest run alone.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/utils/SystemManager.h"
#include "tests/app/GameTestSupport.h"

using namespace apptest;

namespace {

using Names = std::vector<std::string>;

// One ㄅㄚ question answered right at once (3 stars, 22 to 28 coins). The map
// has so many levels that its star share stays at tier 0 unless a test lowers them.
class GameMedalsTest : public GameRunTest {
protected:
    void SetUp() override {
        GameRunTest::SetUp();
        Learners().levelCount = 100;
        UserInfo::Instance()->InitUser();
    }
    void PlayPerfectRun() {
        // Clears the test game's static state, which lets a test call this repeatedly in a loop.
        Game_TST::Reset();
        PlayRun({true});
    }
    // The fallback of -1 keeps a missing slot from passing as tier 0.
    static int LearnerTier(int slot) { return Learner().Get("medals").Get(slot).ToInt(-1); }
    static int MapTier(int slot) { return MapRecord().Get("medals").Get(slot).ToInt(-1); }
    static void SetLearnerTier(int slot, int tier) { Learner()["medals"][slot] = tier; }
    static void SetMapTier(int slot, int tier) { MapRecord()["medals"][slot] = tier; }
    const Names& Won() const { return host()->medalNameList; }
};

// Shared by the hours, word game and coin tables. The value is a double for the seconds; the tests
// that store whole counts cast it to int.
struct TierRow {
    double before;   // the record's value before the run
    int storedTier;  // the medal's tier before the run
    int tier;        // after
    Names won;
};

TEST_F(GameMedalsTest, TheHoursMedalFollowsTheTotalPlayTime) {
    // Part hours do not count: 2 h 59 min is 10740 s and still silver, and the few seconds of the
    // run do not carry it to the 10800 s of gold. The last row starts at gold and announces
    // nothing.
    const std::vector<TierRow> rows = {
        {3000, 0, 0, {}},
        {3600, 0, 1, {"medal_hour_bronze"}},
        {2 * 3600 + 59 * 60, 1, 2, {"medal_hour_silver"}},
        {3 * 3600, 2, 3, {"medal_hour_gold"}},
        {3 * 3600, 3, 3, {}},
    };
    for (const TierRow& row : rows) {
        SCOPED_TRACE(row.before);
        Learner()["total_seconds"] = row.before;
        SetLearnerTier(0, row.storedTier);
        PlayPerfectRun();
        EXPECT_EQ(LearnerTier(0), row.tier);
        EXPECT_EQ(Won(), row.won);
    }
}

struct StreakRow {
    const char* lastDate;
    int daysBefore;
    int storedTier;
    int daysAfter;
    int tier;
    const char* dateAfter;
};

TEST_F(GameMedalsTest, TheDayMedalCountsDaysInARow) {
    // Today is 2026-03-10. A last date of yesterday adds a day, with tiers at 3, 7 and 14 days;
    // today or a later date leaves the count alone. A longer gap or an unreadable date sets it to
    // 0, not 1, yet the tier already won stays. In all these cases the last date becomes today; at
    // gold neither field is touched.
    const std::vector<StreakRow> rows = {
        {"2026-03-09", 2, 0, 3, 1, "2026-03-10"},   {"2026-03-09", 6, 1, 7, 2, "2026-03-10"},
        {"2026-03-09", 13, 2, 14, 3, "2026-03-10"}, {"2026-03-09", 0, 0, 1, 0, "2026-03-10"},
        {"2026-03-08", 5, 1, 0, 1, "2026-03-10"},   {"2026-03-10", 2, 0, 2, 0, "2026-03-10"},
        {"2026-03-12", 2, 0, 2, 0, "2026-03-10"},   {"not a date", 4, 1, 0, 1, "2026-03-10"},
        // Kept only while the medal is below gold.
        {"2026-03-09", 20, 3, 20, 3, "2026-03-09"},
    };
    for (const StreakRow& row : rows) {
        SCOPED_TRACE(std::string(row.lastDate) + " " + std::to_string(row.daysBefore));
        Learner()["game_last_date"] = row.lastDate;
        Learner()["game_days"] = row.daysBefore;
        SetLearnerTier(1, row.storedTier);
        PlayPerfectRun();
        EXPECT_EQ(Learner().Get("game_days"), JsonValue(row.daysAfter));
        EXPECT_EQ(LearnerTier(1), row.tier);
        EXPECT_EQ(Learner().Get("game_last_date"), JsonValue(row.dateAfter));
        const bool won = row.tier > row.storedTier;
        EXPECT_EQ(Won().size(), won ? 1u : 0u);
    }
}

TEST_F(GameMedalsTest, ALearnerWhoPlaysOnThreeDaysInARowWinsTheBronzeDayMedal) {
    // Made on the 10th: no streak yet.
    for (const char* day : {"2026-03-11", "2026-03-12", "2026-03-13"}) {
        PlayDate::SetToday(PlayDate::ParseDashed(day));
        PlayPerfectRun();
    }
    EXPECT_EQ(Learner().Get("game_days"), JsonValue(3));
    EXPECT_EQ(LearnerTier(1), 1);
    EXPECT_EQ(Won(), (Names{"medal_day_bronze"}));
    // A gap of two days starts again.
    PlayDate::SetToday(PlayDate::ParseDashed("2026-03-15"));
    PlayPerfectRun();
    EXPECT_EQ(Learner().Get("game_days"), JsonValue(0));
    EXPECT_EQ(LearnerTier(1), 1);
}

struct ShareRow {
    const char* starsBefore;
    int storedTier;
    int tier;
    Names won;
};

TEST_F(GameMedalsTest, TheStarMedalIsTheMapsShareOfStars) {
    // Three levels; the run earns 3 stars at ordinal 0.
    const std::vector<ShareRow> rows = {
        {"[]", 0, 1, {"medal_star_bronze"}},           // 3 of 9
        {"[0,3]", 1, 2, {"medal_star_silver"}},        // 6 of 9
        {"[0,3,-10,3]", 2, 3, {"medal_star_gold", "medal_final"}},
    };
    Learners().levelCount = 3;
    for (const ShareRow& row : rows) {
        SCOPED_TRACE(row.starsBefore);
        MapRecord()["stars"] = JsonValue::Parse(row.starsBefore);
        SetMapTier(2, row.storedTier);
        PlayPerfectRun();
        EXPECT_EQ(MapTier(2), row.tier);
        EXPECT_EQ(Won(), row.won);
    }
    // Both values come from the last row, the one that finished the map.
    EXPECT_EQ(MapTier(42), 1);
    EXPECT_EQ(MapRecord().Get("finish_date"), JsonValue("2026年03月10日"));
}

TEST_F(GameMedalsTest, ATierThatGoesDownIsStoredButNotAnnounced) {
    // 3 of 12 stars is below a third: the stored bronze goes back to none.
    Learners().levelCount = 4;
    SetMapTier(2, 1);
    // 6 of 10 right is bronze; the stored silver goes down to it.
    MapRecord()["symbols"][0] = JsonValue::Parse("[5,4]");
    SetMapTier(3, 2);
    PlayPerfectRun();
    // These two tiers are worked out anew from the record and may fall, unlike the day medal,
    // which keeps its tier when the streak breaks. 3 of 12 is 0.25 and 6 of 10 is 0.6.
    EXPECT_EQ(MapTier(2), 0);
    EXPECT_EQ(MapTier(3), 1);
    EXPECT_EQ(Won(), Names{});
    EXPECT_FALSE(Store()->HasKey(kMedalFlag)) << "no medal was won";
}

struct SymbolRow {
    const char* before;  // [right, wrong] of ㄅ before the run's one right answer
    int storedTier;
    int tier;
    Names won;
};

TEST_F(GameMedalsTest, EachSymbolHasAMedalForItsShareOfRightAnswers) {
    // Both the share and the number of answers limit the tier: 19 of 20 is 0.95 but too few
    // answers for gold, so it gives silver. In the last row the share drops to 1 of 41 and the
    // stored gold still holds.
    const std::vector<SymbolRow> rows = {
        {"[26,3]", 0, 2, {"medal_symbol_silver,symbol_01"}},  // 27 of 30 is 0.9f, just below 0.9
        {"[27,2]", 2, 3, {"medal_symbol_gold,symbol_01"}},    // 28 of 30
        {"[5,4]", 0, 1, {"medal_symbol_bronze,symbol_01"}},   // 6 of 10
        {"[18,1]", 1, 2, {"medal_symbol_silver,symbol_01"}},  // 19 of 20
        {"[4,4]", 0, 0, {}},                                  // 5 of 9: too few
        {"[4,5]", 0, 0, {}},                                  // 5 of 10: too weak
        {"[0,40]", 3, 3, {}},                                 // gold stays
    };
    for (const SymbolRow& row : rows) {
        SCOPED_TRACE(row.before);
        MapRecord()["symbols"][0] = JsonValue::Parse(row.before);
        SetMapTier(3, row.storedTier);
        PlayPerfectRun();
        EXPECT_EQ(MapTier(3), row.tier);
        EXPECT_EQ(Won(), row.won);
    }
}

TEST_F(GameMedalsTest, TheWordGameMedalCountsWordFormingRunsWithStars) {
    engine::SceneManager::Register("Game_W01", Game_TST::Build);
    SystemManager::Instance()->questions[0]["code"] = "W01";
    SetRoom(0, 0, 0);
    // The run is counted before the tier is chosen, so 4 becomes 5 and wins bronze, 9 becomes 10
    // for silver and 19 becomes 20 for gold, while 3 becomes 4 and wins nothing.
    const std::vector<TierRow> rows = {
        {3, 0, 0, {}},
        {4, 0, 1, {"medal_game_bronze"}},
        {9, 1, 2, {"medal_game_silver"}},
        {19, 2, 3, {"medal_game_gold"}},
    };
    for (const TierRow& row : rows) {
        SCOPED_TRACE(row.before);
        MapRecord()["game_total_w1w2"] = static_cast<int>(row.before);
        SetMapTier(40, row.storedTier);
        PlayPerfectRun();
        EXPECT_EQ(MapRecord().Get("game_total_w1w2"), JsonValue(static_cast<int>(row.before) + 1));
        EXPECT_EQ(MapTier(40), row.tier);
        EXPECT_EQ(Won(), row.won);
    }
    // Counted only with stars, and only while below gold.
    Game_TST::Reset();
    PlayRun({false});
    EXPECT_EQ(MapRecord().Get("game_total_w1w2"), JsonValue(20));
    engine::SceneManager::Unregister("Game_W01");
}

TEST_F(GameMedalsTest, TheCoinMedalFollowsTheLearnersCoins) {
    // A perfect run earns 22 to 28 coins at random, and the start values make the result
    // independent of the draw: 400 reaches 428 at the most, below 500, while 480 reaches at least
    // 502 and 990 at least 1012.
    const std::vector<TierRow> rows = {
        {400, 0, 0, {}},
        {480, 0, 1, {"medal_coin_bronze"}},
        {990, 1, 2, {"medal_coin_silver"}},
        {1999, 2, 3, {"medal_coin_gold"}},
    };
    for (const TierRow& row : rows) {
        SCOPED_TRACE(row.before);
        Learner()["money"] = static_cast<int>(row.before);
        SetLearnerTier(41, row.storedTier);
        PlayPerfectRun();
        EXPECT_EQ(LearnerTier(41), row.tier);
        EXPECT_EQ(Won(), row.won);
    }
}

TEST_F(GameMedalsTest, MedalsOfOneRunComeInSlotOrderAndRaiseTheNewMedalFlag) {
    // 3600 s is one hour and bronze, 10 of 10 right is enough answers for bronze only, and 1990
    // plus at least 22 coins passes 2000. The coin medal jumps from none to gold and is announced
    // once.
    Learner()["total_seconds"] = 3600;
    Learner()["money"] = 1990;
    MapRecord()["symbols"][0] = JsonValue::Parse("[9,0]");
    PlayPerfectRun();
    EXPECT_EQ(Won(), (Names{"medal_hour_bronze", "medal_symbol_bronze,symbol_01", "medal_coin_gold"}));
    EXPECT_EQ(Store()->GetInt(kMedalFlag), 1);
    // The tiers must be in the saved learner too, not just in memory.
    EXPECT_EQ(SavedLearner().Get("medals"), Learner().Get("medals"));
}

TEST_F(GameMedalsTest, WithoutALevelCountThereIsNoStarShareAndNoFinish) {
    // Zero levels leave the share without a divisor, and "every level has stars" would hold for an
    // empty map. Both medals must stay at 0, with a warning logged instead.
    Learners().levelCount = 0;
    PlayPerfectRun();
    EXPECT_EQ(MapTier(2), 0);
    EXPECT_EQ(MapTier(42), 0);
    EXPECT_FALSE(MapRecord().Has("finish_date"));
    EXPECT_EQ(Won(), Names{});
    EXPECT_GE(h.CountLogged(engine::LogType::Warning, "level count"), 1);
}

}  // namespace
