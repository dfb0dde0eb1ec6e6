#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/game/minigames/demo/Game_D04.h"
#include "engine/anim/Animation.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "tests/app/DemoTestSupport.h"

using namespace apptest;
using Names = std::vector<std::string>;

// D04: the four tones on four race cars, sounded in tone order, then each car to the middle and back.

namespace {

const char* const kEntries = R"([
    {"code":"D04","unit":2,"level":4,"intro":"intro_07","question":["湯","糖","躺","燙"]},
    {"code":"D04","unit":2,"level":5,"question":["糖","拔","麻"]},
    {"code":"D04","unit":2,"level":6,"question":["嗎","拔"]},
    {"code":"D04","unit":2,"level":7,"question":["燙","沒有這個字"],"other":["爸"]},
    {"code":"D04","unit":2,"level":8,"question":["沒有這個字"]},
    {"code":"D04","unit":2,"level":8,"question":["湯"]}])";

constexpr const char* kEngine = "D04_T10_car_engine";

class DemoToneCarsTest : public DemoRunTest {
protected:
    void SetUp() override {
        DemoRunTest::SetUp();
        SetEntries(kEntries);
    }
    static Game_D04* cars() { return dynamic_cast<Game_D04*>(demo()); }
    // The words on the cars, "" for a refuel car.
    static Names CarWords() {
        Names words;
        for (const SingleWord& word : cars()->carWords) words.push_back(word.pinyin);
        return words;
    }
    static int RefuelSigns(int car) {
        engine::Transform* panel = cars()->carPanelObjs[car]->transform();
        int signs = 0;
        for (int i = 0; i < panel->childCount(); ++i) signs += panel->GetChild(i)->gameObject()->name() == "Image_Refuel";
        return signs;
    }
    static int EngineStarts() {
        int n = 0;
        for (const std::string& clip : Sounds()) n += clip == kEngine;
        return n;
    }
    // Whether car k's card shows its highlighted frame and white symbols.
    static bool Lit(int car) {
        const int size = cars()->carWords[car].size;
        const bool frameLit =
            Frame(car)->sprite == cars()->cards.answerSprites[WordCards::FrameIndex(size, true)];
        const bool white = cars()->cards.answerSymbolImages[3 * car]->color == engine::Color{1, 1, 1, 1};
        EXPECT_EQ(frameLit, white) << car;
        return frameLit;
    }
    static float Alpha(engine::GameObject* object) { return object->GetComponent<engine::CanvasGroup>()->alpha; }
};

// The cars each entry gets, the word sounds of the sound and car passes, and what is tappable at the end.
struct CarCase {
    int entry;
    Names cars;
    Names sounds;
};

TEST_F(DemoToneCarsTest, EachCarCarriesTheFirstWordOfItsToneAndSoundsThenRunsInToneOrder) {
    for (const CarCase& c :
         {CarCase{0, {"tang1", "tang2", "tang3", "tang4"},
                  {"tang1", "tang2", "tang3", "tang4", "tang1", "tang2", "tang3", "tang4"}},
          // All of the second tone: the first of them, the other cars refuel.
          CarCase{1, {"", "tang2", "", ""}, {"tang2", "tang2"}},
          // A neutral-tone word gets no car.
          CarCase{2, {"", "ba2", "", ""}, {"ba2", "ba2"}},
          // Of two fourth-tone words, the "question" one; an unknown key takes no car.
          CarCase{3, {"", "", "", "tang4"}, {"tang4", "tang4"}},
          // No word at all: four refuel cars, straight to the end menu.
          CarCase{4, {"", "", "", ""}, {}}}) {
        SCOPED_TRACE(c.entry);
        Open(c.entry);
        ASSERT_NE(cars(), nullptr);
        EXPECT_EQ(CarWords(), c.cars);
        for (int car = 0; car < Game_D04::kCars; ++car) {
            EXPECT_EQ(RefuelSigns(car), c.cars[car].empty() ? 1 : 0) << car;
            EXPECT_EQ(Frame(car)->gameObject()->activeInHierarchy(), !c.cars[car].empty()) << car;
        }
        WaitForMenu(60);
        EXPECT_EQ(WordSounds(), c.sounds);
        EXPECT_EQ(EngineStarts(), static_cast<int>(c.sounds.size()) / 2);
        for (int car = 0; car < Game_D04::kCars; ++car)
            EXPECT_EQ(demo()->CardButton(car)->interactable, !c.cars[car].empty()) << car;
        EXPECT_FALSE(Shown(demo()->skipButton));
        EXPECT_EQ(h.CountLogged(engine::LogType::Error), 0);
    }
}

TEST_F(DemoToneCarsTest, TheSoundPassLightsEachCardWhileItsWordSoundsThenTheCarPassFollows) {
    Open(0);
    EXPECT_EQ(EngineStarts(), 0);
    for (int car = 0; car < Game_D04::kCars; ++car) {
        const std::string word = cars()->carWords[car].pinyin;
        ASSERT_TRUE(h.RunUntil([&word] { return StartOf(word) >= 0; }, 20)) << car;
        EXPECT_TRUE(Lit(car)) << car;
        for (int other = 0; other < Game_D04::kCars; ++other)
            if (other != car) { EXPECT_FALSE(Lit(other)) << car << " " << other; }
    }
    ASSERT_TRUE(h.RunUntil([] { return !Lit(3); }, 5));
    // Half a second after the last word, the first car lights up again and glows; no engine yet.
    EXPECT_FALSE(cars()->answerBoardGlowAnims[0]->gameObject()->activeSelf());
    ASSERT_TRUE(h.RunUntil([] { return cars()->answerBoardGlowAnims[0]->gameObject()->activeSelf(); }, 1));
    EXPECT_TRUE(Lit(0));
    EXPECT_EQ(EngineStarts(), 0);
    EXPECT_EQ(Sounds(), (Names{"intro_07", "tang1", "tang2", "tang3", "tang4"}));
}

TEST_F(DemoToneCarsTest, ACarGrowsToFullSizeInTheMiddleWhileItsEngineRunsThenGoesHome) {
    Open(0);
    engine::Transform* panel = cars()->carPanelObjs[2]->transform();
    const engine::Vector3 home = panel->position();
    const float homeScale = panel->localScale.x;
    EXPECT_LT(homeScale, 1);
    ASSERT_TRUE(h.RunUntil([] { return EngineStarts() == 3; }, 60));
    // The word sounds with the engine.
    EXPECT_EQ(Sounds().back(), "tang3");
    EXPECT_NEAR(panel->position().x, cars()->transform()->position().x, 1e-3);
    EXPECT_NEAR(panel->position().y, cars()->transform()->position().y, 1e-3);
    EXPECT_FLOAT_EQ(panel->localScale.x, 1);
    EXPECT_TRUE(cars()->carAnims[2]->gameObject()->activeSelf());
    EXPECT_TRUE(cars()->carAnims[2]->isPlaying());
    EXPECT_FALSE(cars()->carIdleImages[2]->activeSelf());
    EXPECT_TRUE(cars()->carSmokePSs[2]->gameObject()->activeSelf());
    EXPECT_TRUE(cars()->centerCard.Holder(0)->activeSelf());
    EXPECT_FALSE(cars()->answerBoardGlowAnims[2]->gameObject()->activeSelf());
    // The other cars have faded whole, this one's card only.
    EXPECT_FLOAT_EQ(Alpha(cars()->CardButton(1)->gameObject()), 0);
    EXPECT_FLOAT_EQ(Alpha(cars()->CardButton(2)->gameObject()), 1);
    EXPECT_FLOAT_EQ(Alpha(cars()->cards.Holder(2)), 0);
    ASSERT_TRUE(h.RunUntil([] { return !cars()->carAnims[2]->gameObject()->activeSelf(); }, 5));
    EXPECT_TRUE(cars()->carIdleImages[2]->activeSelf());
    EXPECT_FALSE(cars()->carSmokePSs[2]->gameObject()->activeSelf());
    EXPECT_FALSE(cars()->centerCard.Holder(0)->activeSelf());
    // On the way back it shrinks; home again, every car and card is whole and the card is back to normal.
    h.Advance(1);
    EXPECT_GT(panel->localScale.x, homeScale);
    EXPECT_LT(panel->localScale.x, 1);
    // Car 2 is home once car 3's step begins (its glow), before car 3's card has faded anything.
    ASSERT_TRUE(h.RunUntil([] { return cars()->answerBoardGlowAnims[3]->gameObject()->activeSelf(); }, 10));
    EXPECT_NEAR(panel->position().x, home.x, 1e-3);
    EXPECT_FLOAT_EQ(panel->localScale.x, homeScale);
    EXPECT_FALSE(Lit(2));
    for (int car = 0; car < Game_D04::kCars; ++car) {
        EXPECT_FLOAT_EQ(Alpha(cars()->cards.Holder(car)), 1) << car;
        EXPECT_FLOAT_EQ(cars()->cards.Holder(car)->transform()->localScale.x, 1) << car;
    }
    EXPECT_FLOAT_EQ(Alpha(cars()->CardButton(1)->gameObject()), 1);
    EXPECT_FLOAT_EQ(cars()->CardButton(1)->transform()->localScale.x, 1);
}

TEST_F(DemoToneCarsTest, ACarTappedAtTheEndSoundsRunsAndBringsTheMenuBack) {
    Open(1);
    WaitForMenu(60);
    engine::NullAudioBackend::Active()->Reset();
    // A refuel car takes no tap.
    EXPECT_FALSE(TapSlot(0) && !Shown(demo()->nextButton));
    EXPECT_TRUE(Shown(demo()->nextButton));
    EXPECT_TRUE(TapSlot(1));
    EXPECT_FALSE(Shown(demo()->nextButton));
    EXPECT_FALSE(Shown(demo()->replayButton));
    EXPECT_EQ(TappableCards(), 0);
    WaitForMenu(20);
    EXPECT_EQ(WordSounds(), (Names{"tang2", "tang2"}));
    EXPECT_EQ(EngineStarts(), 1);
    EXPECT_EQ(TappableCards(), 1);
    EXPECT_TRUE(demo()->CardButton(1)->interactable);
}

TEST_F(DemoToneCarsTest, ReplayPlaysBothPassesAgainAndNextGoesOnToTheLevelsFollowingEntry) {
    Open(0);
    WaitForMenu(60);
    engine::NullAudioBackend::Active()->Reset();
    Tap(demo()->replayButton);
    EXPECT_FALSE(Shown(demo()->nextButton));
    WaitForMenu(60);
    EXPECT_EQ(Sounds().front(), "click");
    EXPECT_EQ(WordSounds(), (Names{"tang1", "tang2", "tang3", "tang4", "tang1", "tang2", "tang3", "tang4"}));
    // The refuel signs are placed once, and stay through replays.
    Open(4);
    WaitForMenu(60);
    Tap(demo()->replayButton);
    WaitForMenu(60);
    for (int car = 0; car < Game_D04::kCars; ++car) EXPECT_EQ(RefuelSigns(car), 1) << car;
    // Entry 4's level goes on with entry 5.
    const int before = cars()->GetInstanceID();
    Tap(demo()->nextButton);
    ASSERT_TRUE(h.RunUntil([before] { return cars() && cars()->GetInstanceID() != before && !cars()->carWords.empty(); }, 5));
    EXPECT_EQ(CurrentRoom().questionIndex, 5);
    EXPECT_EQ(CarWords(), (Names{"tang1", "", "", ""}));
    // The last entry's next leaves for the stage map.
    WaitForMenu(60);
    Tap(demo()->nextButton);
    ASSERT_TRUE(h.RunUntil([this] { return Loaded(Define::SCENE_STAGE); }));
}

TEST_F(DemoToneCarsTest, LeavingWhileACarDrivesToTheMiddleStartsNoEngine) {
    for (bool skip : {false, true}) {
        SCOPED_TRACE(skip ? "skip" : "exit");
        if (skip) SetMapRecord(R"({"levels":[1.0]})");
        Open(0);
        const float home = cars()->carPanelObjs[0]->transform()->position().x;
        // The car pass has begun: car 0 glows, and a second later it drives.
        ASSERT_TRUE(h.RunUntil([] { return cars()->answerBoardGlowAnims[0]->gameObject()->activeSelf(); }, 30));
        h.Advance(1.0 + cars()->moveSeconds / 2);
        ASSERT_EQ(EngineStarts(), 0);
        engine::Ref<engine::Transform> panel(cars()->carPanelObjs[0]->transform());
        if (skip)
            Tap(demo()->skipButton);
        else
            host()->Exit();
        // The car stops on its way.
        const float halfway = panel->position().x;
        EXPECT_GT(halfway, home);
        EXPECT_LT(halfway, cars()->transform()->position().x);
        h.Step();
        if (panel) { EXPECT_EQ(panel->position().x, halfway); }
        ExpectNothingFiresAfterLeaving();
        EXPECT_EQ(EngineStarts(), 0);
    }
}

TEST_F(DemoToneCarsTest, ACarWordWithoutASoundLeavesItsCardUnlitAndTheRunGoesOn) {
    SystemManager::Instance()->singleWordDict.Find("糖")->pinyin = "nosuchsound";
    Open(0);
    ASSERT_TRUE(h.RunUntil([] { return StartOf("tang3") >= 0; }, 20));
    EXPECT_FALSE(Lit(1));
    EXPECT_TRUE(Lit(2));
    WaitForMenu(60);
    EXPECT_EQ(WordSounds(), (Names{"tang1", "tang3", "tang4", "tang1", "tang3", "tang4"}));
    // The silent car still runs in the middle with its engine.
    EXPECT_EQ(EngineStarts(), 4);
    EXPECT_EQ(TappableCards(), 4);
    EXPECT_EQ(h.CountLogged(engine::LogType::Error), 0);
}

}  // namespace
