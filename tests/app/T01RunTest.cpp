#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/Animation.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "tests/app/T01TestSupport.h"

using namespace apptest;

namespace {

// A whole run of five questions: the first tap of each right or wrong (a
// wrong one then corrected on the one card left), with the card count each
// question shows.
struct RunCase {
    const char* name;
    std::vector<bool> firstTapRight;
    std::vector<int> cards;
};

class T01Runs : public T01RunTest, public ::testing::WithParamInterface<RunCase> {};

TEST_P(T01Runs, PlaysFromTheIntroToTheResultScreen) {
    const RunCase& c = GetParam();
    h.LoadScene(Define::SCENE_GAME);
    for (size_t q = 0; q < c.firstTapRight.size(); ++q) {
        WaitForQuestion(static_cast<int>(q));
        EXPECT_EQ(static_cast<int>(game()->optionList.size()), c.cards[q]) << "question " << q;
        EXPECT_EQ(game()->optionList[game()->answerIndex].symbol, game()->question);
        AnswerCurrent(!c.firstTapRight[q]);
    }
    WaitForResult();

    int right = 0;
    for (size_t q = 0; q < c.firstTapRight.size(); ++q) {
        const JsonValue& record = Record(static_cast<int>(q));
        right += c.firstTapRight[q];
        EXPECT_EQ(record.Get("difficult").ToInt(), c.cards[q]) << q;
        EXPECT_EQ(record.Get("count").ToInt(), c.firstTapRight[q] ? 1 : 0) << q;
        EXPECT_TRUE(record.Get("success").ToBool()) << q;
        EXPECT_GT(record.Get("reaction_ms").ToInt(), 0) << q;
        if (c.firstTapRight[q])
            EXPECT_EQ(record.Get("reaction").ToString(), record.Get("question").ToString()) << q;
        else
            EXPECT_NE(record.Get("reaction").ToString(), record.Get("question").ToString()) << q;
    }
    EXPECT_EQ(host()->answerJSONs.Count(), 5);
    EXPECT_EQ(host()->rightCount, right);
    EXPECT_EQ(host()->wrongCount, 5 - right);
    EXPECT_FLOAT_EQ(host()->progressUnitWidth, (620.0f - 18) / 5);
    EXPECT_FLOAT_EQ(host()->progressBars[0]->transform()->sizeDelta.x, host()->progressUnitWidth * right);
    EXPECT_FLOAT_EQ(host()->progressBars[1]->transform()->sizeDelta.x, host()->progressUnitWidth * (5 - right));
    EXPECT_EQ(h.CountLogged(engine::LogType::Error), 0);
}

INSTANTIATE_TEST_SUITE_P(
    FirstTaps, T01Runs,
    ::testing::Values(RunCase{"AllRight", {true, true, true, true, true}, {2, 2, 3, 3, 4}},
                      RunCase{"AllWrong", {false, false, false, false, false}, {2, 2, 2, 2, 2}},
                      RunCase{"AWrongTapRemovesACard", {true, true, false, true, true}, {2, 2, 3, 2, 2}},
                      RunCase{"WrongThenRight", {true, false, true, true, true}, {2, 2, 2, 2, 3}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(T01RunTest, TheIntroPlaysBeforeTheFirstQuestionAndTheTargetIsHeard) {
    h.LoadScene(Define::SCENE_GAME);
    ASSERT_TRUE(h.RunUntil([] { return StartsOfSound(PreloadChain::kIntroFolder + "T01") == 1; }));
    EXPECT_TRUE(game()->optionList.empty());
    WaitForQuestion(0);
    EXPECT_EQ(StartsOfSound(game()->optionList[game()->answerIndex].pinyin), 1);
}

TEST_F(T01RunTest, AWrongCardTurnsRedThenEveryCardButTheTargetGoesAndTheWordComesAgain) {
    h.LoadScene(Define::SCENE_GAME);
    WaitForQuestion(0);
    const int wrong = WrongCard();
    const std::string pinyin = game()->optionList[game()->answerIndex].pinyin;
    TapCardOf(wrong);
    EXPECT_EQ(game()->cards.answerSymbolImages[wrong * 3]->color, (engine::Color{1, 0, 0, 1}));
    EXPECT_TRUE(CardPlaying(wrong, "answer_fail"));
    EXPECT_FALSE(InputOn());
    ASSERT_TRUE(h.RunUntil(InputOn, 1));
    EXPECT_FALSE(game()->cards.Frame(wrong)->gameObject()->activeSelf());
    EXPECT_EQ(game()->cards.answerSymbolImages[wrong * 3]->color, game()->colors[1]);
    EXPECT_EQ(StartsOfSound(pinyin), 2);
    EXPECT_EQ(game()->answerCombo, -1);

    TapCardOf(game()->answerIndex);
    EXPECT_EQ(game()->cards.Frame(game()->answerIndex)->sprite,
              game()->cards.answerSprites[game()->answerWordSize + 2]);
    EXPECT_TRUE(CardPlaying(game()->answerIndex, "answer_success"));
    EXPECT_EQ(Record(0).Get("count").ToInt(), 0);
    EXPECT_TRUE(Record(0).Get("success").ToBool());
}

TEST_F(T01RunTest, TheTimeOutFlashesTheTargetAndSaysTheWordOnceAQuestion) {
    SystemManager::Instance()->SetValue("timeout_seconds", "3");
    h.LoadScene(Define::SCENE_GAME);
    WaitForQuestion(0);
    const int target = game()->answerIndex;
    const std::string pinyin = game()->optionList[target].pinyin;
    h.Advance(2.9);
    EXPECT_FALSE(CardPlaying(target, "answer_flashing"));
    h.Advance(0.2);
    EXPECT_TRUE(CardPlaying(target, "answer_flashing"));
    EXPECT_EQ(StartsOfSound(pinyin), 2);
    h.Advance(1);
    EXPECT_EQ(StartsOfSound(pinyin), 2);
    // Tapped while it flashes: the flashing stops and the card is reset to the clip's start.
    TapCardOf(target);
    EXPECT_FALSE(CardPlaying(target, "answer_flashing"));
    EXPECT_EQ(Record(0).Get("count").ToInt(), 1);
}

TEST_F(T01RunTest, TheSoundButtonReplaysTheWordAndWaitsForItsEnd) {
    h.LoadScene(Define::SCENE_GAME);
    WaitForQuestion(0);
    const std::string pinyin = game()->optionList[game()->answerIndex].pinyin;
    ASSERT_TRUE(h.RunUntil([] { return !AudioManager::Instance()->NamedSource(
                                           game()->optionList[game()->answerIndex].pinyin)->isPlaying(); }));
    EXPECT_TRUE(h.Tap("Canvas/Button_Sound"));
    EXPECT_EQ(StartsOfSound(pinyin), 2);
    engine::Button* button = host()->questionSoundButton.Get();
    EXPECT_FALSE(button->interactable);
    ASSERT_TRUE(h.RunUntil([button] { return button->interactable; }, 5));
    EXPECT_EQ(host()->answerJSONs.Count(), 0);
}

// Leaving stops everything the run started: nothing of it comes later.
struct LeaveCase {
    const char* name;
    bool afterWrongTap;  // else during the intro
    bool reload;         // the scene "Game" loaded afresh (as a reconnect does), else the back key
};

class T01Leaving : public T01RunTest, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(T01Leaving, NothingOfTheOldRunFiresLater) {
    const LeaveCase& c = GetParam();
    h.LoadScene(Define::SCENE_GAME);
    if (c.afterWrongTap) {
        WaitForQuestion(0);
        TapCardOf(WrongCard());
    } else {
        ASSERT_TRUE(h.RunUntil([] { return StartsOfSound(PreloadChain::kIntroFolder + "T01") == 1; }));
    }
    const auto& starts = engine::NullAudioBackend::Active()->starts();
    if (c.reload) {
        h.LoadScene(Define::SCENE_GAME);
        // The old run's sounds end with it.
        if (!c.afterWrongTap) EXPECT_EQ(engine::NullAudioBackend::Active()->playingCount(), 0);
        const size_t startsAtReload = starts.size();
        // The old run's feedback (0.5 s) and question would come now: only the new run's intro sounds.
        h.Advance(1);
        for (size_t i = startsAtReload; i < starts.size(); ++i)
            EXPECT_EQ(starts[i].clip, "T01") << "a sound of the old run: " << starts[i].clip;
        ASSERT_NE(game(), nullptr);
        EXPECT_TRUE(game()->optionList.empty());
    } else {
        h.PressKey(engine::KeyCode::Escape);
        ASSERT_TRUE(h.RunUntil([this] { return Loaded(Define::SCENE_STAGE); }, 5));
        const size_t startsAtExit = starts.size();
        h.Advance(20);
        EXPECT_EQ(starts.size(), startsAtExit);
        EXPECT_EQ(Game::self, nullptr);
    }
    EXPECT_EQ(h.CountLogged(engine::LogType::Error), 0);
    EXPECT_EQ(h.CountLogged(engine::LogType::Exception), 0);
}

INSTANTIATE_TEST_SUITE_P(Moments, T01Leaving,
                         ::testing::Values(LeaveCase{"BackKeyMidAnswer", true, false},
                                           LeaveCase{"BackKeyDuringTheIntro", false, false},
                                           LeaveCase{"ReloadMidAnswer", true, true},
                                           LeaveCase{"ReloadDuringTheIntro", false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Entries the content should not hold: each run still plays to the result screen.
struct EntryCase {
    const char* name;
    const char* entry;
    int questions;  // answered right, one after another
    const char* warning;
    int cards;  // on the first question
};

class T01Entries : public T01RunTest, public ::testing::WithParamInterface<EntryCase> {};

TEST_P(T01Entries, BadEntriesWarnAndStillReachTheResult) {
    const EntryCase& c = GetParam();
    UseEntries(std::string("[") + c.entry + "]");
    h.LoadScene(Define::SCENE_GAME);
    for (int q = 0; q < c.questions; ++q) {
        WaitForQuestion(q);
        if (q == 0) EXPECT_EQ(static_cast<int>(game()->optionList.size()), c.cards);
        AnswerCurrent(false);
    }
    WaitForResult();
    EXPECT_EQ(host()->answerJSONs.Count(), c.questions);
    if (*c.warning) EXPECT_GE(h.CountLogged(engine::LogType::Warning, c.warning), 1) << c.warning;
    EXPECT_EQ(h.CountLogged(engine::LogType::Error), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Entries, T01Entries,
    ::testing::Values(
        EntryCase{"UnknownKeysAreLeftOut", R"({"code":"T01","question":["ㄅ","沒有"],"other":["ㄆ","無"],"size":2})",
                  2, "the word table has no", 2},
        EntryCase{"NoWordUnlikeTheTarget", R"({"code":"T01","question":["ㄅ","ㄅ"],"size":2})", 2,
                  "its card stands alone", 1},
        EntryCase{"NoKnownQuestion", R"({"code":"T01","question":["沒有"],"other":["ㄆ"],"size":3})", 0,
                  "asks no known word", 0},
        EntryCase{"WithoutSizeOneQuestion", R"({"code":"T01","question":["ㄅ","ㄆ","ㄇ"]})", 1, "", 2},
        EntryCase{"AMissingIntro", R"({"code":"T01","question":["ㄅ","ㄆ"],"size":1,"intro":"nowhere"})", 1, "",
                  2},
        EntryCase{"ALookAlikeIsNeverAWrongCard", R"({"code":"T01","question":["ㄧ"],"other":["一"],"size":1})", 1,
                  "its card stands alone", 1}),
    [](const auto& info) { return std::string(info.param.name); });

// A question waiting for a tap asks for no frame before its count's next second, and the
// result's growing percent bar asks for every frame until it has arrived.
TEST_F(T01RunTest, TheLoopSleepsWhileAQuestionWaitsAndRunsWhileTheResultBarGrows) {
    h.LoadScene(Define::SCENE_GAME);
    WaitForQuestion(0);
    ASSERT_TRUE(h.RunUntil([this] { return h.engine().NextFrameIn() > 0; }, 2));
    EXPECT_LE(h.engine().NextFrameIn(), 1.0);
    for (int q = 0; q < 5; ++q) {
        WaitForQuestion(q);
        AnswerCurrent(false);
    }
    auto growing = [this] {
        engine::Transform* bar = host()->percentBarRT.Get();
        return bar && bar->gameObject()->activeSelf() && bar->sizeDelta.x < host()->percentBarTargetSize.x;
    };
    ASSERT_TRUE(h.RunUntil(growing, 20));
    EXPECT_FALSE(host()->Idle());
    EXPECT_EQ(h.engine().NextFrameIn(), 0);
    WaitForResult();
    EXPECT_TRUE(host()->Idle());
}

}  // namespace
