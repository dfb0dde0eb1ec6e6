#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "tests/app/T03TestSupport.h"

using namespace apptest;

namespace {

// A whole run from the intro to the result screen.
class T03Runs : public T03RunTest, public ::testing::WithParamInterface<FirstTapRun> {};

TEST_P(T03Runs, PlaysFromTheIntroToTheResultScreen) {
    const FirstTapRun& c = GetParam();
    h.LoadScene(Define::SCENE_GAME);
    std::array<int, Game_T03::kLanes> steps{};
    std::array<float, Game_T03::kLanes> startX{};
    for (size_t q = 0; q < c.firstTapRight.size(); ++q) {
        WaitForQuestion(static_cast<int>(q));
        if (q == 0)
            for (int lane = 0; lane < Game_T03::kLanes; ++lane) startX[lane] = DogX(lane);
        const int cards = c.cards[q];
        ASSERT_EQ(static_cast<int>(game()->optionList.size()), cards) << "question " << q;
        // Two cards stand on two of the places 0 to 2; more take places 0 to 2 in card order, then 3 and 4.
        std::set<int> places;
        for (int card = 0; card < cards; ++card) {
            const int place = PlaceOf(card);
            places.insert(place);
            if (cards <= 2) { EXPECT_LT(place, 3) << "question " << q << " card " << card; }
            if (cards >= 3) { EXPECT_EQ(place < 3, card < 3) << "question " << q << " card " << card; }
            if (cards >= 3 && card < 3) { EXPECT_EQ(place, card) << "question " << q; }
        }
        EXPECT_EQ(static_cast<int>(places.size()), cards) << "question " << q;
        for (int card = cards; card < Game_T03::kPlaces; ++card) EXPECT_FALSE(HolderShown(card)) << q << " " << card;
        EXPECT_EQ(game()->optionList[game()->answerIndex].symbol, game()->question);

        const int lane = game()->LaneOf(game()->answerIndex);
        AnswerCurrent(!c.firstTapRight[q]);
        ++steps[lane];
        if (q + 1 < c.firstTapRight.size()) {
            WaitForQuestion(static_cast<int>(q + 1));
            // The next question follows the step at once; only the target's lane's dog moved.
            for (int l = 0; l < Game_T03::kLanes; ++l)
                EXPECT_NEAR(DogX(l), startX[l] + steps[l] * game()->moveDistance, 1e-4) << "question " << q;
        }
    }
    WaitForPodium();
    // Ranked by steps, most first; each dog's flag went to its own lane.
    const auto ranks = game()->Ranks();
    for (int r = 0; r + 1 < Game_T03::kLanes; ++r) EXPECT_GE(steps[ranks[r]], steps[ranks[r + 1]]);
    for (int r = 0; r < Game_T03::kLanes; ++r) {
        EXPECT_EQ(At(game()->dogObjs[ranks[r]]), At(game()->dogFinalObjs[r])) << r;
        EXPECT_FALSE(game()->flagObjs[r]->activeSelf()) << r;
    }
    WaitForResult();
    ExpectRunRecorded(c.firstTapRight, c.cards);
}

INSTANTIATE_TEST_SUITE_P(FirstTaps, T03Runs, ::testing::ValuesIn(FirstTapRuns()),
                         [](const auto& info) { return info.param.name; });

TEST_F(T03RunTest, ARightTapFadesTheCardsThenItsLanesDogRunsOneStep) {
    h.LoadScene(Define::SCENE_GAME);
    WaitForQuestion(0);
    const int card = game()->answerIndex;
    const int lane = game()->LaneOf(card);
    const float startX = DogX(lane);
    Tap(card);
    EXPECT_EQ(game()->cards.Frame(card)->sprite, game()->cards.answerSprites[game()->answerWordSize + 2]);
    EXPECT_EQ(game()->cards.answerSymbolImages[card * 3]->color, (engine::Color{1, 1, 1, 1}));
    EXPECT_TRUE(CardPlaying(card, "answer_success"));
    EXPECT_EQ(Record(0).Get("count").ToInt(), 1);
    h.Advance(0.7);  // the success clip is over: every shown card fades
    EXPECT_TRUE(CardPlaying(card, "answer_success") == false && CardPlaying(card, "answer_fadeout"));
    EXPECT_TRUE(CardPlaying(WrongCard(), "answer_fadeout"));
    EXPECT_FALSE(InputOn());
    h.Advance(0.35);  // 1 s after the tap: the cards go and the dog runs, barking
    for (int c = 0; c < Game_T03::kPlaces; ++c) EXPECT_FALSE(HolderShown(c)) << c;
    EXPECT_TRUE(Playing(game()->dogAnims[3 * lane]->gameObject(), "dog_foot_1_1"));
    EXPECT_TRUE(Playing(game()->dogAnims[3 * lane + 1]->gameObject(), "dog_foot_1_2"));
    EXPECT_TRUE(game()->dogAnims[3 * lane + 2]->isPlaying());
    EXPECT_EQ(StartsOfSound(Game_T03::kBarkSound), 1);
    EXPECT_GT(DogX(lane), startX);
    for (int other = 0; other < Game_T03::kLanes; ++other)
        if (other != lane) { EXPECT_FALSE(game()->dogAnims[3 * other + 2]->isPlaying()); }
    WaitForQuestion(1);
    EXPECT_NEAR(DogX(lane), startX + game()->moveDistance, 1e-4);
    EXPECT_FALSE(game()->dogAnims[3 * lane + 2]->isPlaying());
    // The step takes the way to the goal over the five questions, at 300 reference pixels a second.
    const float goalX = game()->transform()->Find(Game_T03::kGoalName)->position().x;
    EXPECT_NEAR(game()->moveDistance, (goalX - startX) / 5, 1e-4);
}

TEST_F(T03RunTest, AWrongTapGivesItsLanesDogTheWrongLookForHalfASecond) {
    h.LoadScene(Define::SCENE_GAME);
    WaitForQuestion(0);
    const int wrong = WrongCard();
    const int lane = game()->LaneOf(wrong);
    const std::string pinyin = game()->optionList[game()->answerIndex].pinyin;
    Tap(wrong);
    EXPECT_TRUE(WrongLook(lane));
    EXPECT_FALSE(game()->dogObjs[lane]->transform()->GetChild(0)->gameObject()->activeSelf());
    EXPECT_EQ(game()->cards.answerSymbolImages[wrong * 3]->color, (engine::Color{1, 0, 0, 1}));
    EXPECT_TRUE(CardPlaying(wrong, "answer_fail"));
    h.Advance(0.45);
    EXPECT_TRUE(WrongLook(lane));
    ASSERT_TRUE(h.RunUntil(InputOn, 0.2));
    EXPECT_FALSE(WrongLook(lane));
    EXPECT_TRUE(game()->dogObjs[lane]->transform()->GetChild(0)->gameObject()->activeSelf());
    EXPECT_FALSE(game()->cards.Frame(wrong)->gameObject()->activeInHierarchy());
    EXPECT_EQ(game()->cards.answerSymbolImages[wrong * 3]->color, game()->colors[1]);
    EXPECT_EQ(StartsOfSound(pinyin), 2);
    EXPECT_EQ(game()->answerCombo, -1);
    Tap(game()->answerIndex);
    EXPECT_EQ(Record(0).Get("count").ToInt(), 0);
    EXPECT_TRUE(Record(0).Get("success").ToBool());
}

TEST_F(T03RunTest, TheTimeOutFlashesTheTargetAndTheSoundButtonReplaysTheWord) {
    ExpectTheTimeOutFlashesTheTargetAndTheSoundButtonReplays();
    EXPECT_EQ(host()->answerJSONs.Count(), 1);
}

// Cards scale by their symbol count, whatever their place.
TEST_F(T03RunTest, CardsScaleBySymbolCount) {
    UseEntry(R"({"code":"T03","question":["ㄅ","八","小"],"size":4})");
    h.LoadScene(Define::SCENE_GAME);
    for (int q = 0; q < 3; ++q) {
        WaitForQuestion(q);
        for (int card = 0; card < static_cast<int>(game()->optionList.size()); ++card) {
            const float expected = 0.9f - 0.1f * static_cast<float>(game()->optionList[card].size);
            EXPECT_FLOAT_EQ(game()->cards.Frame(card)->transform()->localScale.x, expected) << q << " " << card;
            EXPECT_FLOAT_EQ(game()->cards.Frame(card)->transform()->localScale.y, expected) << q << " " << card;
        }
        Tap(game()->answerIndex);
    }
}

// A card off every lane's level counts as lane 0; each place belongs to its lane.
TEST_F(T03RunTest, ACardsLaneIsTheLaneItStandsLevelWith) {
    h.LoadScene(Define::SCENE_GAME);
    WaitForQuestion(0);
    engine::Transform* holder = game()->cards.Holder(0)->transform();
    const std::array<int, Game_T03::kPlaces> laneOfPlace{0, 1, 2, 0, 2};
    for (int place = 0; place < Game_T03::kPlaces; ++place) {
        holder->SetPosition(game()->optionPositions[place]);
        EXPECT_EQ(game()->LaneOf(0), laneOfPlace[place]) << place;
    }
    // Nine reference pixels above lane 2's level is still lane 2; between the lanes is lane 0.
    const float pixel = game()->transform()->lossyScale().y;
    holder->SetPosition(game()->optionPositions[2] + engine::Vector3{0, 9 * pixel, 0});
    EXPECT_EQ(game()->LaneOf(0), 2);
    holder->SetPosition((game()->optionPositions[1] + game()->optionPositions[2]) * 0.5f);
    EXPECT_EQ(game()->LaneOf(0), 0);
}

// The finale: the dogs race to the goal, take their flags there by arrival,
// run on to the end, and 1.5 s after the last arrives the cover, the podium,
// the uncover and 3.2 s later the result.
TEST_F(T03RunTest, TheFinaleRanksTheDogsByTheirStepsAndEndsOnThePodium) {
    UseEntry(R"({"code":"T03","question":["ㄅ","ㄆ"],"size":3})");
    h.LoadScene(Define::SCENE_GAME);
    std::array<int, Game_T03::kLanes> steps{};
    for (int q = 0; q < 3; ++q) {
        WaitForQuestion(q);
        ++steps[game()->LaneOf(game()->answerIndex)];
        Tap(game()->answerIndex);
    }
    ASSERT_TRUE(h.RunUntil([] { return game()->dogAnims[2]->isPlaying() && game()->dogAnims[5]->isPlaying() &&
                                       game()->dogAnims[8]->isPlaying(); },
                           5));
    const auto ranks = game()->Ranks();
    EXPECT_GE(steps[ranks[0]], steps[ranks[1]]);
    EXPECT_GE(steps[ranks[1]], steps[ranks[2]]);
    const float goalX = game()->transform()->Find(Game_T03::kGoalName)->position().x;
    const float endX = game()->transform()->Find(Game_T03::kEndName)->position().x;
    // The leader passes the goal first and takes flag 0 in its own lane.
    ASSERT_TRUE(h.RunUntil([] { return game()->flagObjs[0]->activeSelf(); }, 10));
    EXPECT_EQ(At(game()->flagObjs[0]), game()->flagPositions[ranks[0]]);
    EXPECT_GE(DogX(ranks[0]), goalX - 1e-4f);
    ASSERT_TRUE(h.RunUntil([] { return game()->flagObjs[2]->activeSelf(); }, 10));
    EXPECT_EQ(At(game()->flagObjs[2]), game()->flagPositions[ranks[2]]);
    EXPECT_EQ(StartsOfSound(Game_T03::kRankSound), 3);
    ASSERT_TRUE(h.RunUntil([ranks, endX] { return std::fabs(DogX(ranks[2]) - endX) < 1e-4f; }, 10));
    engine::GameObject* cover = game()->blackAnim->gameObject();
    h.Advance(1.45);
    EXPECT_FALSE(cover->activeSelf());
    ASSERT_TRUE(h.RunUntil([cover] { return cover->activeSelf(); }, 0.1));
    EXPECT_TRUE(game()->blackAnim->IsPlaying("dog_black_1"));
    WaitForPodium();
    EXPECT_TRUE(game()->blackAnim->IsPlaying("dog_black_2"));
    EXPECT_EQ(StartsOfSound(Game_T03::kClapSound), 1);
    for (int dog = 0; dog < 3 * Game_T03::kLanes; ++dog) EXPECT_FALSE(game()->dogAnims[dog]->isPlaying()) << dog;
    ASSERT_TRUE(h.RunUntil([cover] { return !cover->activeSelf(); }, 1));
    h.Advance(3.1);
    EXPECT_FALSE(engine::GameObject::Find("Canvas/Panel_Result/Panel/Panel/Button_Main"));
    WaitForResult();
    EXPECT_EQ(h.CountLogged(engine::LogType::Error), 0);
}

// An entry without "size" asks one question; its step covers the whole way to the goal.
TEST_F(T03RunTest, WithoutASizeTheOneStepReachesTheGoal) {
    UseEntry(R"({"code":"T03","question":["ㄅ","ㄆ"]})");
    h.LoadScene(Define::SCENE_GAME);
    WaitForQuestion(0);
    const float goalX = game()->transform()->Find(Game_T03::kGoalName)->position().x;
    ASSERT_TRUE(std::isfinite(game()->moveDistance));
    const int lane = game()->LaneOf(game()->answerIndex);
    Tap(game()->answerIndex);
    // The finale finds that dog at the goal already: it takes flag 0 at once.
    const int other = (lane + 1) % Game_T03::kLanes;
    ASSERT_TRUE(h.RunUntil([other] { return game()->dogAnims[3 * other + 2]->isPlaying(); }, 10));
    EXPECT_EQ(game()->Ranks()[0], lane);
    EXPECT_TRUE(game()->flagObjs[0]->activeSelf());
    EXPECT_GE(DogX(lane), goalX - 1e-4f);
    EXPECT_LT(DogX(other), goalX);
    WaitForResult();
    EXPECT_EQ(host()->answerJSONs.Count(), 1);
    EXPECT_EQ(h.CountLogged(engine::LogType::Error), 0);
}

// Leaving stops everything the run started: nothing of it comes later.
class T03Leaving : public T03RunTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(T03Leaving, TheBackKeyEndsTheRunAndNothingOfItFiresLater) {
    const std::string moment = GetParam();
    UseEntry(R"({"code":"T03","question":["ㄅ","ㄆ"],"size":2,"intro":"T03"})");
    h.LoadScene(Define::SCENE_GAME);
    if (moment == "DuringTheIntro") {
        ASSERT_TRUE(h.RunUntil([] { return StartsOfSound(PreloadChain::kIntroFolder + "T03") == 1; }));
    } else if (moment == "DuringTheFinale") {
        for (int q = 0; q < 2; ++q) {
            WaitForQuestion(q);
            Tap(game()->answerIndex);
        }
        ASSERT_TRUE(h.RunUntil([] { return game()->flagObjs[0]->activeSelf(); }, 10));
    } else {
        WaitForQuestion(0);
        Tap(moment == "AfterAWrongTap" ? WrongCard() : game()->answerIndex);
        h.Advance(moment == "DuringTheStep" ? 1.1 : 0.2);
    }
    h.PressKey(engine::KeyCode::Escape);
    ExpectNothingFiresAfterLeaving();
}

INSTANTIATE_TEST_SUITE_P(Moments, T03Leaving,
                         ::testing::Values("DuringTheIntro", "AfterAWrongTap", "AfterARightTap", "DuringTheStep",
                                           "DuringTheFinale"));

// Entries the content should not hold: each run still plays to the result screen.
class T03Entries : public T03RunTest, public ::testing::WithParamInterface<BadEntry> {};

TEST_P(T03Entries, BadEntriesWarnAndStillReachTheResult) {
    PlayBadEntry(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Entries, T03Entries, ::testing::ValuesIn(BadEntries("T03")),
                         [](const auto& info) { return info.param.name; });

}  // namespace
