/*
 * Plays the digging game through the test host with simulated taps and simulated time, and checks
 * the miner, the rocks, the cards and the recorded answers at chosen moments. A typical test loads
 * the game scene, waits for a question, taps a card and steps the host until a sound or a state
 * shows that the next stage has begun. Cells are integer pairs whose y falls as he goes down: row
 * 0 is the top row of rock, and he starts in row 1 above it. The static helpers read the live game
 * object, so they need a loaded scene.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/game/minigames/listening/Game_T04.h"
#include "engine/anim/Animation.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "tests/app/CardRunTest.h"

using namespace apptest;

namespace {

// T04 played through the host: taps on the cards around the miner.
class T04RunTest : public CardRunTest<Game_T04> {
protected:
    T04RunTest()
        : CardRunTest(
              R"({"code":"T04","unit":1,"level":4,"question":["ㄅ","ㄆ","ㄇ"],"other":["ㄈ"],"size":5,"intro":"T04"})", "") {}

    static engine::GameObject* Holder(int card) { return game()->cards.Holder(card); }
    // The dig direction of the target's place: 0 down, -1 left, +1 right.
    static int TargetDirection() {
        // Only the sign of the local x counts, so a straight dig down needs the card to stand at
        // exactly 0. The cards must have been dealt before this is read.
        const float x = Holder(game()->answerIndex)->transform()->localPosition.x;
        return x < 0 ? -1 : x > 0 ? 1 : 0;
    }
    static bool DiamondShown() { return game()->daimondImage->transform()->parent()->gameObject()->activeSelf(); }
    // A dug cell keeps its key with an empty reference, so finding the key is not enough: the
    // reference must still hold a rock.
    static bool RockAt(int x, int y) {
        auto rock = game()->rockDict.find({x, y});
        return rock != game()->rockDict.end() && rock->second;
    }
};

// A whole run from the intro to the result screen.
class T04Runs : public T04RunTest, public ::testing::WithParamInterface<FirstTapRun> {};

TEST_P(T04Runs, PlaysFromTheIntroToTheResultScreenDiggingEachQuestion) {
    const FirstTapRun& c = GetParam();
    h.LoadScene(Define::SCENE_GAME);
    // He starts in row 1 and sinks one row per question, so question 0 finds him at 1 and question
    // 3 at -2.
    int depth = 1;
    for (size_t q = 0; q < c.firstTapRight.size(); ++q) {
        WaitForQuestion(static_cast<int>(q));
        EXPECT_EQ(static_cast<int>(game()->optionList.size()), c.cards[q]) << q;
        EXPECT_LT(game()->answerIndex, 3) << q;
        EXPECT_FLOAT_EQ(game()->manPos.y, static_cast<float>(depth)) << q;
        AnswerCurrent(!c.firstTapRight[q]);
        --depth;
    }
    // After five questions, for instance, depth is -4 and the final row is -5. The game object may
    // already be gone when the result shows, so the row is read only while it exists.
    WaitForResult();
    // The last question's dig ends with one more cell down, to the final diamond.
    EXPECT_FLOAT_EQ(game() ? game()->manPos.y : depth - 1, static_cast<float>(depth - 1));
    // The closing diamond has its own sound and plays once, whether the first taps were right or
    // wrong.
    EXPECT_EQ(StartsOfSound("Sounds/Game/Effect/T04_diamond_final"), 1);
    ExpectRunRecorded(c.firstTapRight, c.cards);
}

// The run's name becomes part of the test's name, so it must be unique and made of letters, digits
// and underscores, as GoogleTest demands.
INSTANTIATE_TEST_SUITE_P(FirstTaps, T04Runs, ::testing::ValuesIn(FirstTapRuns()),
                         [](const auto& info) { return info.param.name; });

TEST_F(T04RunTest, ThirtySixRocksLieUnderTheMinerAtTheStart) {
    h.LoadScene(Define::SCENE_GAME);
    ASSERT_TRUE(h.RunUntil([] { return game() && !game()->rockDict.empty(); }, 2));
    // Nine columns, -4 to 4, times four rows, 0 to -3, make 36.
    EXPECT_EQ(game()->rockDict.size(), 36u);
    for (int x = -4; x <= 4; ++x)
        for (int y = 0; y >= -3; --y) EXPECT_TRUE(RockAt(x, y)) << x << "," << y;
    // The miner's own starting cell lies above the ground and holds no rock.
    EXPECT_FALSE(RockAt(0, 1));
    // One cell is as wide as the miner, so a sideways move of one cell shifts him by his own
    // width.
    EXPECT_FLOAT_EQ(game()->moveDistance, game()->manObj->transform()->sizeDelta.x);
    EXPECT_EQ(game()->bgDict.size(), 1u);
}

TEST_F(T04RunTest, AFirstRightTapDigsThreeStrokesTowardItsPlaceAndFindsADiamond) {
    h.LoadScene(Define::SCENE_GAME);
    WaitForQuestion(0);
    // The direction and the viewer's place are taken before the tap, because the dig changes the
    // scene they are read from.
    const int dir = TargetDirection();
    const engine::Vector3 viewer = game()->viewerObj->transform()->position();
    Tap(game()->answerIndex);
    EXPECT_EQ(Record(0).Get("count").ToInt(), 1);
    EXPECT_TRUE(game()->answerGlowImages[game()->answerIndex]->gameObject()->activeSelf());
    EXPECT_EQ(game()->answerGlowImages[game()->answerIndex]->color, game()->glowColors[0]);
    h.Advance(0.45);
    EXPECT_EQ(StartsOfSound(Game_T04::kDigSound), 0);
    // Sideways, the cell beside him on the surface holds no rock: he walks there, then digs down.
    ASSERT_TRUE(h.RunUntil([] { return StartsOfSound(Game_T04::kDigSound) == 1; }, 1));
    // The miner's cell is already the one being dug at the first stroke, while its rock still
    // stands: from (0, 1) a dig to the right gives (1, 0).
    EXPECT_FLOAT_EQ(game()->manPos.x, static_cast<float>(dir));
    EXPECT_FLOAT_EQ(game()->manPos.y, 0);
    EXPECT_TRUE(game()->rockObjs[1]->activeSelf());
    EXPECT_TRUE(game()->boomParticle->activeSelf());
    ASSERT_TRUE(h.RunUntil([] { return StartsOfSound(Game_T04::kDigSound) == 2; }, 0.5));
    // The second crack replaces the first instead of lying over it, and the rock itself stays
    // until the third stroke.
    EXPECT_FALSE(game()->rockObjs[1]->activeSelf());
    EXPECT_TRUE(game()->rockObjs[2]->activeSelf());
    EXPECT_TRUE(RockAt(dir, 0));
    ASSERT_TRUE(h.RunUntil([] { return StartsOfSound(Game_T04::kDigSound) == 3; }, 0.5));
    // The third stroke's results are read one step after its sound is first seen.
    h.Step();
    EXPECT_FALSE(RockAt(dir, 0));
    // The key outlives the rock: the cell is remembered as dug, which differs from a cell that was
    // never filled.
    EXPECT_TRUE(game()->rockDict.count({dir, 0}));
    EXPECT_TRUE(DiamondShown());
    EXPECT_TRUE(CardPlaying(game()->answerIndex, "answer_fadeout"));
    // The miner walks in, the diamond shines, and the world glides to keep him in view.
    ASSERT_TRUE(h.RunUntil([] { return StartsOfSound("Sounds/Game/Effect/T04_diamond") == 1; }, 1));
    EXPECT_TRUE(game()->daimondAnima->isPlaying());
    EXPECT_FALSE(InputOn());
    WaitForQuestion(1, 3);
    EXPECT_FALSE(DiamondShown());
    // The distance is in canvas units, so the canvas scale turns it into world units before it is
    // compared with world positions.
    const float cell = game()->moveDistance * game()->transform()->lossyScale().x;
    // The world moves against the miner: a dig to the right shifts the viewer one cell left, and a
    // dig straight down leaves its x alone. The first descent does not move it vertically.
    EXPECT_NEAR(game()->viewerObj->transform()->position().x, viewer.x - dir * cell, 1e-4);
    EXPECT_NEAR(game()->viewerObj->transform()->position().y, viewer.y, 1e-4);
    // The viewer's cell is the miner's negated, so (1, 0) for him gives (-1, 0) here.
    EXPECT_FLOAT_EQ(game()->viewerPos.x, -game()->manPos.x);
    EXPECT_FLOAT_EQ(game()->viewerPos.y, -game()->manPos.y);
}

TEST_F(T04RunTest, AWrongFirstTapGivesAPlainDigAndTheCardFadesAtTheThirdStroke) {
    h.LoadScene(Define::SCENE_GAME);
    WaitForQuestion(0);
    const int wrong = WrongCard();
    Tap(wrong);
    EXPECT_EQ(game()->answerGlowImages[wrong]->color, game()->glowColors[1]);
    // Input comes back only after the wrong card's glow and frame are gone, so both can be checked
    // at once.
    ASSERT_TRUE(h.RunUntil(InputOn, 1));
    EXPECT_FALSE(game()->answerGlowImages[wrong]->gameObject()->activeSelf());
    EXPECT_FALSE(FrameShown(wrong));
    Tap(game()->answerIndex);
    ASSERT_TRUE(h.RunUntil([] { return StartsOfSound(Game_T04::kDigSound) == 3; }, 3));
    h.Step();
    // The later right tap still digs, but the diamond belongs to a right first tap alone, and the
    // recorded count stays 0.
    EXPECT_FALSE(DiamondShown());
    EXPECT_TRUE(CardPlaying(game()->answerIndex, "answer_fadeout"));
    WaitForQuestion(1, 3);
    EXPECT_EQ(StartsOfSound("Sounds/Game/Effect/T04_diamond"), 0);
    EXPECT_EQ(Record(0).Get("count").ToInt(), 0);
}

TEST_F(T04RunTest, ThePanelFollowsTheMinerDownOnceAtTheSecondQuestion) {
    h.LoadScene(Define::SCENE_GAME);
    WaitForQuestion(0);
    // The panel is compared in world units, hence the vertical canvas scale.
    const float cell = game()->moveDistance * game()->transform()->lossyScale().y;
    const float start = game()->answerMainPanel->transform()->position().y;
    std::vector<float> seen;
    for (int q = 0; q < 3; ++q) {
        WaitForQuestion(q);
        seen.push_back(game()->answerMainPanel->transform()->position().y);
        Tap(game()->answerIndex);
    }
    EXPECT_FLOAT_EQ(seen[0], start);
    // The panel drops one cell between the first and second question and then keeps that height,
    // although the miner goes on sinking.
    EXPECT_NEAR(seen[1], start - cell, 1e-5);
    EXPECT_NEAR(seen[2], start - cell, 1e-5);
}

TEST_F(T04RunTest, ACardGrowsHalfACellPerSymbolAndTheTargetStandsOnAFirstThreePlace) {
    UseEntry(R"({"code":"T04","question":["ㄅ","八","鳥"],"size":6})");
    h.LoadScene(Define::SCENE_GAME);
    for (int q = 0; q < 6; ++q) {
        WaitForQuestion(q);
        for (int card = 0; card < static_cast<int>(game()->optionList.size()); ++card) {
            const engine::Vector2 size = Holder(card)->transform()->sizeDelta;
            const float width = game()->answerSizeDelta.x;
            EXPECT_FLOAT_EQ(size.x, width);
            // A one-symbol card is square. Each further symbol adds half a cell of height, so
            // three symbols give the width plus one whole cell.
            EXPECT_FLOAT_EQ(size.y, width + game()->moveDistance * (game()->optionList[card].size - 1) * 0.5f);
            // The glow has a larger base size, so only its growth is compared: it must gain the
            // same height as the card.
            EXPECT_FLOAT_EQ(game()->answerGlowImages[card]->transform()->sizeDelta.y - game()->answerGlowSizeDelta.x,
                            size.y - width);
        }
        // The target has to stand on one of the first three places because those are the ones he
        // can dig toward. The loop accepts a match with any of them.
        const engine::Vector3 at = Holder(game()->answerIndex)->transform()->localPosition;
        bool direction = false;
        for (int place = 0; place < 3; ++place) direction |= at == game()->optionPositions[place];
        EXPECT_TRUE(direction) << q;
        Tap(game()->answerIndex);
    }
    WaitForResult();
}

// A clip shorter than the 0.3 s of a blow (or none at all) keeps the blows in
// order: the miner walks only after the third blow has broken the rock.
TEST_F(T04RunTest, WithoutArmClipsTheBlowsStillComeBeforeTheWalk) {
    UseEntry(R"({"code":"T04","question":["ㄅ","ㄆ"],"size":2})");
    h.LoadScene(Define::SCENE_GAME);
    WaitForQuestion(0);
    // The clips are removed once the question is up, when the game object exists, and before the
    // tap that would play them.
    game()->manHandAnim->RemoveClip("tunnel_hand_1");
    game()->manHandAnim->RemoveClip("tunnel_hand_2");
    const int dir = TargetDirection();
    Tap(game()->answerIndex);
    ASSERT_TRUE(h.RunUntil([] { return StartsOfSound(Game_T04::kDigSound) == 1; }, 2));
    // For a sideways dig he has already walked to the column by the first blow, so a change from
    // this position can only be the walk into the dug cell.
    const engine::Vector3 atBlows = game()->manObj->transform()->position();
    ASSERT_TRUE(h.RunUntil([atBlows] { return game()->manObj->transform()->position() != atBlows; }, 2));
    EXPECT_EQ(StartsOfSound(Game_T04::kDigSound), 3);
    EXPECT_FALSE(RockAt(dir, 0));
    WaitForQuestion(1, 4);
    EXPECT_EQ(h.CountLogged(engine::LogType::Error), 0);
}

// A cell, whether a tile and a rock may exist there, and whether its tile is turned round.
struct TileCase {
    int x, y;
    bool made;
    bool mirrored;
};

class T04Tiles : public T04RunTest, public ::testing::WithParamInterface<TileCase> {};

TEST_P(T04Tiles, TilesAreMirroredOnOddColumnsAndNeverMadeAboveTheGround) {
    const TileCase& c = GetParam();
    h.LoadScene(Define::SCENE_GAME);
    // The starting rocks must be in place first. The five cells expected to be made already lie
    // inside that grid, so CreateRock is also tried on filled cells.
    ASSERT_TRUE(h.RunUntil([] { return game() && !game()->rockDict.empty(); }, 2));
    game()->CreateBG(c.x, c.y);
    game()->CreateRock(c.x, c.y);
    const auto tile = game()->bgDict.find({c.x, c.y});
    // The tile is dereferenced below, so a mismatch has to end the test here.
    ASSERT_EQ(tile != game()->bgDict.end(), c.made);
    EXPECT_EQ(RockAt(c.x, c.y), c.made);
    if (!c.made) return;
    // Negative odd columns count as odd too. In C++ -3 % 2 is -1, so a test for a remainder of 1
    // would miss them.
    EXPECT_EQ(tile->second->transform()->localEulerAngles.y, c.mirrored ? 180 : 0);
    const engine::Vector2 size = game()->bgObj->transform()->sizeDelta;
    // Tiles lie edge to edge from the origin: cell (-3, -2) sits three tile widths left and two
    // heights down.
    EXPECT_EQ(tile->second->transform()->localPosition, (engine::Vector3{size.x * c.x, size.y * c.y, 0}));
}

INSTANTIATE_TEST_SUITE_P(Tiles, T04Tiles,
                         ::testing::Values(TileCase{1, 0, true, true}, TileCase{-1, -1, true, true},
                                           TileCase{-2, 0, true, false}, TileCase{-3, -2, true, true},
                                           TileCase{0, -1, true, false}, TileCase{0, 1, false, false}));

// Leaving stops everything the run started: nothing of it comes later.
class T04Leaving : public T04RunTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(T04Leaving, TheBackKeyEndsTheRunAndNothingOfItFiresLater) {
    // Held as a std::string so that the comparisons below look at the text and not at pointers.
    const std::string moment = GetParam();
    h.LoadScene(Define::SCENE_GAME);
    if (moment == "DuringTheIntro") {
        ASSERT_TRUE(h.RunUntil([] { return StartsOfSound(PreloadChain::kIntroFolder + "T04") == 1; }));
    } else {
        WaitForQuestion(0);
        Tap(moment == "AfterAWrongTap" ? WrongCard() : game()->answerIndex);
        // The last three moments share the same right tap and differ only in the wait: 0.2 s is
        // before the first stroke, 1.2 s is meant for the dig and 2.9 s for the glide.
        h.Advance(moment == "DuringTheDig" ? 1.2 : moment == "DuringTheGlide" ? 2.9 : 0.2);
    }
    h.PressKey(engine::KeyCode::Escape);
    ExpectNothingFiresAfterLeaving();
}

// There is no name generator, so the instances are numbered in this order: 0 is the intro and 4
// the glide.
INSTANTIATE_TEST_SUITE_P(Moments, T04Leaving,
                         ::testing::Values("DuringTheIntro", "AfterAWrongTap", "AfterARightTap", "DuringTheDig",
                                           "DuringTheGlide"));

// Entries the content should not hold: each run still plays to the result screen.
class T04Entries : public T04RunTest, public ::testing::WithParamInterface<BadEntry> {};

TEST_P(T04Entries, BadEntriesWarnAndStillReachTheResult) {
    PlayBadEntry(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Entries, T04Entries, ::testing::ValuesIn(BadEntries("T04")),
                         [](const auto& info) { return info.param.name; });

}  // namespace
