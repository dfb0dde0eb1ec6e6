/*
 * Checks what follows a logged error: a post to the error route and, for an exception during a
 * running game, a crash message too. ErrorReportTest sends real requests to the fixture's server
 * and pumps frames until they arrive, while CrashMessageTest uses a fake client and counting hooks
 * to watch the order of events. Both clear the log hook, create Utils so that it listens to the
 * log, and step a frame before anything is logged. The hooks, the current HTTP client and the
 * registered scenes are global, so TearDown has to undo them or they would leak into the next
 * test.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "app/network/Restful.h"
#include "app/screens/MessagePanel.h"
#include "app/utils/Define.h"
#include "app/utils/LanguageService.h"
#include "app/utils/ScreenHooks.h"
#include "app/utils/Utils.h"
#include "app/utils/UtilsHooks.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/net/FakeHttpClient.h"
#include "tests/app/StandinFixture.h"

namespace {

using engine::Log;
using standin::Route;

// The error report on the stand-in: Utils started (its log hooks subscribed)
// and "error" answered.
class ErrorReportTest : public apptest::StandinFixture {
protected:
    void SetUp() override {
        StandinFixture::SetUp();
        server.On("/error", Route::Json("{}"));
        UtilsHooks::handleLog = nullptr;
        Utils::Instance();
        h.Step();
    }
    // Undoes SetUp in reverse: the hooks are dropped first, then the base fixture cleans up.
    void TearDown() override {
        UtilsHooks::handleLog = nullptr;
        UtilsHooks::sendRepeatingNotification = nullptr;
        StandinFixture::TearDown();
    }

    // Waits until `count` reports have arrived, then a little longer for any extra one.
    std::vector<JsonValue> Reports(size_t count) {
        // Waiting for at least the count, then five more frames, lets a duplicate show up as one
        // body too many. If the wait fails, fewer bodies come back, which is why callers assert
        // the size before they index.
        EXPECT_TRUE(PumpUntil([&] { return server.RequestsTo("/error").size() >= count; }));
        for (int i = 0; i < 5; ++i) h.Step();
        std::vector<JsonValue> bodies;
        for (const auto& request : server.RequestsTo("/error")) bodies.push_back(JsonValue::Parse(request.body));
        return bodies;
    }
};

TEST_F(ErrorReportTest, ErrorsAndExceptionsArePostedOnceEachAndNothingElse) {
    Log::Info("plain line");
    Log::Warning("a warning");
    // An error by level, yet it must not be posted: of these five lines just the last two lead to
    // a report.
    Log::Error("engine: quitRequested was asked while stopping");
    Log::Error("the error");
    Log::Exception("the exception", "at Game.Update\nat Engine.Frame");
    std::vector<JsonValue> reports = Reports(2);
    ASSERT_EQ(reports.size(), 2u);
    // The two posts run side by side and may arrive in either order.
    if (reports[0].Get("error") != JsonValue("the error")) std::swap(reports[0], reports[1]);
    // The order of the keys is part of the comparison, not just their presence.
    EXPECT_EQ(reports[0].Keys(), (std::vector<std::string>{"type", "error", "message"}));
    EXPECT_EQ(reports[0].Get("type"), JsonValue(1));
    EXPECT_EQ(reports[0].Get("error"), JsonValue("the error"));
    EXPECT_EQ(reports[1].Get("error"), JsonValue("the exception"));
    EXPECT_EQ(reports[1].Get("message"), JsonValue("at Game.Update\nat Engine.Frame"));
}

TEST_F(ErrorReportTest, TextsArriveWithQuotesBackslashesAndLineBreaksIntact) {
    // The two texts mix the cases that break hand-made JSON: quotes, backslashes, a CR LF pair, a
    // backslash right before a line break and a lone CR at the end. Comparing after parsing shows
    // that the escaping can be reversed without loss.
    const std::string message = "bad \"name\" in C:\\data\\x\r\nsecond line";
    const std::string trace = "frame \"1\"\\\nframe 2\r";
    Log::Exception(message, trace);
    std::vector<JsonValue> reports = Reports(1);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].Get("error").ToString(), message);
    EXPECT_EQ(reports[0].Get("message").ToString(), trace);
}

TEST_F(ErrorReportTest, ErrorOnAWorkerThreadIsPostedOnceFromTheMainThreadLater) {
    std::thread worker([] { Log::Error("worker failed"); });
    // Joined before the checks, so the log call has surely finished. No frame has been stepped
    // since, so the report must still be waiting in the queue with nothing sent.
    worker.join();
    EXPECT_EQ(engine::MainThreadQueue::PendingCount(), 1u) << "only queued by the logging thread";
    EXPECT_TRUE(server.Requests().empty());
    std::vector<JsonValue> reports = Reports(1);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].Get("error"), JsonValue("worker failed"));
}

TEST_F(ErrorReportTest, ErrorLoggedWhileReportingIsNotReportedAgain) {
    // Two REST clients in the scene: finding one for the report logs an error.
    engine::GameObject::Create("rest 1")->AddComponent<Restful>();
    engine::GameObject::Create("rest 2")->AddComponent<Restful>();
    Log::Error("first");
    std::vector<JsonValue> reports = Reports(1);
    // Had the inner error been reported as well, its body would have arrived during the extra
    // frames in Reports and made this two.
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].Get("error"), JsonValue("first"));
}

TEST_F(ErrorReportTest, NoTokenPasswordOrLearnerCodeReachesTheLogOrAReport) {
    const std::string token = "tok-SECRET-5f2e", password = "Pa55-word-77", code = "9517";
    // Created before the first request, so that lines logged while the requests run are captured.
    apptest::AllThreadLog log;
    Restful* rest = Restful::Instance();
    rest->Authorization("Bearer " + token);
    JsonValue body = JsonValue::Parse(R"({"account":"parent@example.test","users":[{"name":"小明"}]})");
    // The password sits at the top level and the code inside the user list, so masking has to
    // reach nested fields too.
    body["password"] = password;
    body["users"][0]["password"] = code;
    // Different ways to fail: a server error whose page repeats the password, a reply with status
    // 200 but cut-off JSON that also contains it, an error code with status 400, a 408, and a
    // closed connection. Each may take its own logging path.
    const std::vector<Route> failures = {
        Route::Text(500, "<html>" + password + "</html>"), Route::Json(R"({"echo":")" + password, 200),
        Route::Json(R"({"errcode":3,"msg":"bad"})", 400), Route::Json("{}", 408), Route::Close()};
    for (const Route& failure : failures) {
        server.On("/account/login", failure);
        int replies = 0;
        rest->RequestAsync(Define::API_Login, body, [&](const RestfulReply&) { ++replies; });
        // Waits for the reply before the next round replaces the route, and before the counter
        // captured by reference goes out of scope.
        ASSERT_TRUE(PumpUntil([&] { return replies == 1; }));
    }
    // Makes sure at least one report exists; without it the search through the report bodies could
    // pass with nothing to search.
    Log::Error("a failure after the requests");
    Reports(1);

    for (const auto& entry : log.Entries())
        for (const std::string& secret : {token, password, code}) {
            EXPECT_EQ(entry.text.find(secret), std::string::npos) << entry.text;
            EXPECT_EQ(entry.stackTrace.find(secret), std::string::npos) << entry.stackTrace;
        }
    for (const auto& report : server.RequestsTo("/error"))
        for (const std::string& secret : {token, password, code})
            EXPECT_EQ(report.body.find(secret), std::string::npos) << report.body;
}

// The crash message, on the scripted client.
class CrashMessageTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::HttpClient::SetCurrent(fake);
        // Reads the member when called, so a test can let the host vanish halfway by changing
        // hostAlive.
        ScreenHooks::hasLiveGame = [this] { return hostAlive; };
        ScreenHooks::stopCountDown = [this] { ++countdownStops; };
        ScreenHooks::exitGame = [this] { ++exits; };
        // Empty builders let LoadScene switch to these names without building the real screens.
        for (const std::string& scene : {Define::SCENE_GAME, Define::SCENE_MAIN})
            engine::SceneManager::Register(scene, [](engine::Scene&) {});
        UtilsHooks::handleLog = nullptr;
        Utils::Instance();
        h.Step();
    }
    void TearDown() override {
        ScreenHooks::hasLiveGame = nullptr;
        ScreenHooks::stopCountDown = nullptr;
        ScreenHooks::exitGame = nullptr;
        UtilsHooks::handleLog = nullptr;
        UtilsHooks::sendRepeatingNotification = nullptr;
        for (const std::string& scene : {Define::SCENE_GAME, Define::SCENE_MAIN})
            engine::SceneManager::Unregister(scene);
        engine::HttpClient::SetCurrent(nullptr);
    }

    engine::testing::Harness h;
    std::shared_ptr<engine::FakeHttpClient> fake = std::make_shared<engine::FakeHttpClient>();
    bool hostAlive = true;
    int countdownStops = 0, exits = 0;
};

TEST_F(CrashMessageTest, ExceptionDuringAGameStopsTheCountAndOkLeaves) {
    h.LoadScene(Define::SCENE_GAME);
    Log::Exception("null reference in a mini-game");
    // Checked before any frame is stepped: the count stops inside the log call itself, while the
    // message may take some frames to appear.
    EXPECT_EQ(countdownStops, 1);
    ASSERT_TRUE(h.RunUntil([] { return MessagePanel::isShow(); }, 1));
    EXPECT_EQ(MessagePanel::dataList().at(0).message,
              Language::LanguageService::Instance()->GetStringByKey("crash"));
    // Showing the message must not leave the game by itself; the exit comes with the tap on the
    // button.
    EXPECT_EQ(exits, 0);
    EXPECT_TRUE(h.Tap("MessagePanel/Panel_Message/Button_Enter"));
    EXPECT_EQ(exits, 1);
    EXPECT_EQ(fake->RequestsTo("/error").size(), 1u);
}

// Takes away one condition at a time. The first failure has a live host but happens in the main
// scene; the second happens in the game scene after the host is gone. Neither may stop the count
// or queue a message, yet both must be reported.
TEST_F(CrashMessageTest, OutsideAGameOnlyTheReportIsMade) {
    h.LoadScene(Define::SCENE_MAIN);
    Log::Exception("failure on the home screen");
    h.LoadScene(Define::SCENE_GAME);
    hostAlive = false;
    Log::Error("failure while the host is gone");
    EXPECT_EQ(countdownStops, 0);
    EXPECT_TRUE(MessagePanel::dataList().empty());
    h.Step();
    EXPECT_EQ(fake->RequestsTo("/error").size(), 2u);
}

}  // namespace
