// The driver plays every mini-game on its built-in entry, opened as the
// direct start opens it, to its end: the answering games to the result
// screen with the host's records of the answers given (all right, all wrong,
// mixed), the demonstrations to their end menu and on with its next button.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "BuiltInPlaySupport.h"
#include "MiniGameDriver.h"
#include "app/game/Game.h"
#include "app/game/flow/AnsweringFlow.h"
#include "app/game/minigames/MiniGameScenes.h"
#include "app/scenes/AppScenes.h"
#include "app/screens/main/MainPanel.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/net/FakeHttpClient.h"
#include "engine/platform/Network.h"

namespace {

using apptest::Answers;
using apptest::MiniGameDriver;

struct DriverCase {
    std::string code;
    Answers answers;
};

std::vector<DriverCase> Cases() {
    std::vector<DriverCase> cases;
    for (const std::string& code : apptest::MiniGameCodes()) {
        // A demonstration asks nothing, so the way of answering makes no difference and one case
        // is enough; any other code gives three.
        if (code[0] == 'D') {
            cases.push_back({code, Answers::AllRight});
            continue;
        }
        for (Answers answers : {Answers::AllRight, Answers::AllWrong, Answers::Mixed}) cases.push_back({code, answers});
    }
    return cases;
}

// Lets a failing case be printed by its code and way of answering rather than as raw bytes.
void PrintTo(const DriverCase& c, std::ostream* out) { *out << c.code << " " << apptest::NameOf(c.answers); }

class MiniGameDriverTest : public ::testing::TestWithParam<DriverCase> {
protected:
    void SetUp() override {
        engine::NullAudioBackend::Active()->Reset();
        AppScenes::RegisterAll();
        // Any request without a reply of its own gets an empty JSON object, and the probe below
        // reports no network, so the run does not depend on a server.
        http->SetDefault(engine::FakeHttpClient::Reply::Ok("{}"));
        engine::HttpClient::SetCurrent(http);
        engine::Network::SetProbe([] { return engine::NetworkReachability::NotReachable; });
        // A static flag that outlives a test, so it is set for each case instead of being left as
        // the previous one had it.
        MainPanel::isFirstInit = true;
    }
    void TearDown() override {
        // The probe and the client are global; clearing them keeps this fixture's fakes out of
        // later tests.
        engine::Network::SetProbe(nullptr);
        engine::HttpClient::SetCurrent(nullptr);
    }

    engine::testing::Harness h;
    std::shared_ptr<engine::FakeHttpClient> http = std::make_shared<engine::FakeHttpClient>();
};

TEST_P(MiniGameDriverTest, PlaysTheBuiltInEntryToItsEnd) {
    const DriverCase& c = GetParam();
    if (!engine::SceneManager::Exists(MiniGameScenes::SceneOf(c.code))) GTEST_SKIP() << c.code << " has no scene yet";
    h.LoadScene(apptest::BuiltInMiniGame(c.code));
    // Read before playing, because tapping next on a demonstration is expected to raise it by
    // exactly one.
    const int entry = UserInfo::Instance()->room.questionIndex;
    MiniGameDriver driver(h);
    const apptest::PlayedRun run = driver.PlayRun(c.answers);
    ASSERT_TRUE(run.ended);
    Game* host = MiniGameDriver::Host();
    ASSERT_NE(host, nullptr);

    if (c.code[0] == 'D') {
        EXPECT_TRUE(run.demonstration);
        // Watching a demonstration must leave no answer record behind.
        EXPECT_EQ(host->answerJSONs.Count(), 0);
        // Next goes on to the game of the same level that follows the demonstration.
        ASSERT_TRUE(driver.TapDemoNext());
        EXPECT_TRUE(driver.WaitFor([entry] { return UserInfo::Instance()->room.questionIndex == entry + 1; }, 10));
    } else {
        ASSERT_FALSE(run.demonstration);
        // The game is still the current one behind the result screen, so its question total can be
        // compared with what was played.
        auto* game = dynamic_cast<AnsweringFlow*>(MiniGameDriver::Current());
        ASSERT_NE(game, nullptr);
        EXPECT_EQ(run.Questions(), game->questionTotal);
        ASSERT_GT(run.Questions(), 0);
        EXPECT_EQ(host->answerJSONs.Count(), run.Questions());
        for (int q = 0; q < run.Questions(); ++q) {
            // The driver stores what the host counted, so this also fails when a wrong first try
            // was wanted but no wrong answer could be given.
            EXPECT_EQ(run.wrongFirst[q], apptest::WrongFirst(c.answers, q)) << q;
            // The record's count is 1 for a question right at the first try and 0 for one put
            // right later.
            EXPECT_EQ(host->answerJSONs.Get(q).Get("count").ToInt(), run.wrongFirst[q] ? 0 : 1) << q;
        }
        // Each question falls on one side only: a mixed run of five gives 3 right and 2 wrong,
        // even though the wrong ones were corrected afterwards.
        EXPECT_EQ(host->rightCount, run.FirstRight());
        EXPECT_EQ(host->wrongCount, run.Questions() - run.FirstRight());
        // Only the two extremes have a fixed number of stars; a mixed run is checked through the
        // next button below.
        if (c.answers == Answers::AllRight) { EXPECT_EQ(host->star, 3); }
        if (c.answers == Answers::AllWrong) { EXPECT_EQ(host->star, 0); }
        // Next comes up only after a run with stars.
        ASSERT_TRUE(driver.WaitFor([] { return engine::GameObject::Find(std::string(apptest::kResultButtons) + "Button_Replay"); }, 10));
        // One more step after the replay button appears, so that a missing next button is judged
        // on a finished frame.
        h.Step();
        EXPECT_EQ(engine::GameObject::Find(std::string(apptest::kResultButtons) + "Button_Next") != nullptr, host->star > 0);
    }
    // A run that reaches its end still fails when anything was logged as an error or exception on
    // the way.
    EXPECT_EQ(h.CountLogged(engine::LogType::Error), 0);
    EXPECT_EQ(h.CountLogged(engine::LogType::Exception), 0);
}

INSTANTIATE_TEST_SUITE_P(EveryMiniGame, MiniGameDriverTest, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<DriverCase>& info) {
                             // Names must be unique within the suite: a demonstration has one case
                             // and needs only its code, the others add the way of answering.
                             // PrintTo's text would not do, as it contains a space.
                             return info.param.code + (info.param.code[0] == 'D' ? "" : apptest::NameOf(info.param.answers));
                         });

}  // namespace
