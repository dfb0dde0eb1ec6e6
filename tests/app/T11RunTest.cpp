/*
 * Plays a puzzle game by dragging symbol pieces into holes, and checks the verdict, the boards and
 * the records. A question is judged only when its last hole is filled: a right puzzle shows the
 * finished picture, a wrong one sends the pieces home and turns tips on. Slots number both pieces
 * and holes, and a question uses just some of them, so the tests first ask the layout which ones.
 * Sound starts are counted as differences where the same sound may have played before.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "tests/app/T11TestSupport.h"

using namespace apptest;

namespace {

// What happens before the puzzle is solved; each way ends with the same right placing.
enum class Way { Right, WrongThenRight, TimedOutThenRight, ReplayedThenRight };

struct RunCase {
    const char* name;
    std::vector<Way> ways;
};

class T11Runs : public T11RunTest, public ::testing::WithParamInterface<RunCase> {};

TEST_P(T11Runs, PlaysFromTheIntroToTheResultScreen) {
    const RunCase& c = GetParam();
    // The limit of 2 s is short enough for the 2.5 s advance of the timed-out way to pass it.
    SystemManager::Instance()->SetValue("timeout_seconds", "2");
    h.LoadScene(Define::SCENE_GAME);
    std::vector<std::string> asked, reactions;
    std::vector<bool> firstRight;
    for (size_t q = 0; q < c.ways.size(); ++q) {
        WaitForQuestion(static_cast<int>(q));
        asked.push_back(game()->question);
        // A timeout or a replay does not spoil the first try; only a wrong puzzle does.
        firstRight.push_back(c.ways[q] != Way::WrongThenRight);
        const std::vector<int> used = UsedSlots();
        // The swap below needs two used slots.
        ASSERT_GE(used.size(), 2u);
        const std::string word = game()->currentSound;
        if (c.ways[q] == Way::WrongThenRight) {
            // The first two pieces swapped: judged wrong, red boards, back after 0.5 s with tips on.
            PlaceFirstTwoSwapped();
            // Read hole by hole, the first two pieces stand in each other's place.
            std::vector<int> arranged = used;
            // With used slots {0, 1, 3}, the holes now read pieces 1, 0, 3, and their joined
            // symbols are the reaction expected in the record.
            std::swap(arranged[0], arranged[1]);
            reactions.push_back(Joined(arranged));
            EXPECT_FALSE(InputOn());
            EXPECT_TRUE(game()->puzzle.Board(used[0])->gameObject()->activeSelf());
            EXPECT_EQ(game()->puzzle.Board(used[0])->color, game()->boardColors[1]);
            // Counted after the verdict, so the one further start must come from the word being
            // said again when input returns.
            const int heard = StartsOfSound(word);
            ASSERT_TRUE(h.RunUntil(InputOn, 2));
            EXPECT_EQ(StartsOfSound(word), heard + 1) << "the word again";
            EXPECT_TRUE(game()->needTip);
            // A piece that went home must also forget its box, or it would still count as placed.
            EXPECT_EQ(DragOf(used[0])->currentBox.Get(), nullptr);
            EXPECT_EQ(DragOf(used[0])->transform()->localPosition, (engine::Vector3{}));
            EXPECT_FALSE(game()->puzzle.Board(used[0])->gameObject()->activeSelf());
        } else {
            if (c.ways[q] == Way::TimedOutThenRight) {
                // The count runs out and changes nothing.
                h.Advance(2.5);
                EXPECT_TRUE(InputOn());
            } else if (c.ways[q] == Way::ReplayedThenRight) {
                const int heard = StartsOfSound(word);
                EXPECT_TRUE(h.Tap("Canvas/Button_Sound"));
                EXPECT_EQ(StartsOfSound(word), heard + 1);
            }
            // The reaction is the first complete arrangement, which here is already the right one.
            reactions.push_back(Joined(used));
        }
        Place(used, used);
        EXPECT_FALSE(InputOn());
        // Board colour 0 marks a right puzzle and colour 1 a wrong one.
        EXPECT_EQ(game()->puzzle.Board(used[0])->color, game()->boardColors[0]);
        EXPECT_FALSE(game()->puzzle.Piece(used[0])->gameObject()->activeSelf());
        // The piece disappears at once, but its final picture is checked only after this pause.
        h.Advance(0.6);
        EXPECT_TRUE(game()->puzzle.Final(used[0])->gameObject()->activeSelf());
        EXPECT_TRUE(game()->puzzle.puzzleBoardImage->gameObject()->activeSelf());
    }
    WaitForResult();
    ExpectDragDropRecords(asked, reactions, firstRight);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, T11Runs,
    ::testing::Values(RunCase{"AllRight", {Way::Right, Way::Right, Way::Right}},
                      RunCase{"AllWrongFirst", {Way::WrongThenRight, Way::WrongThenRight, Way::WrongThenRight}},
                      RunCase{"Mixed", {Way::WrongThenRight, Way::Right, Way::WrongThenRight}},
                      RunCase{"TimedOutAndReplayed", {Way::TimedOutThenRight, Way::ReplayedThenRight, Way::Right}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(T11RunTest, AFilledHoleRefusesAPieceWhichGoesBackToItsPlace) {
    h.LoadScene(Define::SCENE_GAME);
    WaitForQuestion(0);
    const std::vector<int> used = UsedSlots();
    // Taken as a base, so the check below counts only the start caused by this one drop.
    const int chops = StartsOfSound(Game_T11::kChopping);
    Place({used[0]}, {used[0]});
    EXPECT_EQ(StartsOfSound(Game_T11::kChopping), chops + 1);
    EXPECT_TRUE(InputOn()) << "a hole is still free";
    // Dropped on the filled hole: refused, home, on no box; the hole keeps its piece.
    ASSERT_TRUE(h.Drag(PiecePath(used[1]), HolePath(used[0])));
    EXPECT_EQ(game()->userAnswerWordList[used[0]], game()->answerWordList[used[0]]);
    EXPECT_EQ(DragOf(used[1])->currentBox.Get(), nullptr);
    EXPECT_EQ(DragOf(used[1])->transform()->localPosition, (engine::Vector3{}));
    // The refused drop must not disturb the link between the first piece and its box.
    EXPECT_EQ(DragOf(used[0])->currentBox.Get(), BoxOf(used[0]));
    // A placed piece moved to another free hole empties its old one.
    Place({used[0]}, {used[1]});
    EXPECT_TRUE(game()->userAnswerWordList[used[0]].empty());
    EXPECT_EQ(game()->userAnswerWordList[used[1]], game()->answerWordList[used[0]]);
    // Tapped, it comes out; tapped at its place it only clicks.
    ASSERT_TRUE(h.Tap(PiecePath(used[0])));
    EXPECT_TRUE(game()->userAnswerWordList[used[1]].empty());
    EXPECT_EQ(DragOf(used[0])->currentBox.Get(), nullptr);
    ASSERT_TRUE(h.Tap(PiecePath(used[0])));
    EXPECT_EQ(game()->userAnswerWordList[used[0]], "");
    EXPECT_EQ(DragOf(used[0])->currentBox.Get(), nullptr);
    // An idle hole takes no piece.
    int idle = 0;
    while (game()->layout[idle].used) ++idle;
    // Disabling the box is what keeps an unused hole from accepting a drop.
    EXPECT_FALSE(BoxOf(idle)->enabled());
    EXPECT_EQ(host()->answerJSONs.Count(), 0);
}

TEST_F(T11RunTest, AfterAWrongPuzzleDraggingAPieceLightsItsHoleAndSoundsIt) {
    h.LoadScene(Define::SCENE_GAME);
    WaitForQuestion(0);
    // Tips come on only after a wrong puzzle, so one is made first.
    const std::vector<int> used = PlaceFirstTwoSwapped();
    ASSERT_TRUE(h.RunUntil(InputOn, 2));
    // Read after the wrong puzzle and compared at the end, to show that a tip drag does not move
    // the holder.
    const engine::Vector3 home = game()->puzzle.Holder(used[0])->transform()->localPosition;
    const std::string tip = PreloadChain::kWordFolder + game()->layout[used[0]].sound;
    const auto press = h.ScreenPointOf(PiecePath(used[0]));
    ASSERT_TRUE(press);
    // The pointer events are posted by hand because the tip is visible only while the piece is
    // held; a finished drag would be too late to see it. The step after each event lets the game
    // handle it before the next one.
    engine::Input::PostPointerDown(*press);
    h.Step();
    engine::Input::PostPointerMove({press->x + 40, press->y + 40});
    h.Step();
    EXPECT_TRUE(game()->puzzle.Tip(used[0])->gameObject()->activeSelf());
    EXPECT_EQ(StartsOfSound(tip), 1);
    // The release is at the point of the last move, so the piece is simply let go.
    engine::Input::PostPointerUp({press->x + 40, press->y + 40});
    h.Step();
    EXPECT_FALSE(game()->puzzle.Tip(used[0])->gameObject()->activeSelf());
    // The same picture and places after a wrong puzzle.
    EXPECT_EQ(game()->puzzle.Holder(used[0])->transform()->localPosition, home);
}

TEST_F(T11RunTest, ATonePieceSoundsUnderItsToneSoundName) {
    UseEntry(R"json({"code":"T11","unit":1,"level":12,"question":["牛"],"other":[]})json");
    h.LoadScene(Define::SCENE_GAME);
    WaitForQuestion(0);
    ASSERT_TRUE(game()->layout[PuzzleBoard::kToneSlot].used);
    // Swapping slots 0 and 1 makes the wrong puzzle that turns the tips on, with the tone piece
    // itself placed correctly.
    Place({0, 1, 2, 3}, {1, 0, 2, 3});
    ASSERT_TRUE(h.RunUntil(InputOn, 2));
    const auto press = h.ScreenPointOf(PiecePath(PuzzleBoard::kToneSlot));
    engine::Input::PostPointerDown(*press);
    h.Step();
    engine::Input::PostPointerMove({press->x + 40, press->y});
    h.Step();
    engine::Input::PostPointerUp({press->x + 40, press->y});
    h.Step();
    // The mark itself is not the file name: the second tone's piece sounds as symbol_2nd.
    EXPECT_EQ(StartsOfSound(PreloadChain::kWordFolder + "symbol_2nd"), 1);
    // Without "size" the one question ends the run.
    Place({0, 1, 2, 3}, {0, 1, 2, 3});
    WaitForResult();
    EXPECT_EQ(host()->answerJSONs.Count(), 1);
    EXPECT_EQ(Record(0).Get("question").ToString(), "ㄋㄧㄡˊ");
    // The record keeps the first arrangement, with the first two symbols swapped, although the
    // puzzle was solved afterwards.
    EXPECT_EQ(Record(0).Get("reaction").ToString(), "ㄧㄋㄡˊ");
}

TEST_F(T11RunTest, LeavingMidAnswerStopsEverythingOfTheRun) {
    h.LoadScene(Define::SCENE_GAME);
    WaitForQuestion(0);
    // The key comes before the 0.5 s return of the pieces, so that return and the repeated word
    // are still pending.
    const std::vector<int> used = PlaceFirstTwoSwapped();
    h.PressKey(engine::KeyCode::Escape);
    ExpectNothingFiresAfterLeaving();
}

// Entries the puzzle must survive: each plays to the result screen or closes with a warning.
struct BadCase {
    const char* name;
    const char* entry;
    // How many questions are solved before the result screen; 0 means the run closes without
    // asking one.
    int questions;
    // A piece of text that at least one logged warning must contain.
    const char* warning;
};

class T11BadEntries : public T11RunTest, public ::testing::WithParamInterface<BadCase> {};

TEST_P(T11BadEntries, PlayOnOrEndWithAWarning) {
    UseEntry(GetParam().entry);
    h.LoadScene(Define::SCENE_GAME);
    // With 0 questions the loop is skipped and the result screen must come by itself.
    for (int q = 0; q < GetParam().questions; ++q) {
        WaitForQuestion(q);
        const std::vector<int> used = UsedSlots();
        Place(used, used);
    }
    WaitForResult();
    EXPECT_EQ(host()->answerJSONs.Count(), GetParam().questions);
    EXPECT_GE(h.CountLogged(engine::LogType::Warning, GetParam().warning), 1);
    EXPECT_EQ(h.CountLogged(engine::LogType::Error), 0);
}

// The first entry has one known word but size 2, so both questions must come from that word; the
// other two have no usable word.
INSTANTIATE_TEST_SUITE_P(
    Entries, T11BadEntries,
    ::testing::Values(
        BadCase{"UnknownKeySkipped", R"({"code":"T11","question":["貓","龘"],"size":2,"intro":"nowhere"})", 2, "龘"},
        BadCase{"NoKnownKey", R"({"code":"T11","question":["龘"],"other":["ㄅ"],"size":2})", 0, "no known word"},
        BadCase{"NoQuestionArray", R"({"code":"T11","size":1})", 0, "no known word"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
