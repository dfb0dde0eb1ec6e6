/*
 * Plays W01 in its real scene: a test loads the game, waits for a question, places cards by drag
 * or tap and compares the answer words, boxes and cards. The full runs take one way of answering
 * per question and collect the asked words and first answers, which are held against the records
 * at the result screen. Other tests move cards within one question, leave halfway, feed in damaged
 * entries, or call the splitting of confuser lists alone. Cards are numbered by their place in
 * optionList, boxes by their place in the word.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/game/minigames/dragdrop/Game_W01.h"
#include "tests/app/WordFormingTestSupport.h"

using namespace apptest;

namespace {

// W01 played through the host: cards "Canvas_Game/Panel_Answer/Slot_c/Card"
// dragged or tapped into the boxes "Canvas_Game/Panel_Answer/Box_b/Image_Box".
class W01RunTest : public WordFormingRunTest<Game_W01> {
protected:
    // The raw string needs a delimiter of its own, because a closing bracket followed by a quote,
    // as after 口, would end a plain one. The two functions turn numbers into scene paths, so card
    // 2 is looked for under Slot_2.
    W01RunTest()
        : WordFormingRunTest(
              R"json({"code":"W01","unit":3,"level":1,"question":["小狗(走、口)","乳牛(五、留)"],"other":["西瓜"],"size":3,"intro":"W01"})json",
              [](int card) { return "Canvas_Game/Panel_Answer/Cards/Slot_" + std::to_string(card) + "/Card"; },
              [](int box) { return "Canvas_Game/Panel_Answer/Image_Board/Boxes/Box_" + std::to_string(box) + "/Image_Box"; }) {}
};

// TimedOut waits past the host's count (W01 starts none: nothing happens);
// Replayed taps the host's sound button first.
enum class Way { DragRight, TapRight, WrongThenRight, TimedOut, Replayed };

struct RunCase {
    const char* name;
    // One way per question, so the list must be as long as the run: three, the "size" of the
    // entry.
    std::vector<Way> ways;
};

class W01Runs : public W01RunTest, public ::testing::WithParamInterface<RunCase> {};

TEST_P(W01Runs, PlaysFromTheIntroToTheResultScreen) {
    const RunCase& c = GetParam();
    // Set before the scene loads, and short enough that the 2.5 s wait of TimedOut goes past it.
    SystemManager::Instance()->SetValue("timeout_seconds", "2");
    h.LoadScene(Define::SCENE_GAME);
    std::vector<std::string> asked, reactions;
    std::vector<bool> firstRight;
    for (size_t q = 0; q < c.ways.size(); ++q) {
        WaitForQuestion(static_cast<int>(q));
        EXPECT_EQ(static_cast<int>(game()->optionList.size()), 4) << "two characters and two confusers";
        std::vector<int> order = RightCards();
        // Stops the test on a wrong count, since order[0] and order[1] are read below.
        ASSERT_EQ(order.size(), 2u);
        // The word is taken from the game, so the test holds whatever order the words are asked
        // in.
        asked.push_back(game()->question);
        firstRight.push_back(c.ways[q] != Way::WrongThenRight);
        if (c.ways[q] == Way::WrongThenRight) {
            // A confuser in the first box: judged wrong, red, and back after 0.5 s.
            std::vector<int> wrong{game()->confuseIndexList.at(0), order[1]};
            // Only the first answer is noted. The right cards placed after a wrong try add nothing
            // to reactions, and firstRight stays false for this question.
            reactions.push_back(Joined(wrong));
            Place(wrong, true);
            EXPECT_FALSE(InputOn());
            // The symbol images lie in one flat list with three places to a card, so the first
            // symbol of card 2 is at 6.
            EXPECT_EQ(game()->cards.answerSymbolImages[wrong[0] * 3]->color, (engine::Color{1, 0, 0, 1}));
            // Input comes back on the same question, with both boxes empty and the confuser tied
            // to no box.
            ASSERT_TRUE(h.RunUntil(InputOn, 2));
            EXPECT_EQ(game()->currentQuestionIndex, static_cast<int>(q));
            EXPECT_EQ(game()->userAnswerWordList, (std::vector<std::string>{"", ""}));
            EXPECT_EQ(game()->cardDrags[wrong[0]]->currentBox.Get(), nullptr);
        } else {
            // Counted before the wait or the tap, so that the comparison sees new starts of the
            // sound and not earlier ones.
            const int heard = StartsOfSound(game()->currentSound);
            if (c.ways[q] == Way::TimedOut) {
                h.Advance(2.5);
                EXPECT_TRUE(InputOn());
                EXPECT_EQ(StartsOfSound(game()->currentSound), heard) << "no count, no time-out";
            } else if (c.ways[q] == Way::Replayed) {
                EXPECT_TRUE(h.Tap("Canvas/Button_Sound"));
                EXPECT_EQ(StartsOfSound(game()->currentSound), heard + 1);
            }
            reactions.push_back(Joined(order));
        }
        // The second argument chooses dragging over tapping. For WrongThenRight this is the second
        // try, which has to solve the question.
        Place(order, c.ways[q] != Way::TapRight);
        // The frame of a solved card is picked by the size of its word plus 2, so a card of size 1
        // shows sprite 3.
        EXPECT_EQ(game()->cards.Frame(order[0])->sprite,
                  game()->cards.answerSprites[game()->answerWordSizeList[order[0]] + 2]);
    }
    WaitForResult();
    ExpectDragDropRecords(asked, reactions, firstRight);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, W01Runs,
    ::testing::Values(RunCase{"AllDraggedRight", {Way::DragRight, Way::DragRight, Way::DragRight}},
                      RunCase{"AllTappedRight", {Way::TapRight, Way::TapRight, Way::TapRight}},
                      RunCase{"AllWrongFirst", {Way::WrongThenRight, Way::WrongThenRight, Way::WrongThenRight}},
                      RunCase{"Mixed", {Way::TapRight, Way::WrongThenRight, Way::DragRight}},
                      RunCase{"TimedOutAndReplayed", {Way::TimedOut, Way::Replayed, Way::DragRight}}),
    [](const auto& info) { return std::string(info.param.name); });

// One card is out at a time, so a box stays empty throughout and no full answer is judged between
// the steps.
TEST_F(W01RunTest, APlacedCardTappedOrDraggedAwayFreesItsBox) {
    h.LoadScene(Define::SCENE_GAME);
    WaitForQuestion(0);
    const std::vector<int> order = RightCards();
    // This card belongs in box 1. A tap fills boxes by position and not by rightness, so it has to
    // land in box 0.
    ASSERT_TRUE(h.Tap(CardPath(order[1])));
    EXPECT_EQ(game()->userAnswerWordList[0], game()->optionList[order[1]].word) << "the first empty box";
    EXPECT_FALSE(game()->boxImages[0]->enabled());
    ASSERT_TRUE(h.Tap(CardPath(order[1])));
    EXPECT_TRUE(game()->userAnswerWordList[0].empty());
    EXPECT_TRUE(game()->boxImages[0]->enabled());
    EXPECT_EQ(game()->cardDrags[order[1]]->transform()->localPosition, (engine::Vector3{}));

    // Dragged to box 1, then from there onto box 0: only box 0 holds it.
    ASSERT_TRUE(h.Drag(CardPath(order[0]), BoxPath(1)));
    EXPECT_EQ(game()->userAnswerWordList[1], game()->optionList[order[0]].word);
    ASSERT_TRUE(h.Drag(CardPath(order[0]), BoxPath(0)));
    EXPECT_EQ(game()->userAnswerWordList, (std::vector<std::string>{game()->optionList[order[0]].word, ""}));
    EXPECT_TRUE(game()->boxImages[1]->enabled());
    // And out onto the wall: back at its place, every box empty.
    ASSERT_TRUE(h.Drag(CardPath(order[0]), engine::Vector2{960, 1000}));
    EXPECT_EQ(game()->userAnswerWordList, (std::vector<std::string>{"", ""}));
    EXPECT_EQ(game()->cardDrags[order[0]]->currentBox.Get(), nullptr);
    EXPECT_EQ(game()->cardDrags[order[0]]->transform()->localPosition, (engine::Vector3{}));
}

TEST_F(W01RunTest, ACardDroppedOnAFilledBoxSendsTheOldCardBack) {
    h.LoadScene(Define::SCENE_GAME);
    WaitForQuestion(0);
    const std::vector<int> order = RightCards();
    const int confuser = game()->confuseIndexList.at(0);
    h.Advance(1);  // the panel's appearance is over
    // The scale in the world includes that of the parents, so it is measured once they have come
    // to rest; otherwise the comparison below could fail without the card's own scale changing.
    const engine::Vector3 size = game()->cards.Holder(confuser)->transform()->lossyScale();
    ASSERT_TRUE(h.Drag(CardPath(confuser), BoxPath(0)));
    EXPECT_FALSE(game()->boxImages[0]->enabled()) << "the box's look goes under its card";
    h.Advance(1);
    EXPECT_EQ(game()->cards.Holder(confuser)->transform()->lossyScale(), size) << "its clip leaves it at its size";
    // The box under the confuser still takes the drop: the right card replaces it.
    ASSERT_TRUE(h.Drag(CardPath(order[0]), BoxPath(0)));
    // The swap has to show on both sides: the word and the box now belong to the new card, while
    // the old one has lost its box and lies at local zero, its place in the slot.
    EXPECT_EQ(game()->userAnswerWordList, (std::vector<std::string>{game()->optionList[order[0]].word, ""}));
    EXPECT_EQ(game()->cardDrags[order[0]]->currentBox.Get(), BoxOf(0));
    EXPECT_EQ(game()->cardDrags[confuser]->currentBox.Get(), nullptr);
    EXPECT_EQ(game()->cardDrags[confuser]->transform()->localPosition, (engine::Vector3{}));
    // The displaced card, tapped, goes into the free box; the box it left is not freed again.
    ASSERT_TRUE(h.Tap(CardPath(confuser)));
    // If the displaced card still held box 0, the tap would free that box instead of filling one.
    // It lands in box 1, and the right card keeps box 0.
    EXPECT_EQ(game()->userAnswerWordList,
              (std::vector<std::string>{game()->optionList[order[0]].word, game()->optionList[confuser].word}));
}

TEST_F(W01RunTest, LeavingMidAnswerStopsEverythingOfTheRun) {
    h.LoadScene(Define::SCENE_GAME);
    WaitForQuestion(0);
    std::vector<int> order = RightCards();
    // The right cards in reversed order fill both boxes, so Escape comes while a full answer is
    // being handled.
    Place({order[1], order[0]}, true);
    const auto& starts = engine::NullAudioBackend::Active()->starts();
    h.PressKey(engine::KeyCode::Escape);
    ASSERT_TRUE(h.RunUntil([this] { return Loaded(Define::SCENE_STAGE); }, 5));
    // Counted once the stage map is loaded, so sounds begun on the way out do not matter. A timer
    // or routine left over from the run would show as a further start in the next 20 s.
    const size_t startsAtExit = starts.size();
    h.Advance(20);
    EXPECT_EQ(starts.size(), startsAtExit);
    EXPECT_EQ(Game::self, nullptr);
    EXPECT_EQ(h.CountLogged(engine::LogType::Error), 0);
}

// Entries the word forming must survive: each plays to the result screen or closes, with a warning.
struct BadCase {
    const char* name;
    const char* entry;
    // How many questions must be played and recorded; 0 means the run ends without asking one.
    int questions;
    const char* warning;
};

class W01BadEntries : public W01RunTest, public ::testing::WithParamInterface<BadCase> {};

// The entry has to be in place before the scene loads. With 0 questions the loop is skipped and
// the test goes straight to waiting for the result.
TEST_P(W01BadEntries, PlayOnOrEndWithAWarning) {
    UseEntry(GetParam().entry);
    h.LoadScene(Define::SCENE_GAME);
    for (int q = 0; q < GetParam().questions; ++q) {
        WaitForQuestion(q);
        Place(RightCards(), true);
    }
    WaitForResult();
    EXPECT_EQ(host()->answerJSONs.Count(), GetParam().questions);
    EXPECT_GE(h.CountLogged(engine::LogType::Warning, GetParam().warning), 1);
    EXPECT_EQ(h.CountLogged(engine::LogType::Error), 0);
}

// In the first case one of the two words is unknown, so both questions have to come from 小狗. The
// other two entries have no closing bracket before a quote and can do with plain raw strings.
INSTANTIATE_TEST_SUITE_P(
    Entries, W01BadEntries,
    ::testing::Values(
        BadCase{"UnknownWordAndConfuser", R"json({"code":"W01","question":["小狗(龘、口)","龘龘"],"size":2})json", 2, "龘"},
        BadCase{"NoKnownWord", R"({"code":"W01","question":["龘龘"],"other":[],"size":2,"intro":"nowhere"})", 0,
                "no known word"},
        BadCase{"NoQuestionArray", R"({"code":"W01","size":1})", 0, "no known word"}),
    [](const auto& info) { return std::string(info.param.name); });

// Confuser lists as the entry writes them, and as it should not.
struct SplitCase {
    const char* item;
    const char* key;
    std::vector<std::string> confusers;
};

// Built on the plain gtest class: the splitting is a static function on text and needs neither
// engine nor scene.
class W01Confusers : public ::testing::TestWithParam<SplitCase> {};

TEST_P(W01Confusers, SplitsTheKeyFromItsList) {
    const WordFormingFlow::KeyedConfusers split = WordFormingFlow::SplitConfusers(GetParam().item);
    EXPECT_EQ(split.key, GetParam().key);
    EXPECT_EQ(split.confusers, GetParam().confusers);
}

// The bracketed list is cut out wherever it stands and the rest is joined, so 小(走)狗 gives the key
// 小狗 and the confuser 走. Empty pieces between separators are dropped. A bracket without its
// partner, or a pair the wrong way round, leaves the whole item as the key.
INSTANTIATE_TEST_SUITE_P(Items, W01Confusers,
                         ::testing::Values(SplitCase{"小狗(走、口)", "小狗", {"走", "口"}},
                                           SplitCase{"小(走)狗", "小狗", {"走"}},
                                           SplitCase{"小狗", "小狗", {}},
                                           SplitCase{"小狗()", "小狗", {}},
                                           SplitCase{"小狗(走、、口、)", "小狗", {"走", "口"}},
                                           SplitCase{"小狗)走(", "小狗)走(", {}},
                                           SplitCase{"小狗(走", "小狗(走", {}}));

}  // namespace
