// The offline journey on a fresh data folder, through the real screens by
// tapping, typing and dragging: the home screen without a network, a new
// learner, the learner's code, the built-in map, the stage map, then every
// level of the map in order, each mini-game and demonstration played as a
// child plays it (all right, mixed, all wrong and then replayed), the result
// screens with their stars, coins and medals, the lucky cards and the finish
// certificate; a demonstration skipped once its level is passed well; the
// shop and the avatar editor locked by the day's play time until it is used
// up; the stored learner holds what was played; then the screens after the
// map: the certificate again, the shop, the avatar editor, the medal wall,
// the learning record and the help.
#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "HomeScreenFixture.h"
#include "MiniGameDriver.h"
#include "StageMapLevels.h"
#include "app/client/LearnerKeys.h"
#include "app/game/Game.h"
#include "app/game/flow/DemoFrame.h"
#include "app/utils/PlayDate.h"
#include "app/screens/rewards/CardPanel.h"
#include "app/utils/SystemManager.h"
#include "tests/app/ScreenJourneySteps.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

using apptest::Answers;
using apptest::HomeScreenFixture;
using apptest::MapLevel;
using apptest::MiniGameDriver;
using engine::GameObject;
using engine::SceneManager;

namespace {

constexpr const char* kForm = "Canvas_UserNew/UserNewPanel/Panel_UserNew/";
constexpr const char* kPad = "Canvas/MainPanel/Panel_Password/";
const std::string kFirstLearner = "Canvas/MainPanel/Panel_Home/Scroll View/Viewport/Content/Panel_Page_1/Button_User_1";

// How the child answers the map's game levels in turn; a run without stars is replayed mixed.
constexpr Answers kLevelAnswers[] = {Answers::AllRight, Answers::Mixed, Answers::AllRight, Answers::AllWrong};

// What the journey expects the map record to hold, gathered run by run.
struct Played {
    std::map<int, int> bestStars;       // by level ordinal
    std::map<int, float> bestRatio;     // by level ordinal
    std::map<int, int> cardValue;       // by level ordinal of a card level
    std::map<int, std::pair<int, int>> units;  // [right, wrong] by the unit's absolute number
    std::set<std::string> medals;
    int coins = 0;
    // Bounds of the play time in the mini-games.
    double leastSeconds = 0;
    double mostSeconds = 0;
    int runs = 0;
    int demonstrations = 0;
};

class OfflineJourneyTest : public HomeScreenFixture {
protected:
    void SetUp() override {
        HomeScreenFixture::SetUp();
        network = false;
        PlayDate::SetToday(PlayDate(std::chrono::year{2027} / 1 / 4));
    }
    void TearDown() override {
        PlayDate::SetToday(std::nullopt);
        HomeScreenFixture::TearDown();
    }
    void WaitFor(const std::string& path, double seconds = 20) {
        ASSERT_TRUE(h.RunUntil([&] { return GameObject::Find(path) != nullptr; }, seconds)) << path;
        h.Step();
    }
    void Type(const std::string& path, const std::string& text) {
        GameObject* object = GameObject::Find(path);
        ASSERT_TRUE(object) << path;
        object->GetComponent<engine::InputField>()->SetText("");
        ASSERT_TRUE(h.TypeText(path, text)) << path;
    }
    // The home screen's dialogs, closed by their OK.
    void CloseDialogs() {
        h.Advance(2.5);
        while (MessagePanel::isShow() && GameObject::Find(kDialogEnter)) {
            h.Tap(kDialogEnter);
            h.Step(5);
        }
    }
    // The home screen without a network, the offline entry, a new learner
    // "小明" with the code 4321, the code typed, the built-in map: the stage map.
    void EnterAsANewLearner() {
        StartHome();
        WaitFor(std::string(kLogin) + "Button_Offline");
        ASSERT_TRUE(h.Tap(std::string(kLogin) + "Button_Offline"));
        CloseDialogs();

        WaitFor("Canvas/MainPanel/Panel_Home/Button_UserNew");
        ASSERT_TRUE(h.Tap("Canvas/MainPanel/Panel_Home/Button_UserNew"));
        WaitFor(std::string(kForm) + "Button_Add");
        Type(std::string(kForm) + "InputField_Account", "小明");
        Type(std::string(kForm) + "InputField_Password", "4321");
        ASSERT_TRUE(h.Tap(std::string(kForm) + "Toggle_2"));
        auto* privacy = GameObject::Find(std::string(kForm) + "Toggle_Privacy")->GetComponent<engine::Toggle>();
        if (!privacy->isOn()) { ASSERT_TRUE(h.Tap(std::string(kForm) + "Toggle_Privacy")); }
        ASSERT_TRUE(h.Tap(std::string(kForm) + "Button_Add"));
        CloseDialogs();
        ASSERT_TRUE(h.RunUntil([] { return !SceneManager::IsLoaded(Define::SCENE_USER_NEW); }, 5));

        WaitFor(kFirstLearner);
        ASSERT_TRUE(h.Tap(kFirstLearner));
        for (char digit : std::string("4321")) ASSERT_TRUE(h.Tap(std::string(kPad) + "Button_" + digit));
        ASSERT_TRUE(h.Tap(std::string(kPad) + "Button_OK"));
        WaitFor("Canvas/MainPanel/Panel_Map/Panel/Button_Map_1", 5);
        EXPECT_EQ(TextIn("Panel_Map/Panel/Button_Map_1/Text"), "晴天小花園");
        ASSERT_TRUE(h.Tap("Canvas/MainPanel/Panel_Map/Panel/Button_Map_1"));
        ASSERT_TRUE(h.RunUntil([] { return SceneManager::IsLoaded(Define::SCENE_STAGE); }, 10));
        EXPECT_EQ(Posts("user/sync"), 0u) << "no account, nothing to sync with";
        journey::SettleStage(h);
    }

    // Back on the stage map after a level: its opening settled, the unit's level panel closed.
    void BackToStage() {
        ASSERT_TRUE(h.RunUntil([] { return SceneManager::IsLoaded(Define::SCENE_STAGE) && !Game::self; }, 20));
        journey::SettleStage(h);
    }
    void StartFromStage(const MapLevel& level) {
        const std::string button = journey::ShowLevelButton(h, level.ordinal);
        ASSERT_FALSE(button.empty());
        ASSERT_TRUE(driver.Tap(button));
    }

    // Plays the level whose first entry the host is opening: each entry in
    // turn, a demonstration to its end menu and on with its next (or at once
    // by its skip button, with `skip`), a scored run to its result; a run
    // without stars is replayed from the level's start.
    void PlayLevel(const MapLevel& level, Answers answers, bool skip = false) {
        int tries = 0;
        for (bool again = true; again;) {
            again = false;
            ASSERT_LT(++tries, 4) << "the level keeps ending without stars";
            for (int entry = level.first; entry <= level.last && !again; ++entry) {
                SCOPED_TRACE("entry " + std::to_string(entry));
                // The run before leaves with its scene: a new host opens the entry.
                ASSERT_TRUE(h.RunUntil(
                    [this, entry] {
                        return MiniGameDriver::Current() && Game::self->GetInstanceID() != lastHost &&
                               Learners().room.questionIndex == entry;
                    },
                    20));
                lastHost = Game::self->GetInstanceID();
                EXPECT_EQ(Learners().room.starIndex, level.ordinal);
                const JsonValue before = journey::StoredLearner();
                const double started = MiniGameDriver::Host()->startTime;
                if (skip && dynamic_cast<DemoFrame*>(MiniGameDriver::Current())) {
                    ASSERT_TRUE(driver.TapDemoSkip()) << "a level passed well shows the skip button";
                    played.mostSeconds += engine::Time::timeAsDouble() - started;
                    ++played.demonstrations;
                    continue;
                }
                const apptest::PlayedRun run = driver.PlayRun(answers);
                ASSERT_TRUE(run.ended);
                // The play time counts from the host's start to the run's end (a scored run's last answer at least).
                played.mostSeconds += engine::Time::timeAsDouble() - started;
                if (run.demonstration) {
                    ++played.demonstrations;
                    ASSERT_TRUE(driver.TapDemoNext());
                    continue;
                }
                played.leastSeconds += run.answeredAt - started;
                ExpectRunStored(level, run, before);
                if (MiniGameDriver::Host()->star == 0) {
                    ASSERT_TRUE(driver.TapResult("Button_Replay"));
                    answers = Answers::Mixed;
                    again = true;
                }
            }
        }
    }

    // A scored run on its result screen: the stars its answers earn, its
    // coins and play time in the stored learner, its level's stars and ratio.
    void ExpectRunStored(const MapLevel& level, const apptest::PlayedRun& run, const JsonValue& before) {
        Game* host = MiniGameDriver::Host();
        ASSERT_GT(run.Questions(), 0);
        const int right = run.FirstRight();
        EXPECT_EQ(host->rightCount, right);
        EXPECT_EQ(host->wrongCount, run.Questions() - right);
        const float ratio = static_cast<float>(right) / static_cast<float>(run.Questions());
        const int stars = ratio >= 1.0f ? 3 : ratio >= 0.8f ? 2 : ratio >= 0.6f ? 1 : 0;
        EXPECT_EQ(host->star, stars) << right << " of " << run.Questions();
        ASSERT_TRUE(driver.WaitFor([] { return GameObject::Find(std::string(apptest::kResultButtons) + "Button_Replay"); }, 30));
        EXPECT_EQ(GameObject::Find(std::string(apptest::kResultButtons) + "Button_Next") != nullptr, stars > 0);

        const JsonValue after = journey::StoredLearner();
        EXPECT_EQ(after.Get("money").ToInt(), before.Get("money").ToInt() + host->money);
        EXPECT_GT(after.Get("total_seconds").ToFloat(), before.Get("total_seconds").ToFloat());
        ++played.runs;
        played.coins += host->money;
        played.bestStars[level.ordinal] = std::max(played.bestStars[level.ordinal], stars);
        played.bestRatio[level.ordinal] = std::max(played.bestRatio[level.ordinal], ratio);
        auto& unit = played.units[std::abs(level.unit)];
        unit.first += host->rightCount;
        unit.second += host->wrongCount;
        played.medals.insert(host->medalNameList.begin(), host->medalNameList.end());
    }

    // A card level reached by Next: the lucky card over the host, drawn and closed; the routing goes on.
    void DrawTheLuckyCard(const MapLevel& level) {
        EXPECT_TRUE(driver.TapResult("Button_Next"));
        const journey::CardDraw draw = journey::PlayLuckyCard(h);
        ASSERT_GE(draw.card, 0);
        played.cardValue[level.ordinal] = CardPanel::CardValue(draw.card);
        played.coins += draw.coins;
    }

    // Every level of the map in order, to the finish certificate after the
    // last. Within a unit the child goes on with Next; a new unit starts from
    // the stage map.
    void PlayEveryLevel() {
        const std::vector<MapLevel> levels = apptest::MapLevels(SystemManager::Instance()->questions);
        enum class At { Stage, Result, Run } at = At::Stage;
        int previousUnit = 0;
        int gameLevels = 0;
        for (const MapLevel& level : levels) {
            SCOPED_TRACE(level.code + " at level ordinal " + std::to_string(level.ordinal));
            const bool sameUnit = level.unitIndex == previousUnit;
            if (level.IsCard()) {
                EXPECT_EQ(at, At::Result) << "a card level reached from the stage map";
                DrawTheLuckyCard(level);
                if (HasFailure()) return;
                at = At::Run;
                continue;
            }
            if (at == At::Result && sameUnit) {
                EXPECT_TRUE(driver.TapResult("Button_Next"));
            } else if (at != At::Run) {
                if (at == At::Result) {
                    EXPECT_TRUE(driver.TapResult("Button_Main"));
                    BackToStage();
                    EXPECT_EQ(journey::PlayLocked(), LockSeconds() > 0);
                }
                StartFromStage(level);
            }
            PlayLevel(level, kLevelAnswers[gameLevels++ % std::size(kLevelAnswers)]);
            if (HasFailure()) return;
            previousUnit = level.unitIndex;
            at = At::Result;
        }
        // After the last level, every level with stars: Next leaves the map for the finish certificate.
        EXPECT_TRUE(driver.TapResult("Button_Next"));
        journey::CloseFinishCertificate(h);
    }

    static int LockSeconds() { return Store().GetInt(LearnerKeys::LockSeconds(Learners().users, 0), 0); }
    static UserInfo& Learners() { return *UserInfo::Instance(); }

    // The child looks at each question for two seconds before answering.
    MiniGameDriver driver{h, 0.05, 2.0};
    Played played;
    // The host of the run played last.
    int lastHost = 0;
};

TEST_F(OfflineJourneyTest, ANewLearnerPlaysEveryLevelOfTheBuiltInMapAndKeepsItsRecord) {
    EnterAsANewLearner();
    if (HasFatalFailure()) return;
    const int lockAtStart = LockSeconds();
    EXPECT_GT(lockAtStart, 0);
    EXPECT_TRUE(journey::PlayLocked()) << "a new day's play lock";

    PlayEveryLevel();
    ASSERT_FALSE(HasFailure());
    journey::SettleStage(h);

    // A demonstration's level passed well, played again from the stage map:
    // the child skips the demonstration to the level's game.
    const std::vector<MapLevel> levels = apptest::MapLevels(SystemManager::Instance()->questions);
    const auto passed = std::find_if(levels.begin(), levels.end(), [this](const MapLevel& level) {
        return level.code[0] == 'D' && played.bestRatio.count(level.ordinal) && played.bestRatio[level.ordinal] >= 1;
    });
    ASSERT_NE(passed, levels.end());
    StartFromStage(*passed);
    PlayLevel(*passed, Answers::AllRight, true);
    ASSERT_FALSE(HasFailure());
    EXPECT_TRUE(driver.TapResult("Button_Main"));
    BackToStage();

    // The learner as stored: what was played, level by level.
    const JsonValue learner = journey::StoredLearner();
    EXPECT_EQ(learner.Get("name").ToString(), "小明");
    EXPECT_EQ(learner.Get("password").ToString(), "4321");
    EXPECT_EQ(learner.Get("register_date").ToString(), "2027.01.04");
    EXPECT_EQ(learner.Get("money").ToInt(), played.coins);
    // The play time: the time in the mini-games, which the day's remaining seconds lost in whole seconds.
    const double seconds = learner.Get("total_seconds").ToFloat();
    EXPECT_LE(seconds, played.mostSeconds);
    EXPECT_GE(seconds, played.leastSeconds);
    EXPECT_LE(lockAtStart - LockSeconds(), seconds);
    EXPECT_GE(lockAtStart - LockSeconds(), seconds - played.runs - played.demonstrations);
    EXPECT_EQ(journey::PlayLocked(), LockSeconds() > 0);
    const JsonValue map = journey::StoredMapRecord();
    const JsonValue& stars = map.Get("stars");
    const JsonValue& ratios = map.Get("levels");
    for (const auto& [ordinal, best] : played.bestStars) {
        EXPECT_EQ(stars.Get(ordinal).ToInt(), best) << "level " << ordinal;
        EXPECT_NEAR(ratios.Get(ordinal).ToFloat(), played.bestRatio[ordinal], 1e-4) << "level " << ordinal;
    }
    for (const auto& [ordinal, value] : played.cardValue) EXPECT_EQ(stars.Get(ordinal).ToInt(), value);
    for (const auto& [unit, counts] : played.units) {
        EXPECT_EQ(map.Get("units").Get(unit - 1).Get(0).ToInt(), counts.first) << "unit " << unit;
        EXPECT_EQ(map.Get("units").Get(unit - 1).Get(1).ToInt(), counts.second) << "unit " << unit;
    }
    // The star medal by the share of the map's stars; the final medal with the finished map.
    int starSum = 0;
    for (const JsonValue& value : stars.Items()) starSum += std::max(0, value.ToInt());
    const double share = starSum / (Learners().levelCount * 3.0);
    EXPECT_EQ(map.Get("medals").Get(2).ToInt(), share >= 1.0 ? 3 : share >= 0.66 ? 2 : share >= 0.33 ? 1 : 0);
    EXPECT_EQ(map.Get("medals").Get(42).ToInt(), 1);
    EXPECT_TRUE(map.Has("finish_date"));

    // The medals won light the medal button's dot until the medal wall is opened.
    EXPECT_FALSE(played.medals.empty());
    EXPECT_NE(GameObject::Find("Canvas/Button_Medal/Image"), nullptr);
    // The day's play time is used up: the shop and avatar editor open among the screens after the map.
    EXPECT_FALSE(journey::PlayLocked()) << LockSeconds();
    const int coins = learner.Get("money").ToInt();
    // Whether the coins reach an item of the day's shop is the draw's (the shop step checks a refusal too).
    const journey::Purchase bought = journey::VisitScreensAfterTheMap(h);
    EXPECT_EQ(journey::StoredLearner().Get("money").ToInt(), coins - bought.price);
    EXPECT_EQ(GameObject::Find("Canvas/Button_Medal/Image"), nullptr);
    EXPECT_EQ(h.CountLogged(engine::LogType::Error), 0);
    EXPECT_EQ(h.CountLogged(engine::LogType::Exception), 0);
}

}  // namespace
