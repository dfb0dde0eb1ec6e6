// A new learner plays the built-in map to its end, then visits the screens
// after it: the finish page's certificate, the shop, the avatar editor, the
// medal wall, the learning record and the help.
//
// What the screens read is what a run leaves: the learner is added through
// the new-learner form, and the map is played from the stage map through the
// mini-game host, the lucky cards and the certificate, which store the
// stars, coins, medals, play time, play-lock seconds, cards and finish date
// as they do in every run. The test mini-game stands in for each mini-game
// and demonstration of the map; the journeys of the real mini-games play
// them. Each question is answered after a child's pause, two runs of three
// with wrong tries, so the day's play time runs out honestly before the shop
// and the avatar editor open.
#include <set>
#include <vector>
#include <string>

#include "LearnerMapFixture.h"
#include "app/client/LearnerKeys.h"
#include "app/game/Game.h"
#include "app/screens/rewards/CardPanel.h"
#include "app/utils/SystemManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Toggle.h"
#include "tests/app/GameTestMiniGame.h"
#include "tests/app/ScreenJourneySteps.h"

namespace {

using engine::GameObject;
using engine::SceneManager;

const std::string kForm = "Canvas_UserNew/UserNewPanel/Panel_UserNew/";
const std::string kResult = "Canvas/Panel_Result/Panel/Panel/";
// Seconds a child takes over each question; 45 runs of three outlast the day's 1,200 seconds of play.
constexpr double kThinking = 10;
// The first card level of the built-in map is drawn from the stage map, the second over the host.
constexpr int kLevelBeforeFirstCard = 8;
constexpr int kFirstCard = 9;

apptest::Game_TST* Running() {
    return Game::self ? dynamic_cast<apptest::Game_TST*>(Game::self->currentGame.Get()) : nullptr;
}

class ScreenJourneyTest : public apptest::LearnerMapTest {
protected:
    void SetUp() override {
        LearnerMapTest::SetUp();
        // The built-in words and map, as the offline entry offers them without stored content.
        SystemManager* content = SystemManager::Instance();
        content->SetWords(JsonValue::Parse(SystemManager::GetDefaultWordData()));
        content->maps = JsonValue::Parse(SystemManager::GetDefaultMaps());
        content->questions = content->maps.Get(0).Get("questions");
        apptest::Game_TST::Reset();
        const SingleWord ba = apptest::Word("ㄅㄚ", "1", "", "25");
        const SingleWord pa = apptest::Word("ㄆㄚ", "2", "", "25");
        const SingleWord ma = apptest::Word("ㄇㄚ", "3", "", "25");
        apptest::Game_TST::script = {{ba, {ba, pa}}, {ba, {pa, ba}}, {ma, {ma, pa}}};
        for (const JsonValue& entry : content->questions.Items())
            if (const std::string code = entry.Get("code").ToString(); code != "card") scenes.insert("Game_" + code);
        for (const std::string& scene : scenes) {
            SceneManager::Unregister(scene);
            SceneManager::Register(scene, apptest::Game_TST::Build);
        }
    }
    void TearDown() override {
        // The app's own mini-games come back with the next test's registration.
        for (const std::string& scene : scenes) SceneManager::Unregister(scene);
        apptest::Game_TST::Reset();
        LearnerMapTest::TearDown();
    }

    // A learner made on this device by the new-learner form, chosen on the built-in map.
    void AddLearner() {
        UseLearners("[]");
        Open(Define::SCENE_USER_NEW);
        for (const auto& [field, text] : {std::pair{"InputField_Account", "小明"}, std::pair{"InputField_Password", "4321"}})
            ASSERT_TRUE(h.TypeText(kForm + field, text)) << field;
        ASSERT_TRUE(h.Tap(kForm + "Toggle_2"));
        if (!At(kForm + "Toggle_Privacy")->GetComponent<engine::Toggle>()->isOn()) {
            ASSERT_TRUE(h.Tap(kForm + "Toggle_Privacy"));
        }
        ASSERT_TRUE(h.Tap(kForm + "Button_Add"));
        EXPECT_NE(Dialog(), "<none>");
        Answer(apptest::kDialogEnter);
        ASSERT_TRUE(h.RunUntil([] { return !SceneManager::IsLoaded(Define::SCENE_USER_NEW); }, 5));
        ASSERT_EQ(Learners().users.Count(), 1);
        Learners().CurrentUserIndex(0);
        Learners().currentMapIndex = 0;
    }

    // Answers the run's questions after a pause each and goes on from its
    // result: in every third run all right, in the others ㄇㄚ twice taken for
    // ㄆㄚ first (the first try counts: two of three right, one star).
    static bool Mixed(int run) { return run % 3 != 0; }
    void PlayTheRun() {
        const bool mixed = Mixed(runs);
        for (int question = 0; question < 3; ++question) {
            ASSERT_TRUE(h.RunUntil([question] { return Running() && Running()->current == question; }, 10));
            h.Advance(kThinking, 0.25);
            const std::vector<SingleWord>& cards = apptest::Game_TST::script[question].cards;
            const int right = cards[0].symbol == apptest::Game_TST::script[question].target.symbol ? 0 : 1;
            for (int wrong = 0; mixed && question == 2 && wrong < 2; ++wrong)
                ASSERT_TRUE(h.Tap("Game_TST/Card_" + std::to_string(1 - right)));
            ASSERT_TRUE(h.Tap("Game_TST/Card_" + std::to_string(right)));
        }
        ASSERT_TRUE(h.RunUntil([] { return At(kResult + "Button_Next"); }, 30)) << "no result with stars";
        ++runs;
        const bool beforeTheFirstCard = Learners().room.starIndex == kLevelBeforeFirstCard;
        ASSERT_TRUE(h.Tap(kResult + (beforeTheFirstCard ? "Button_Main" : "Button_Next")));
        if (!beforeTheFirstCard) return;
        // Back on the stage map: the card level drawn from there, then the next level.
        const journey::CardDraw draw = journey::PlayCardLevelFromStage(h, kFirstCard);
        EXPECT_GE(draw.card, 0);
        const std::string next = journey::ShowLevelButton(h, kFirstCard + 1);
        ASSERT_FALSE(next.empty());
        ASSERT_TRUE(h.Tap(next));
    }

    // From the stage map's first level to the certificate after the last.
    void PlayTheMap() {
        h.LoadScene(Define::SCENE_STAGE);
        journey::SettleStage(h);
        ASSERT_TRUE(journey::PlayLocked()) << "a new day's play lock";
        const std::string first = journey::ShowLevelButton(h, 0);
        ASSERT_FALSE(first.empty());
        ASSERT_TRUE(h.Tap(first));
        for (int steps = 0; steps < 100; ++steps) {
            // The next run asks its question, or a lucky card or the certificate shows.
            ASSERT_TRUE(h.RunUntil([] {
                apptest::Game_TST* game = Running();
                return (game && game->current == 0 && !game->questionTimes.empty()) || At("CardPanel/Button_Card") ||
                       At("FinishPanel/Panel/Button_Back");
            }, 30)) << "the journey stopped after " << runs << " runs";
            if (At("FinishPanel/Panel/Button_Back")) return journey::CloseFinishCertificate(h);
            if (At("CardPanel/Button_Card")) {
                EXPECT_GE(journey::PlayLuckyCard(h).card, 0);
                continue;
            }
            PlayTheRun();
            if (HasFatalFailure()) return;
        }
        FAIL() << "the map did not end";
    }

    std::set<std::string> scenes;
    int runs = 0;
};

TEST_F(ScreenJourneyTest, AfterTheWholeBuiltInMapTheRewardAndRecordScreensShowAndStoreWhatWasPlayed) {
    AddLearner();
    PlayTheMap();
    ASSERT_FALSE(HasFatalFailure());

    // What the run stored: every game level with stars (three, or one after a
    // mixed run alone), both cards drawn, the map finished, each answer counted.
    const int entries = SystemManager::Instance()->questions.Count();
    EXPECT_EQ(runs, entries - 2);
    const JsonValue learner = journey::StoredLearner();
    const JsonValue record = journey::StoredMapRecord();
    int cards = 0;
    for (const JsonValue& value : record.Get("stars").Items()) {
        if (value.ToInt() < 0) {
            ++cards;
        } else {
            EXPECT_TRUE(value.ToInt() == 1 || value.ToInt() == 3) << value.ToJson();
        }
    }
    EXPECT_EQ(cards, 2);
    int mixedRuns = 0;
    for (int run = 0; run < runs; ++run) mixedRuns += Mixed(run);
    EXPECT_EQ(record.Get("symbols").Get(0).ToJson(), "[" + std::to_string(2 * runs) + ",0]") << "ㄅ";
    EXPECT_EQ(record.Get("symbols").Get(2).ToJson(),
              "[" + std::to_string(runs - mixedRuns) + "," + std::to_string(mixedRuns) + "]") << "ㄇ";
    EXPECT_EQ(record.Get("confuses").Get(2).Get(1).ToInt(), mixedRuns) << "ㄇ taken for ㄆ";
    EXPECT_EQ(record.Get("stars").Count(), Learners().levelCount + cards);
    EXPECT_EQ(record.Get("medals").Get(42).ToInt(), 1) << "the final medal";
    EXPECT_TRUE(record.Has("finish_date"));
    EXPECT_GE(learner.Get("total_seconds").ToFloat(), runs * kThinking);
    EXPECT_GT(learner.Get("money").ToInt(), 0);
    EXPECT_LE(Store()->GetInt(LearnerKeys::LockSeconds(Learners().users, 0), 1), 0) << "the day's play is done";

    journey::SettleStage(h);
    EXPECT_FALSE(journey::PlayLocked()) << "the shop and the avatar editor open";
    EXPECT_EQ(Store()->GetInt(LearnerKeys::MedalNew(Learners().users, 0, "晴天小花園"), 0), 1)
        << "the medals won light the medal button's dot";
    const int coins = learner.Get("money").ToInt();
    const journey::Purchase bought = journey::VisitScreensAfterTheMap(h);
    ASSERT_FALSE(bought.item.empty()) << "the coins of the map buy an item";
    const JsonValue after = journey::StoredLearner();
    EXPECT_EQ(after.Get("money").ToInt(), coins - bought.price);
}

}  // namespace
