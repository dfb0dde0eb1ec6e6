/*
 * Plays the T01 game in a headless engine, from the intro through the taps to the result screen,
 * and checks cards, sounds, animations and answer records on the way. The tests load the scene
 * first, then wait for a question before reading its cards or tapping, because the option list is
 * empty during the intro. Single tests cover wrong taps, the time-out, the sound button and frame
 * pacing, while parameterized suites cover answer patterns, leaving a run midway and faulty
 * entries.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/anim/Animation.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "tests/app/T01TestSupport.h"

using namespace apptest;

namespace {

// A whole run from the intro to the result screen.
class T01Runs : public T01RunTest, public ::testing::WithParamInterface<FirstTapRun> {};

// Each parameter says, per question, whether the first tap is right and how many cards are shown.
// The flag is inverted for AnswerCurrent, which is told whether to miss first.
TEST_P(T01Runs, PlaysFromTheIntroToTheResultScreen) {
    const FirstTapRun& c = GetParam();
    h.LoadScene(Define::SCENE_GAME);
    for (size_t q = 0; q < c.firstTapRight.size(); ++q) {
        WaitForQuestion(static_cast<int>(q));
        EXPECT_EQ(static_cast<int>(game()->optionList.size()), c.cards[q]) << "question " << q;
        EXPECT_EQ(game()->optionList[game()->answerIndex].symbol, game()->question);
        AnswerCurrent(!c.firstTapRight[q]);
    }
    WaitForResult();
    // The bar's 620 units less 18 are shared by five questions, giving 120.4 for each.
    EXPECT_FLOAT_EQ(host()->progressUnitWidth, (620.0f - 18) / 5);
    ExpectRunRecorded(c.firstTapRight, c.cards);
}

// The name becomes part of the test's name, so it must be unique within the suite and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(FirstTaps, T01Runs, ::testing::ValuesIn(FirstTapRunsWith({AWrongTapRemovesACard()})),
                         [](const auto& info) { return info.param.name; });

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
    // The index and the sound name are taken before the tap, so the later checks refer to the
    // cards as they were dealt.
    const int wrong = WrongCard();
    const std::string pinyin = game()->optionList[game()->answerIndex].pinyin;
    Tap(wrong);
    // The symbol images lie in one flat list, three to a card, so card 1 starts at index 3.
    EXPECT_EQ(game()->cards.answerSymbolImages[wrong * 3]->color, (engine::Color{1, 0, 0, 1}));
    EXPECT_TRUE(CardPlaying(wrong, "answer_fail"));
    EXPECT_FALSE(InputOn());
    ASSERT_TRUE(h.RunUntil(InputOn, 1));
    EXPECT_FALSE(game()->cards.Frame(wrong)->gameObject()->activeSelf());
    // The red is undone even though the card is now hidden.
    EXPECT_EQ(game()->cards.answerSymbolImages[wrong * 3]->color, game()->colors[1]);
    // The first start came with the question, the second after the wrong tap.
    EXPECT_EQ(StartsOfSound(pinyin), 2);
    EXPECT_EQ(game()->answerCombo, -1);

    Tap(game()->answerIndex);
    EXPECT_EQ(game()->cards.Frame(game()->answerIndex)->sprite,
              game()->cards.answerSprites[game()->answerWordSize + 2]);
    EXPECT_TRUE(CardPlaying(game()->answerIndex, "answer_success"));
    // After a wrong first tap the record has count 0 but still success, because the target was
    // tapped in the end. A right first tap gives count 1.
    EXPECT_EQ(Record(0).Get("count").ToInt(), 0);
    EXPECT_TRUE(Record(0).Get("success").ToBool());
}

TEST_F(T01RunTest, TheTimeOutFlashesTheTargetAndSaysTheWordOnceAQuestion) {
    SystemManager::Instance()->SetValue("timeout_seconds", "3");
    h.LoadScene(Define::SCENE_GAME);
    WaitForQuestion(0);
    const int target = game()->answerIndex;
    const std::string pinyin = game()->optionList[target].pinyin;
    // The two steps straddle the three-second limit: nothing at 2.9 seconds, flashing and a second
    // saying of the word by 3.1.
    h.Advance(2.9);
    EXPECT_FALSE(CardPlaying(target, "answer_flashing"));
    h.Advance(0.2);
    EXPECT_TRUE(CardPlaying(target, "answer_flashing"));
    EXPECT_EQ(StartsOfSound(pinyin), 2);
    // Another second passes without a third start, so the reminder does not repeat.
    h.Advance(1);
    EXPECT_EQ(StartsOfSound(pinyin), 2);
    // Tapped while it flashes: the flashing stops and the card is reset to the clip's start.
    Tap(target);
    EXPECT_FALSE(CardPlaying(target, "answer_flashing"));
    // The time-out itself costs nothing: the first tap was right, so it still counts.
    EXPECT_EQ(Record(0).Get("count").ToInt(), 1);
}

TEST_F(T01RunTest, TheSoundButtonReplaysTheWordAndWaitsForItsEnd) {
    h.LoadScene(Define::SCENE_GAME);
    WaitForQuestion(0);
    const std::string pinyin = game()->optionList[game()->answerIndex].pinyin;
    // The question's own saying of the word has to end first, so that the second start can be put
    // down to the button.
    ASSERT_TRUE(h.RunUntil([] { return !AudioManager::Instance()->NamedSource(
                                           game()->optionList[game()->answerIndex].pinyin)->isPlaying(); }));
    EXPECT_TRUE(h.Tap("Canvas/Button_Sound"));
    EXPECT_EQ(StartsOfSound(pinyin), 2);
    engine::Button* button = host()->questionSoundButton.Get();
    EXPECT_FALSE(button->interactable);
    ASSERT_TRUE(h.RunUntil([button] { return button->interactable; }, 5));
    // Replaying the word is not an answer, so no record is added.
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
        Tap(WrongCard());
    } else {
        ASSERT_TRUE(h.RunUntil([] { return StartsOfSound(PreloadChain::kIntroFolder + "T01") == 1; }));
    }
    if (c.reload) {
        // This is a reference to the backend's growing list, so sounds started after the reload
        // show up in it without fetching it again.
        const auto& starts = engine::NullAudioBackend::Active()->starts();
        h.LoadScene(Define::SCENE_GAME);
        // The old run's sounds end with it.
        if (!c.afterWrongTap) { EXPECT_EQ(engine::NullAudioBackend::Active()->playingCount(), 0); }
        // Taken after the load, so the loop below looks only at sounds started from here on.
        const size_t startsAtReload = starts.size();
        // The old run's feedback (0.5 s) and question would come now: only the new run's intro sounds.
        h.Advance(1);
        for (size_t i = startsAtReload; i < starts.size(); ++i)
            EXPECT_EQ(starts[i].clip, "T01") << "a sound of the old run: " << starts[i].clip;
        // One second in, the new run exists and is still in its intro, with no cards dealt.
        ASSERT_NE(game(), nullptr);
        EXPECT_TRUE(game()->optionList.empty());
        EXPECT_EQ(h.CountLogged(engine::LogType::Error), 0);
        EXPECT_EQ(h.CountLogged(engine::LogType::Exception), 0);
    } else {
        h.PressKey(engine::KeyCode::Escape);
        ExpectNothingFiresAfterLeaving();
    }
}

// The two flags make four combinations, and all of them are run.
INSTANTIATE_TEST_SUITE_P(Moments, T01Leaving,
                         ::testing::Values(LeaveCase{"BackKeyMidAnswer", true, false},
                                           LeaveCase{"BackKeyDuringTheIntro", false, false},
                                           LeaveCase{"ReloadMidAnswer", true, true},
                                           LeaveCase{"ReloadDuringTheIntro", false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Entries the content should not hold: each run still plays to the result screen.
// T01's own cases follow the shared ones.
std::vector<BadEntry> T01BadEntries() {
    std::vector<BadEntry> entries = BadEntries("T01");
    entries.push_back({"WithoutSizeOneQuestion", R"({"code":"T01","question":["ㄅ","ㄆ","ㄇ"]})", 1, ""});
    // The Zhuyin symbol ㄧ and the Chinese character 一 are different text that looks the same.
    // Offering both would leave the player no way to tell them apart, so the target is shown as
    // the only card.
    entries.push_back({"ALookAlikeIsNeverAWrongCard", R"({"code":"T01","question":["ㄧ"],"other":["一"],"size":1})",
                       1, "its card stands alone"});
    return entries;
}

// The cards each case's first question shows.
int FirstQuestionCards(const std::string& name) {
    // Keyed by the case's exact name, and at() throws for a name that is not listed. A case added
    // to the shared entries or to T01's own therefore needs a row here too.
    static const std::map<std::string, int> cards = {
        {"UnknownKeysAreLeftOut", 2}, {"NoWordUnlikeTheTarget", 1},       {"NoKnownQuestion", 0},
        {"AMissingIntro", 2},         {"WithoutSizeOneQuestion", 2},      {"ALookAlikeIsNeverAWrongCard", 1}};
    return cards.at(name);
}

class T01Entries : public T01RunTest, public ::testing::WithParamInterface<BadEntry> {};

TEST_P(T01Entries, BadEntriesWarnAndStillReachTheResult) {
    const BadEntry& c = GetParam();
    // The callback receives the question's index, and the card count is compared for the first
    // question alone.
    PlayBadEntry(c, [&c](int q) {
        if (q == 0) { EXPECT_EQ(static_cast<int>(game()->optionList.size()), FirstQuestionCards(c.name)); }
    });
}

INSTANTIATE_TEST_SUITE_P(Entries, T01Entries, ::testing::ValuesIn(T01BadEntries()),
                         [](const auto& info) { return info.param.name; });

// A question waiting for a tap asks for no frame before its count's next second, and the
// result's growing percent bar asks for every frame until it has arrived.
TEST_F(T01RunTest, TheLoopSleepsWhileAQuestionWaitsAndRunsWhileTheResultBarGrows) {
    h.LoadScene(Define::SCENE_GAME);
    WaitForQuestion(0);
    // Frames may still be wanted just after the question appears, so the test allows two seconds
    // for the loop to settle before it measures the wait.
    ASSERT_TRUE(h.RunUntil([this] { return h.engine().NextFrameIn() > 0; }, 2));
    EXPECT_LE(h.engine().NextFrameIn(), 1.0);
    for (int q = 0; q < 5; ++q) {
        WaitForQuestion(q);
        AnswerCurrent(false);
    }
    // True only in the middle of the growth: the bar may not exist or be active yet, and once its
    // width reaches the target this is false again.
    auto growing = [this] {
        engine::Transform* bar = host()->percentBarRT.Get();
        return bar && bar->gameObject()->activeSelf() && bar->sizeDelta.x < host()->percentBarTargetSize.x;
    };
    // Stopping mid-growth matters, because the host must be busy and the next frame due at once
    // here, while after the result has settled it must be idle.
    ASSERT_TRUE(h.RunUntil(growing, 20));
    EXPECT_FALSE(host()->Idle());
    EXPECT_EQ(h.engine().NextFrameIn(), 0);
    WaitForResult();
    EXPECT_TRUE(host()->Idle());
}

}  // namespace
