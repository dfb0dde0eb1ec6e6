/*
 * Checks how the host and a mini-game work together during a run, question by question. The tests
 * either tap cards through Answer and TapCard or call the host directly, then look at the counts,
 * the progress bars, the answer records and the symbol, confusion and medial-final tables. A
 * question's verdict comes from its first tap, while its record is appended when the question is
 * saved. The later tests cover the countdown, the sound button, a mini-game without a host and the
 * hooks through which other screens stop or leave a game.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/utils/SystemManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "tests/app/GameTestSupport.h"

using namespace apptest;
using engine::GameObject;

namespace {

// Milliseconds as the records count them, in single precision.
int Ms(double from, double to) { return static_cast<int>(static_cast<float>(to - from) * 1000.0f); }

// The path has to name an object that is present and shown, since the result of Find is used
// directly.
float Width(const std::string& path) { return GameObject::Find(path)->transform()->sizeDelta.x; }

class GameProtocolTest : public GameRunTest {
protected:
    // Records are numbered in the order they were saved, starting at 0.
    const JsonValue& Record(int i) const { return host()->answerJSONs.Get(i); }
    // Member 0 holds the right count and member 1 the wrong count. The fallback of -1 keeps a
    // missing cell from passing as a count of 0.
    int Symbol(int index, int member) const { return host()->symbols.Get(index).Get(member).ToInt(-1); }
    // The unit of progress the run of five questions adds: (620 - 18) / 5.
    static constexpr float kUnit = 602.0f / 5;
};

TEST_F(GameProtocolTest, ARightFirstTapCountsRightAndHidesTheSoundButton) {
    StartRun();
    EXPECT_TRUE(GameObject::Find("Canvas/Button_Sound")) << "the count shows the question-sound button";
    Answer(0);
    // One answer out of five fills 602 / 5 = 120.4 of the bar's width.
    EXPECT_FLOAT_EQ(Width("Canvas/Panel_Process/Image_Right"), kUnit);
    EXPECT_FLOAT_EQ(Width("Canvas/Panel_Process/Image_Wrong"), 0);
    EXPECT_EQ(host()->rightCount, 1);
    EXPECT_EQ(host()->wrongCount, 0);
    // ㄅ (key 1), ㄚ (key 25) and the first tone.
    for (int index : {0, 24, 37}) EXPECT_EQ(Symbol(index, 0), 1) << index;
    // ㄆ was only on an untapped card, so its count must not move.
    EXPECT_EQ(Symbol(1, 0), 0);

    const JsonValue& record = Record(0);
    EXPECT_EQ(record.Keys(), (std::vector<std::string>{"difficult", "question", "reaction", "index", "reaction_ms",
                                                       "average_ms", "count", "success"}));
    EXPECT_EQ(record.Get("difficult"), JsonValue(3));
    EXPECT_EQ(record.Get("question"), JsonValue("ㄅㄚ"));
    EXPECT_EQ(record.Get("reaction"), JsonValue("ㄅㄚ"));
    EXPECT_EQ(record.Get("index"), JsonValue(0));
    // Taken from the times the mini-game noted itself, so the expectation follows the real frames.
    // With a single tap the average equals the reaction time.
    const int ms = Ms(miniGame()->questionTimes[0], miniGame()->tapTimes[0]);
    EXPECT_EQ(record.Get("reaction_ms"), JsonValue(ms));
    EXPECT_EQ(record.Get("average_ms"), JsonValue(ms));
    EXPECT_EQ(record.Get("count"), JsonValue(1));
    EXPECT_EQ(record.Get("success"), JsonValue(true));
    // The second question is being asked, and the sound button is back with its count.
    EXPECT_TRUE(GameObject::Find("Canvas/Button_Sound"));
}

TEST_F(GameProtocolTest, AWrongFirstTapCountsWrongAndTheRecordMeasuresToIt) {
    StartRun();
    // The wait makes the reaction time long enough to tell apart from a few frames.
    h.Advance(1.5);
    Answer(1);
    EXPECT_FLOAT_EQ(Width("Canvas/Panel_Process/Image_Wrong"), kUnit);
    EXPECT_FLOAT_EQ(Width("Canvas/Panel_Process/Image_Right"), 0);
    EXPECT_EQ(host()->rightCount, 0);
    EXPECT_EQ(host()->wrongCount, 1);
    for (int index : {0, 24, 37}) {
        EXPECT_EQ(Symbol(index, 0), 0) << index;
        EXPECT_EQ(Symbol(index, 1), 1) << index;
    }
    const JsonValue& record = Record(0);
    const auto& taps = miniGame()->tapTimes;
    // taps[0] is the wrong tap and taps[1] the right one that follows it.
    const int ms = Ms(miniGame()->questionTimes[0], taps[0]);
    EXPECT_NEAR(ms, 1500, 40);
    EXPECT_LT(ms, Ms(miniGame()->questionTimes[0], taps[1])) << "measured to the wrong tap, not the right one";
    EXPECT_EQ(record.Get("reaction_ms"), JsonValue(ms));
    // Two taps share the time by integer division, so 1500 ms would give 750.
    EXPECT_EQ(record.Get("average_ms"), JsonValue(ms / 2));
    EXPECT_EQ(record.Get("reaction"), JsonValue("ㄆㄚ")) << "the first card tapped";
    // "count" tells whether the first tap was right, and "success" whether the question was solved
    // in the end, so the two differ here.
    EXPECT_EQ(record.Get("count"), JsonValue(0));
    EXPECT_EQ(record.Get("success"), JsonValue(true));
}

TEST_F(GameProtocolTest, OnlyTheFirstOfSeveralTapsCountsAndTheLastWrongTapEndsTheReaction) {
    StartRun();
    Answer(2);
    EXPECT_EQ(host()->wrongCount, 1);
    EXPECT_EQ(host()->rightCount, 0);
    EXPECT_EQ(Symbol(0, 1), 1);
    EXPECT_FLOAT_EQ(Width("Canvas/Panel_Process/Image_Wrong"), kUnit);
    const JsonValue& record = Record(0);
    // Two wrong taps and then the right one: tapTimes[1] is the second wrong tap, where the
    // reaction ends, yet all three taps share the time in the average.
    const int ms = Ms(miniGame()->questionTimes[0], miniGame()->tapTimes[1]);
    EXPECT_EQ(record.Get("reaction_ms"), JsonValue(ms));
    EXPECT_EQ(record.Get("average_ms"), JsonValue(ms / 3));
    // The per-question state starts afresh for the next question.
    EXPECT_EQ(host()->reactionCount, 0);
    // A leftover end time or tap count would distort the record of the next question.
    EXPECT_EQ(host()->answerEndTime, 0);
    Answer(0);
    EXPECT_EQ(Record(1).Get("index"), JsonValue(1));
    EXPECT_EQ(Record(1).Get("count"), JsonValue(1));
}

TEST_F(GameProtocolTest, SavingBeforeAnyVerdictAppendsNothing) {
    StartRun();
    // No verdict has been given yet, so there is nothing to record. After the Wrong call the same
    // save appends a record, with "success" false because no right answer came.
    miniGame()->SaveQuestion();
    EXPECT_EQ(host()->answerJSONs.Count(), 0);
    host()->Wrong(false);
    miniGame()->SaveQuestion();
    EXPECT_EQ(host()->answerJSONs.Count(), 1);
    EXPECT_EQ(Record(0).Get("success"), JsonValue(false));
}

// Describes one question: the mini-game code and reaction text it runs under, the number of Right
// calls, and how its times should be recorded.
struct AverageRow {
    const char* code;
    const char* reaction;
    int verdicts;
    bool reactionZero;  // "reaction_ms" recorded as 0
    int divisor;        // of "average_ms"; 0 for an average of 0
};

TEST_F(GameProtocolTest, TheReactionTimeIsSharedOutByTheMiniGameCode) {
    // For T07 the divisor matches the three comma-separated parts of the reaction although there
    // is one verdict; about 900 ms then gives 300. T08 ignores its second verdict, T01 divides by
    // its three, and T09 has an average of 0, with a reaction time of 0 as well when its text is
    // "0".
    const std::vector<AverageRow> rows = {
        {"T07", "ㄅ,ㄆ,ㄇ", 1, false, 3}, {"T08", "ㄅ", 2, false, 1}, {"T09", "0", 1, true, 0},
        {"T09", "3", 1, false, 0},        {"T01", "ㄅㄚ", 3, false, 3},
    };
    StartRun();
    for (const AverageRow& row : rows) {
        SCOPED_TRACE(std::string(row.code) + " " + row.reaction);
        CurrentRoom().gameCode = row.code;
        host()->StartQuestion();
        // Read straight after StartQuestion with no frame in between, so it matches the start the
        // host has noted.
        double start = engine::Time::timeAsDouble();
        h.Advance(0.9);
        miniGame()->reaction = row.reaction;
        for (int i = 0; i < row.verdicts; ++i) host()->Right(false);
        const int ms = Ms(start, engine::Time::timeAsDouble());
        // Closes the question and appends its record, which is then the last one in the list.
        host()->Next(false);
        const JsonValue& record = Record(host()->answerJSONs.Count() - 1);
        EXPECT_EQ(record.Get("reaction_ms"), JsonValue(row.reactionZero ? 0 : ms));
        EXPECT_EQ(record.Get("average_ms"), JsonValue(row.divisor ? ms / row.divisor : 0));
    }
}

// Each cell is a pair of indexes, asked first and tapped second, whose count should rise by one.
// An empty list means that nothing may change.
struct ConfuseRow {
    const char* name;
    SingleWord asked;
    SingleWord tapped;
    std::vector<std::pair<int, int>> cells;
};

TEST_F(GameProtocolTest, TheConfusionCountTakesOneDifferenceOnly) {
    const SingleWord a = Word("ㄚ", "", "", "25");
    const SingleWord bo = Word("ㄅㄛ", "1", "", "26");
    const SingleWord paRising = Word("ㄆㄚ", "2", "", "25", "ˊ");
    const SingleWord pi = Word("ㄆㄧ", "2", "22", "");
    // Table indexes are the key minus 1, and 37 and 38 are the first and second tone. The same
    // word counts on the diagonal. If a symbol and the tone both differ, only the tone cell rises.
    // ㄆㄧ has as many symbols as ㄅㄚ but fills another slot, so it adds nothing.
    const std::vector<ConfuseRow> rows = {
        {"ㄅㄚ heard, ㄆㄚ tapped", kBa, kPa, {{0, 1}}},
        {"the tone only", kBa, kBa2, {{37, 38}}},
        {"the same word", kBa, kBa, {{0, 0}, {24, 24}, {37, 37}}},
        {"different symbol counts", kBa, a, {}},
        {"two symbols differ", kBa, Word("ㄆㄛ", "2", "", "26"), {}},
        {"a symbol and the tone differ", kBa, paRising, {{37, 38}}},
        {"a slot the heard word lacks", kBa, pi, {}},
        {"the final", kBa, bo, {{24, 25}}},
    };
    StartRun();
    for (const ConfuseRow& row : rows) {
        SCOPED_TRACE(row.name);
        JsonValue before = host()->confuses;
        host()->AddConfuse(row.asked, row.tapped);
        JsonValue expected = before;
        // Only the listed cells rise in the copy. Comparing the whole table afterwards also
        // catches a count added elsewhere.
        for (auto [asked, tapped] : row.cells) expected[asked][tapped] = expected.Get(asked).Get(tapped).ToInt() + 1;
        EXPECT_EQ(host()->confuses, expected);
    }
    // Once the question has a verdict, later taps add nothing.
    host()->Wrong(false);
    JsonValue before = host()->confuses;
    host()->AddConfuse(kBa, kPa);
    EXPECT_EQ(host()->confuses, before);
}

TEST_F(GameProtocolTest, MedialFinalCodesCountOnlyWhenTracked) {
    const SingleWord yuan = Word("ㄩㄢ", "", "24", "33", "ˊ");
    const SingleWord hua = Word("ㄏㄨㄚ", "11", "23", "25");
    StartRun();
    host()->ClearAnswerSymbol();
    host()->AddAnswerSymbol(yuan);
    // Keys 24 and 33 become indexes 23 and 32, and the rising tone is 38. The medial-final code
    // keeps the key numbers.
    EXPECT_EQ(host()->answerSymbolIndexList, (std::vector<int>{23, 32, 38}));
    EXPECT_EQ(host()->answerPinyin, "24-33");
    host()->Right(false);
    // The verdict and the step to the next question come before the check, which expects one right
    // and no wrong.
    host()->Next(false);
    EXPECT_EQ(host()->pinyins.Get("24-33"), JsonValue::Parse("[1,0]"));

    // ㄏㄨㄚ's "23-25" is tracked too; the word-forming games add several words to one question.
    host()->ClearAnswerSymbol();
    host()->AddAnswerSymbol(hua);
    host()->AddAnswerSymbol(kBa);
    EXPECT_EQ(host()->answerSymbolIndexList, (std::vector<int>{10, 22, 24, 37, 0, 24, 37}));
    // Adding ㄅㄚ, which has no medial, does not erase the code left by ㄏㄨㄚ; clearing the answer
    // does.
    EXPECT_EQ(host()->answerPinyin, "23-25");
    host()->ClearAnswerSymbol();
    host()->AddAnswerSymbol(kBa);
    EXPECT_EQ(host()->answerPinyin, "");
    host()->Wrong(false);
    // "23-25" was cleared before any verdict and ㄅㄚ has no code, so the wrong answer adds no
    // entry.
    EXPECT_EQ(host()->pinyins, JsonValue::Parse(R"({"24-33":[1,0]})"));
}

TEST_F(GameProtocolTest, TheCountRunsOutOnceAfterTheTimeOut) {
    StartRun();
    const double started = miniGame()->questionTimes[0];
    ASSERT_TRUE(h.RunUntil([] { return Game_TST::timeouts > 0; }, 70));
    // The count may end up to one 60 Hz frame late, but not early. The 1e-6 only absorbs rounding.
    EXPECT_NEAR(engine::Time::timeAsDouble() - started, 60, 1.0 / 60 + 1e-6);
    EXPECT_GE(engine::Time::timeAsDouble() - started, 60 - 1e-6);
    // Longer than another full count, so a countdown that restarted itself would show up as a
    // second time-out.
    h.Advance(65);
    EXPECT_EQ(Game_TST::timeouts, 1);
}

TEST_F(GameProtocolTest, ATimeOutOfZeroHintsAtOnceAndATapStopsTheCount) {
    SystemManager::Instance()->SetValue("timeout_seconds", "0");
    StartRun();
    EXPECT_EQ(Game_TST::timeouts, 1) << "inside the question's start";
    SystemManager::Instance()->SetValue("timeout_seconds", "5");
    // The scene is loaded again so that a new run picks up the 5 second setting.
    h.LoadScene(Define::SCENE_GAME);
    ASSERT_TRUE(h.RunUntil([this] { return miniGame() && !miniGame()->questionTimes.empty(); }));
    h.Advance(2);
    TapCard(1);
    h.Advance(10);
    // The tap came after 2 of the 5 seconds. The single time-out is still the one from the first
    // part, as the static counter was not reset in between.
    EXPECT_EQ(Game_TST::timeouts, 1);
}

TEST_F(GameProtocolTest, TheQuestionSoundButtonAsksTheMiniGameToReplay) {
    StartRun();
    EXPECT_TRUE(h.Tap("Canvas/Button_Sound"));
    EXPECT_EQ(Game_TST::replays, 1);
}

TEST_F(GameProtocolTest, TheBarsNeedATotalOfOneOrMore) {
    StartRun();
    // A total of 0 would mean dividing the width by zero, so the earlier unit for five questions
    // stays.
    host()->SetQuestionTotal(0);
    EXPECT_FLOAT_EQ(host()->progressUnitWidth, kUnit);
    host()->EnableProcessBar(false);
    EXPECT_FALSE(GameObject::Find("Canvas/Panel_Process"));
    host()->SetQuestionTotal(2);
    // 602 / 2 = 301. Setting a valid total also brings the hidden bars back.
    EXPECT_FLOAT_EQ(host()->progressUnitWidth, 301);
    EXPECT_TRUE(GameObject::Find("Canvas/Panel_Process"));
}

TEST_F(GameProtocolTest, AMiniGameOpenedWithoutTheHostPlaysWithoutCounting) {
    h.LoadScene("Game_TST");
    ASSERT_TRUE(h.RunUntil([] { return GameObject::Find("Game_TST/Card_0"); }));
    auto* game = GameObject::Find("Game_TST")->GetComponent<Game_TST>();
    EXPECT_FALSE(game->gameMain);
    for (const TestQuestion& asked : Game_TST::script) {
        int target = 0;
        while (asked.cards[target].symbol != asked.target.symbol) ++target;
        // The next of the three cards, wrapping from 2 to 0, is a wrong one. Each question
        // therefore gets a wrong and then a right tap with no host to count them.
        TapCard((target + 1) % 3);
        TapCard(target);
    }
    EXPECT_EQ(Game_TST::finishes, 1);
    h.Advance(3);
    EXPECT_TRUE(Reports().empty());
    EXPECT_EQ(Learner().Get("maps"), JsonValue::Object()) << "no map record was touched";
    EXPECT_EQ(h.CountLogged(engine::LogType::Error), 0);
}

TEST_F(GameProtocolTest, TheErrorReportReachesTheLiveHost) {
    StartRun();
    ASSERT_TRUE(ScreenHooks::hasLiveGame && ScreenHooks::hasLiveGame());
    ScreenHooks::stopCountDown();
    // One second past the usual 60, so a countdown still running would have timed out.
    h.Advance(61);
    EXPECT_EQ(Game_TST::timeouts, 0);
    ScreenHooks::exitGame();
    ASSERT_TRUE(h.RunUntil([this] { return Loaded(Define::SCENE_STAGE); }));
    EXPECT_FALSE(ScreenHooks::hasLiveGame());
    EXPECT_EQ(Game_TST::stops, 1);
}

}  // namespace
