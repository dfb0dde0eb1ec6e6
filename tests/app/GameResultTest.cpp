/*
 * Plays short scripted runs in a headless app and checks what the result screen shows, when it
 * shows it, and where its buttons lead. PlayRun answers the questions, then Watch or WaitForResult
 * steps game time until the screen has come up. Timeline tests compare first appearances with
 * expected seconds; navigation tests tap a button and read the room for what comes next. The room
 * and map record must be set before the run starts, because the run and its ending work from them.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/anim/Animation.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Input.h"
#include "engine/ui/Text.h"
#include "app/screens/MessagePanel.h"
#include "app/utils/LanguageService.h"
#include "tests/app/GameTestSupport.h"

using namespace apptest;
using engine::GameObject;

namespace {

const std::string kPanel = "Canvas/Panel_Result/Panel/";

bool Shown(const std::string& path) { return GameObject::Find(path) != nullptr; }

bool Playing(const std::string& path, const std::string& clip = "") {
    GameObject* object = GameObject::Find(path);
    auto* animation = object ? object->GetComponent<engine::Animation>() : nullptr;
    return animation && (clip.empty() ? animation->isPlaying() : animation->IsPlaying(clip));
}

class GameResultTest : public GameRunTest {
protected:
    static constexpr double kStep = 1.0 / 120;

    // Steps in small frames and notes when each event of the result screen
    // first happens, in seconds from `start` (the first star, or the run's
    // end without one).
    std::map<std::string, double> Watch(double seconds, bool startsWithStar) {
        std::map<std::string, double> at;
        // -1 marks that the first star has not been seen yet. A run without stars counts from now,
        // so Watch must follow the run's end with no step between.
        double start = startsWithStar ? -1 : engine::Time::timeAsDouble();
        auto note = [&](const std::string& event, bool happened) {
            if (happened && !at.count(event)) at[event] = engine::Time::timeAsDouble() - start;
        };
        // The deadline is fixed before the first star shows, so the wait for it uses up part of
        // `seconds`.
        for (double end = engine::Time::timeAsDouble() + seconds; engine::Time::timeAsDouble() < end;) {
            h.Step(kStep);
            // The frame that sets the start is also noted below, which is why "star 1" is at
            // exactly 0.
            if (start < 0 && Shown(kPanel + "Image_Star_1")) start = engine::Time::timeAsDouble();
            if (start < 0) continue;
            for (int i = 1; i <= 3; ++i)
                note("star " + std::to_string(i), Shown(kPanel + "Image_Star_" + std::to_string(i)));
            note("coin", Playing(kPanel + "Image_Coin"));
            note("money", Shown(kPanel + "Text_Money"));
            note("buttons", Shown(kPanel + "Panel/Button_Main"));
            note("flashing", Playing(kPanel + "Panel/Button_Next", "flashing"));
            for (int i = 1; i <= 2; ++i)
                note("medal " + std::to_string(i), Shown("Canvas/Panel_Result/Medal_" + std::to_string(i)));
        }
        return at;
    }
    // Each event at its time, within the frame that reaches it.
    static void ExpectTimes(const std::map<std::string, double>& at, const std::map<std::string, double>& expected) {
        // An event due at 0.2 s passes between 0.2 and about 0.2083 s; the 1e-6 absorbs rounding
        // from adding up many steps.
        for (const auto& [event, time] : expected) {
            SCOPED_TRACE(event);
            ASSERT_TRUE(at.count(event));
            EXPECT_GE(at.at(event), time - 1e-6);
            EXPECT_LT(at.at(event), time + kStep + 1e-6);
        }
        // The reverse check: an unlisted event fails too, so leaving "flashing" or a medal out of
        // the list asserts that it did not happen during the watch.
        for (const auto& [event, time] : at) EXPECT_TRUE(expected.count(event)) << event << " at " << time;
    }

    // Waits for the next run's host and mini-game after a scene change.
    void WaitForNextRun() {
        // The old host and its mini-game would meet the other conditions at once, so the wait also
        // needs this reference to go empty when the old host is destroyed.
        engine::Ref<Game> old(host());
        ASSERT_TRUE(h.RunUntil(
            [&] { return !old && host() && miniGame() && !miniGame()->questionTimes.empty(); }, 5));
    }
    void WaitForStage() { ASSERT_TRUE(h.RunUntil([this] { return Loaded(Define::SCENE_STAGE); }, 5)); }
    void TapNext() {
        WaitForResult();
        ASSERT_TRUE(h.RunUntil([] { return Shown(kPanel + "Panel/Button_Next"); }));
        EXPECT_TRUE(h.Tap(kPanel + "Panel/Button_Next"));
    }
};

TEST_F(GameResultTest, TwoStarsWithoutMedalsFollowTheTimeline) {
    // Four of five first taps are right, which gives 0.8 and two stars; the fifth question is
    // corrected by a second tap and still counts as missed.
    PlayRun({true, true, true, true, false});
    ASSERT_EQ(host()->star, 2);
    // The bar set out from 0 in the frame of the run's end.
    engine::Transform* bar = GameObject::Find(kPanel + "Image_Bar")->transform();
    EXPECT_EQ(host()->percentBarTargetSize.x, 640) << "0.8 of the full width";
    EXPECT_LT(bar->sizeDelta.x, 640 * 0.1f);
    const std::string early = GameObject::Find(kPanel + "Text_Percent")->GetComponent<engine::Text>()->text;
    EXPECT_NE(early, "80.0%");
    EXPECT_EQ(early.back(), '%');

    // The coin comes at 0.2 s times the stars plus 0.2, here 0.6. Money follows 1 s later, the
    // buttons 0.4 s after that and the flashing another 0.45 s on.
    ExpectTimes(Watch(12, true), {{"star 1", 0}, {"star 2", 0.2}, {"coin", 0.6}, {"money", 1.6},
                                  {"buttons", 2.0}, {"flashing", 2.45}});
    EXPECT_EQ(bar->sizeDelta.x, 640);
    EXPECT_EQ(GameObject::Find(kPanel + "Text_Percent")->GetComponent<engine::Text>()->text, "80.0%");
    EXPECT_EQ(GameObject::Find(kPanel + "Text_Money")->GetComponent<engine::Text>()->text,
              std::to_string(host()->money));
    EXPECT_TRUE(Shown(kPanel + "Panel/Button_Replay"));
    EXPECT_TRUE(Shown(kPanel + "Panel/Button_Next"));
}

TEST_F(GameResultTest, ARunWithoutARightAnswerStartsAtOnceWithoutTheBar) {
    PlayRun({false, false});
    ASSERT_EQ(host()->rightCount, 0);
    // The same timeline with zero stars, counted from the run's end: the coin comes at 0.2 s.
    ExpectTimes(Watch(5, false), {{"coin", 0.2}, {"money", 1.2}, {"buttons", 1.6}});
    EXPECT_FALSE(Shown(kPanel + "Image_Bar"));
    EXPECT_EQ(GameObject::Find(kPanel + "Text_Percent")->GetComponent<engine::Text>()->text, "0.0%");
    EXPECT_TRUE(Shown(kPanel + "Panel/Button_Replay"));
    EXPECT_FALSE(Shown(kPanel + "Panel/Button_Next"));
}

// Each medal takes 1.7 s: they come at 2.2 and 3.9, and the buttons wait until 5.6. Without medals
// the buttons would come at 2.2, 0.4 s after the money.
TEST_F(GameResultTest, MedalsAppearOneByOneBeforeTheButtons) {
    Learners().levelCount = 100;
    Learner()["total_seconds"] = 3600;
    Learner()["money"] = 1990;
    PlayRun({true});
    ASSERT_EQ(host()->medalNameList, (std::vector<std::string>{"medal_hour_bronze", "medal_coin_gold"}));
    // Three stars: the coin at 0.8 s, the medal step at 2.2 s.
    ExpectTimes(Watch(10, true), {{"star 1", 0}, {"star 2", 0.2}, {"star 3", 0.4}, {"coin", 0.8}, {"money", 1.8},
                                  {"medal 1", 2.2}, {"medal 2", 3.9}, {"buttons", 5.6}, {"flashing", 6.05}});
    GameObject* medal = GameObject::Find("Canvas/Panel_Result/Medal_1");
    EXPECT_EQ(medal->GetComponent<engine::Image>()->sprite->name, "medal_hour_bronze");
    EXPECT_EQ(medal->transform()->localPosition, engine::Vector3());
    EXPECT_FALSE(medal->FindChild("Image_Symbol")->activeSelf());
}

TEST_F(GameResultTest, ASymbolMedalCarriesTheSymbol) {
    Learners().levelCount = 100;
    MapRecord()["symbols"] = JsonValue::Array();
    UserInfo::Instance()->InitUser();
    MapRecord()["symbols"][0] = JsonValue::Parse("[9,0]");
    PlayRun({true});
    // One list entry can hold two sprite names with a comma between: the first goes on the medal,
    // the second on its symbol child.
    ASSERT_EQ(host()->medalNameList, (std::vector<std::string>{"medal_symbol_bronze,symbol_01"}));
    ASSERT_TRUE(h.RunUntil([] { return Shown("Canvas/Panel_Result/Medal_1"); }, 10));
    GameObject* medal = GameObject::Find("Canvas/Panel_Result/Medal_1");
    EXPECT_EQ(medal->GetComponent<engine::Image>()->sprite->name, "medal_symbol_bronze");
    GameObject* symbol = medal->FindChild("Image_Symbol");
    ASSERT_TRUE(symbol->activeSelf());
    EXPECT_EQ(symbol->GetComponent<engine::Image>()->sprite->name, "symbol_01");
}

TEST_F(GameResultTest, TheBackKeyLeavesARunButDoesNothingOnTheResultScreen) {
    StartRun();
    h.PressKey(engine::KeyCode::Escape);
    EXPECT_EQ(Game_TST::stops, 1);
    WaitForStage();

    // Clears the stop counted above, so that the final 0 speaks for the second run alone.
    Game_TST::Reset();
    PlayRun({true});
    WaitForResult();
    h.PressKey(engine::KeyCode::Escape);
    h.Advance(2);
    EXPECT_FALSE(Loaded(Define::SCENE_STAGE));
    EXPECT_EQ(Game_TST::stops, 0);
}

TEST_F(GameResultTest, MainLeavesForTheStageMapWithTheRoomAsItWas) {
    SetRoom(1, 0, 0);
    PlayRun({true});
    WaitForResult();
    EXPECT_TRUE(h.Tap(kPanel + "Panel/Button_Main"));
    WaitForStage();
    EXPECT_EQ(CurrentRoom().questionIndex, 1);
    EXPECT_EQ(Game_TST::stops, 1);
}

TEST_F(GameResultTest, ReplayRestartsTheLevelAtItsFirstEntry) {
    // Entry 1 belongs to the level that starts at entry 0, so Replay goes back one entry and keeps
    // ordinal 0.
    SetRoom(1, 0, 0);
    PlayRun({false});
    WaitForResult();
    EXPECT_TRUE(h.Tap(kPanel + "Panel/Button_Replay"));
    WaitForNextRun();
    EXPECT_EQ(CurrentRoom().questionIndex, 0);
    EXPECT_EQ(CurrentRoom().gameCode, "TST");
    EXPECT_EQ(CurrentRoom().starIndex, 0);
}

// A level start of -1 means unknown: Replay then falls back on the entry played, 1, and logs one
// warning.
TEST_F(GameResultTest, ReplayOfALevelEnteredWithoutItsStartRestartsTheEntryPlayed) {
    // The development entry sets the entry and the ordinal only.
    SetRoom(1, -1, 0);
    PlayRun({true});
    WaitForResult();
    EXPECT_TRUE(h.Tap(kPanel + "Panel/Button_Replay"));
    WaitForNextRun();
    EXPECT_EQ(CurrentRoom().questionIndex, 1);
    EXPECT_EQ(h.CountLogged(engine::LogType::Warning, "first entry is unknown"), 1);
}

struct RouteRow {
    const char* name;
    int from;          // the entry played
    int levelStart;    // and its level's first entry
    int ordinal;
    const char* stars;  // the map record's "stars" before the run
    int to;            // the entry played next
    int toLevelStart;
    int toOrdinal;
};

TEST_F(GameResultTest, NextGoesOnThroughTheEntriesOfTheMap) {
    // In the last row entry 3 is a card level with ordinal 2. Slot 2 of "stars" already holds -20,
    // so the card counts as drawn and Next goes from entry 2 to entry 4, ordinal 3.
    const std::vector<RouteRow> rows = {
        {"same unit and level", 0, 0, 0, "[]", 1, 0, 0},
        {"a new level", 1, 0, 0, "[]", 2, 2, 1},
        {"past a card drawn before", 2, 2, 1, "[3,3,-20]", 4, 4, 3},
    };
    for (const RouteRow& row : rows) {
        SCOPED_TRACE(row.name);
        // PlayRun expects exactly one finish, so the count from the row before must go.
        Game_TST::Reset();
        SetMapRecord(std::string(R"({"stars":)") + row.stars + "}");
        SetRoom(row.from, row.levelStart, row.ordinal);
        PlayRun({true});
        TapNext();
        WaitForNextRun();
        EXPECT_EQ(CurrentRoom().questionIndex, row.to);
        EXPECT_EQ(CurrentRoom().questionStartIndex, row.toLevelStart);
        EXPECT_EQ(CurrentRoom().starIndex, row.toOrdinal);
        EXPECT_EQ(CurrentRoom().gameCode, "TST");
    }
}

// Content may name a mini-game that this build lacks: the learner hears "no_game", never "crash".
TEST_F(GameResultTest, AnEntryWithoutAMiniGameSceneEndsWithTheNoGameMessage) {
    JsonValue& questions = SystemManager::Instance()->questions;
    questions[1]["code"] = "T99";
    const std::string noGame = Language::LanguageService::Instance()->GetStringByKey("no_game");
    // Ends by clearing the log, because each use expects exactly one warning about the scene.
    auto leavesWithNoGame = [&] {
        ASSERT_TRUE(h.RunUntil([] { return MessagePanel::isShow(); }, 5));
        EXPECT_EQ(MessagePanel::dataList().at(0).message, noGame);
        EXPECT_TRUE(h.Tap("MessagePanel/Panel_Message/Button_Enter"));
        WaitForStage();
        EXPECT_EQ(h.CountLogged(engine::LogType::Error), 0);
        EXPECT_EQ(h.CountLogged(engine::LogType::Warning, "no scene \"Game_T99\""), 1);
        h.ClearLogged();
    };
    {
        SCOPED_TRACE("Next onto it");
        PlayRun({true});
        TapNext();
        leavesWithNoGame();
    }
    {
        SCOPED_TRACE("a run started on it");
        // SetRoom copies the code from the changed entry, so the room now asks for T99. The scene
        // is loaded directly because StartRun would wait for a first question that cannot come.
        SetRoom(1, 0, 0);
        h.LoadScene(Define::SCENE_GAME);
        leavesWithNoGame();
    }
}

TEST_F(GameResultTest, ADamagedMapRecordIsAWarningAndTheRunStillEnds) {
    SetMapRecord(R"({"stars":"three","units":7,"medals":{"1":2}})");
    PlayRun({true});
    WaitForResult();
    EXPECT_EQ(h.CountLogged(engine::LogType::Error), 0) << "an error would end the run with the crash message";
    EXPECT_GE(h.CountLogged(engine::LogType::Warning, "is not an array"), 3);
    EXPECT_EQ(MapRecord().Get("stars").ToString(), "three") << "the damaged field is left as it was";
}

TEST_F(GameResultTest, ACardLevelAfterACardLevelReplacesTheCardOnScreen) {
    SystemManager* content = SystemManager::Instance();
    // Two card levels in a row, spelled "Card" and "card": both must be taken as card levels. The
    // maps and the question list are set together, as in SetUp.
    content->maps[0]["questions"] = JsonValue::Parse(R"([{"code":"TST","unit":1,"level":1},
        {"code":"Card","unit":1,"level":2},{"code":"card","unit":1,"level":3},{"code":"TST","unit":1,"level":4}])");
    content->questions = content->maps.Get(0).Get("questions");
    PlayRun({true});
    TapNext();
    ASSERT_TRUE(h.RunUntil([this] { return Loaded(Define::SCENE_CARD); }));
    // The first card is drawn (its value stored at the turn) and its back button goes on.
    MapRecord()["stars"].Add(-40);
    ASSERT_TRUE(CardPanel::finalCB());
    h.Step();
    // Loaded would also be true with two card scenes open, so the scenes are counted.
    int cards = 0;
    for (int i = 0; i < engine::SceneManager::sceneCount(); ++i)
        cards += engine::SceneManager::GetSceneAt(i)->name() == Define::SCENE_CARD;
    EXPECT_EQ(cards, 1);
    EXPECT_EQ(CardPanel::starIndex, 2);
}

// Entry 3 has ordinal 2 and its slot in "stars" holds no drawn value, so Next opens the card
// instead of passing over it.
TEST_F(GameResultTest, ACardLevelStillToDrawOpensTheLuckyCardWhichGoesOn) {
    SetRoom(2, 2, 1);
    PlayRun({true});
    TapNext();
    ASSERT_TRUE(h.RunUntil([this] { return Loaded(Define::SCENE_CARD); }));
    EXPECT_TRUE(Loaded(Define::SCENE_GAME)) << "on top of the result screen";
    EXPECT_EQ(CardPanel::starIndex, 2);
    EXPECT_EQ(CurrentRoom().questionIndex, 3);
    ASSERT_TRUE(CardPanel::finalCB);
    // The lucky card's back button: the callback moves on to another scene.
    EXPECT_TRUE(CardPanel::finalCB());
    WaitForNextRun();
    EXPECT_EQ(CurrentRoom().questionIndex, 4);
    EXPECT_EQ(CurrentRoom().questionStartIndex, 4);
    EXPECT_EQ(CurrentRoom().starIndex, 3);
}

TEST_F(GameResultTest, NextAfterTheLastEntryOfAnUnfinishedMapReturnsToTheStageMap) {
    SetRoom(4, 4, 3);
    PlayRun({true});
    TapNext();
    WaitForStage();
    EXPECT_EQ(CurrentRoom().questionIndex, -1);
    EXPECT_EQ(CurrentRoom().gameCode, "");
    EXPECT_FALSE(Learners().isFinish);
}

TEST_F(GameResultTest, NextAfterTheLastEntryOfAFinishedMapShowsTheCertificate) {
    // The finish date is the one difference in setup from the test before, and it puts the
    // certificate ahead of the stage map.
    SetMapRecord(R"({"finish_date":"2026年03月01日"})");
    SetRoom(4, 4, 3);
    PlayRun({true});
    TapNext();
    ASSERT_TRUE(h.RunUntil([this] { return Loaded(Define::SCENE_FINISH); }));
    EXPECT_FALSE(Shown(kPanel + "Panel/Button_Next")) << "the Next button disappears";
    EXPECT_TRUE(Shown(kPanel + "Panel/Button_Main"));
    ASSERT_TRUE(FinishPanel::finalCB);
    FinishPanel::finalCB();
    WaitForStage();
    EXPECT_TRUE(Learners().isFinish);
    EXPECT_EQ(CurrentRoom().questionIndex, -1);
}

// NextGame is called in the middle of a run, before a result screen has put up a Next button to
// hide, so the absent button must not log an error.
TEST_F(GameResultTest, ADemonstrationGoingOnPastTheLastEntryNeedsNoResultButtons) {
    SetMapRecord(R"({"finish_date":"2026年03月01日"})");
    SetRoom(4, 4, 3);
    StartRun();
    host()->UpdateLockTime();
    host()->NextGame();
    ASSERT_TRUE(h.RunUntil([this] { return Loaded(Define::SCENE_FINISH); }));
    FinishPanel::finalCB();
    WaitForStage();
    EXPECT_EQ(h.CountLogged(engine::LogType::Error), 0);
}

}  // namespace
