/*
 * Drives the live channel service with scripted clients: a test raises open, message and close
 * events by hand, then reads the opened addresses, the sent texts, the dialogs and the loading
 * overlay. Init makes the client, Connect asks it to open, and the service counts as connected
 * only after the open event. What an event shows on screen waits in the main thread's queue, so a
 * harness step has to run before it can be checked.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "app/client/UserInfo.h"
#include "engine/net/FakeWebSocketClient.h"
#include "engine/ui/Text.h"
#include "tests/app/ServicesTestSupport.h"

using engine::FakeWebSocketClient;
using engine::WebSocketClient;

namespace {

const std::string kUrl = "wss://live.example:8010/train";

// The live channel on scripted clients: the test raises each event on its own thread.
class ServicesTest : public apptest::LiveChannelTest {
protected:
    // A client made, connected and open.
    FakeWebSocketClient& Open() {
        // The returned reference lasts only as long as the client: a release, or a close beyond
        // the reconnect limit, destroys it, and another Init puts a new client in its place.
        services().Init(kUrl);
        services().Connect();
        FakeWebSocketClient* fake = fakes.Last();
        EXPECT_NE(fake, nullptr);
        fake->RaiseOpen();
        return *fake;
    }

    // Being a member, the factory is in place before the test body calls Init, and it keeps count
    // of the clients made. Last() turns null once the newest client is destroyed.
    FakeWebSocketClient::ScopedFactory fakes;
};

TEST_F(ServicesTest, ConnectsSendsAndReleases) {
    EXPECT_FALSE(services().IsConnect());
    services().Connect();  // no client yet: nothing
    services().Send("dropped");
    EXPECT_EQ(fakes.CreatedCount(), 0);

    services().Init(kUrl);
    FakeWebSocketClient* fake = fakes.Last();
    ASSERT_NE(fake, nullptr);
    EXPECT_EQ(services().WebSocket(), fake);
    EXPECT_TRUE(fake->OpenedUrls().empty()) << "Init does not connect";
    // Text sent before the open event is dropped, not kept for later: the sent texts compared
    // below hold just the two sent after it.
    services().Send("not yet open");
    services().Connect();
    EXPECT_EQ(fake->OpenedUrls(), std::vector<std::string>{kUrl});
    EXPECT_FALSE(services().IsConnect());

    fake->RaiseOpen();
    EXPECT_TRUE(services().IsConnect());
    services().Send("text");
    JsonValue json = JsonValue::Object();
    json["channel"] = "C2S_Hello";
    json["n"] = 1;
    services().Send(json);
    EXPECT_EQ(fake->SentTexts(), (std::vector<std::string>{"text", R"({"channel":"C2S_Hello","n":1})"}));

    services().Release();
    EXPECT_EQ(fakes.Last(), nullptr) << "the client is destroyed";
    EXPECT_EQ(services().WebSocket(), nullptr);
    EXPECT_FALSE(services().IsConnect());
    services().Send("after release");  // dropped, no fault
    // Anything the release had queued for the main thread would run in this step; without it the
    // count of zero would prove nothing.
    h.Step();
    EXPECT_EQ(MessageCount(), 0u) << "a release shows nothing";
}

TEST_F(ServicesTest, InitDropsTheOldConnection) {
    Open();
    services().Init(kUrl);
    EXPECT_EQ(fakes.CreatedCount(), 2);
    EXPECT_EQ(services().WebSocket(), fakes.Last());
    // The old client was open and the new one is not, so the connected state must not carry over.
    EXPECT_FALSE(services().IsConnect());
}

TEST_F(ServicesTest, EachServerMessageHasItsEffect) {
    FakeWebSocketClient& fake = Open();

    fake.RaiseMessage(R"({"channel":"S2C_Message","msg":"hi"})");
    EXPECT_EQ(MessageCount(), 0u) << "shown only once the main thread runs the queue";
    h.Step();
    EXPECT_EQ(Message(), "hi");
    TapOk();
    h.Step();
    EXPECT_EQ(MessageCount(), 0u);
    EXPECT_TRUE(Loaded(Define::SCENE_STAGE)) << "OK of a plain message only closes it";

    // Dropped: an unknown name, no name, a name that is not text, not JSON at all.
    for (const char* text : {R"({"channel":"S2C_Other","msg":"x"})", R"({"msg":"x"})", R"({"channel":7,"msg":"x"})",
                             "S2C_Message", ""})
        fake.RaiseMessage(text);
    h.Step();
    h.Step();
    EXPECT_EQ(MessageCount(), 0u);
    // One warning for each of the five texts shows that they all reached the service and were
    // turned away there; the missing dialog alone would not.
    EXPECT_EQ(h.CountLogged(engine::LogType::Warning, "Live channel"), 5);
}

TEST_F(ServicesTest, ErrorClosesTheOverlayAndItsOkRunsTheErrorCallbackOnce) {
    FakeWebSocketClient& fake = Open();
    int callbacks = 0;
    services().SetErrorCallback([&] { ++callbacks; });
    LoadingPanel::Show("working");
    h.Step();

    fake.RaiseMessage(R"({"channel":"S2C_Error","msg":"bad"})");
    h.Step();
    EXPECT_FALSE(LoadingPanel::IsShow());
    EXPECT_EQ(Message(), "bad");
    TapOk();
    EXPECT_EQ(callbacks, 1);
    // One second is twice the stage fader's 0.5, which gives a wrongly started change to the home
    // screen time to show.
    h.Advance(1.0);
    EXPECT_TRUE(Loaded(Define::SCENE_STAGE)) << "the callback replaces the way home";

    // The callback was cleared: the next error's OK goes home.
    fake.RaiseMessage(R"({"channel":"S2C_Error","msg":"worse"})");
    h.Step();
    TapOk();
    EXPECT_TRUE(h.RunUntil([&] { return Loaded(Define::SCENE_MAIN); }));
    EXPECT_EQ(callbacks, 1);
}

TEST_F(ServicesTest, KickSignsOutOnOkAndGoesHome) {
    FakeWebSocketClient& fake = Open();
    UserInfo* user = UserInfo::Instance();
    // Both tokens and the learner list are filled first, so that finding them empty after OK shows
    // the sign-out cleared them.
    user->access_token = "token";
    user->LocalAccessToken("token");
    ASSERT_TRUE(user->SetUsers(JsonValue::Parse(R"([{"name":"Ann"}])")));
    LoadingPanel::Show("");

    fake.RaiseMessage(R"({"channel":"S2C_Kick","msg":"signed in elsewhere"})");
    h.Step();
    EXPECT_FALSE(LoadingPanel::IsShow());
    EXPECT_EQ(Message(), "signed in elsewhere");
    EXPECT_EQ(user->AccessToken(), "token") << "nothing happens before OK";

    TapOk();
    EXPECT_EQ(user->AccessToken(), "");
    EXPECT_EQ(user->LocalAccessToken(), "");
    EXPECT_EQ(user->users.Count(), 0);
    EXPECT_TRUE(h.RunUntil([&] { return Loaded(Define::SCENE_MAIN); }));
}

// One script of socket events, played against a reconnect limit, with the outcome expected at its
// end.
struct CloseRun {
    const char* name;
    // Reconnects allowed in a row without an open between them; with 0 the first close already
    // ends the connection.
    int limit;
    // 'c' a close, 'o' an open; after the last event the test reads the outcome.
    std::string events;
    int reconnects;       // Open calls after the first Connect
    bool disconnected;    // the "disconnect" message, and no client
};

TEST_F(ServicesTest, ClosesReconnectUpToTheLimitInARow) {
    // In "ccocccc" with a limit of 3, two closes give two reconnects and the open sets the count
    // back to zero. Three more closes bring the total to 5, and the last one is over the limit, so
    // the client goes. One close fewer leaves the fifth attempt pending.
    const std::vector<CloseRun> runs = {
        {"one close", 3, "c", 1, false},
        {"three closes in a row", 3, "ccc", 3, false},
        {"the fourth close", 3, "cccc", 3, true},
        {"an open resets the count", 3, "ccocccc", 5, true},
        {"an open resets the count, one short", 3, "ccoccc", 5, false},
        {"no reconnects", 0, "c", 0, true},
        {"one reconnect", 1, "cc", 1, true},
    };
    for (const CloseRun& run : runs) {
        SCOPED_TRACE(run.name);
        services().ReconnectLimit(run.limit);
        FakeWebSocketClient& fake = Open();
        for (char event : run.events) {
            if (event == 'c')
                fake.RaiseClose(WebSocketClient::CloseAbnormal);
            else
                fake.RaiseOpen();
            h.Step();
        }
        h.Step();
        if (run.disconnected) {
            // The client behind the reference is destroyed in this case, so the factory is asked
            // and the reference left alone.
            EXPECT_EQ(fakes.Last(), nullptr) << "the client is gone";
            EXPECT_FALSE(LoadingPanel::IsShow());
            EXPECT_EQ(Message(), Text("disconnect"));
            TapOk();
            EXPECT_TRUE(h.RunUntil([&] { return Loaded(Define::SCENE_MAIN); }));
            // The OK led to the home screen, and the next script has to start from the stage
            // again.
            h.LoadScene(Define::SCENE_STAGE);
        } else {
            ASSERT_EQ(fakes.Last(), &fake);
            // A reconnect opens the same client again instead of making a new one, so "ccc" leaves
            // four addresses: the first Connect and three reconnects.
            EXPECT_EQ(static_cast<int>(fake.OpenedUrls().size()), 1 + run.reconnects);
            EXPECT_TRUE(LoadingPanel::IsShow()) << "the attempt is announced";
            EXPECT_EQ(MessageCount(), 0u);
            services().Release();
            h.Step();
            EXPECT_FALSE(LoadingPanel::IsShow()) << "a release ends the announcement";
        }
    }
}

TEST_F(ServicesTest, TheReconnectingOverlayShowsItsTextAndGoesWhenTheChannelIsBack) {
    FakeWebSocketClient& fake = Open();
    fake.RaiseClose(WebSocketClient::CloseAbnormal);
    EXPECT_FALSE(LoadingPanel::IsShow()) << "shown from the main thread";
    // The overlay is not fully open as soon as it is asked for, so its text is looked up only
    // after it reports Open.
    ASSERT_TRUE(h.RunUntil([] { return LoadingPanel::state() == LoadingPanel::State::Open; }));
    engine::GameObject* detail = engine::GameObject::Find("Text_Detail");
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(detail->GetComponent<engine::Text>()->text, Text("reconnecting"));
    fake.RaiseOpen();
    h.Step();
    EXPECT_FALSE(LoadingPanel::IsShow()) << "input comes back once reconnected";
    EXPECT_TRUE(services().IsConnect());
}

TEST_F(ServicesTest, AnOpenWhileAMiniGameIsLiveRestartsItsHost) {
    bool hostAlive = false;
    ScreenHooks::hasLiveGame = [&] { return hostAlive; };
    FakeWebSocketClient& fake = Open();
    // With no game live, an open must leave the scene alone; the second gives a wrong change time
    // to happen.
    h.Advance(1.0);
    EXPECT_TRUE(Loaded(Define::SCENE_STAGE));

    // The hook reads this variable by reference, so from here on the service is told that a game
    // is live.
    hostAlive = true;
    fake.RaiseClose(WebSocketClient::CloseAbnormal);
    fake.RaiseOpen();
    EXPECT_TRUE(h.RunUntil([&] { return Loaded(Define::SCENE_GAME); }));
}

TEST_F(ServicesTest, ReleaseEndsAPendingReconnectWaitAtOnce) {
    services().ReconnectWaitMS(60000);
    FakeWebSocketClient& fake = Open();
    std::atomic<bool> closeDone{false};
    // The wait before a reconnect blocks the thread that raised the close. Raised on the test's
    // own thread, it would hold up the test for the full 60 seconds and Release could not be
    // called during it.
    std::thread socket([&] {
        fake.RaiseClose(WebSocketClient::CloseAbnormal);
        closeDone = true;
    });
    using Clock = std::chrono::steady_clock;
    auto deadline = Clock::now() + std::chrono::seconds(20);
    while (!services().IsReconnectWaiting() && Clock::now() < deadline) std::this_thread::yield();
    ASSERT_TRUE(services().IsReconnectWaiting());
    // The wait comes before the new attempt, so the first Connect is still the only address
    // opened.
    EXPECT_EQ(fake.OpenedUrls().size(), 1u);

    services().Release();
    // The bound of 20 seconds is well below the wait of 60, so a close that finishes within it was
    // woken by the release and did not run out by itself.
    deadline = Clock::now() + std::chrono::seconds(20);
    while (!closeDone && Clock::now() < deadline) std::this_thread::yield();
    EXPECT_TRUE(closeDone) << "the wait went on after the release";
    socket.join();
    EXPECT_FALSE(services().IsReconnectWaiting());
    h.Step();
    h.Step();
    EXPECT_FALSE(LoadingPanel::IsShow()) << "no reconnect was announced";
    EXPECT_EQ(MessageCount(), 0u);
    EXPECT_EQ(fakes.CreatedCount(), 1);
}

TEST_F(ServicesTest, TheQuitHookReleasesAnOpenChannel) {
    // Fetching the service is enough to install its hooks, which the fixture clears after each
    // test; the next line calls one of them before any client exists.
    services();
    EXPECT_FALSE(UtilsHooks::isLiveChannelConnected());
    Open();
    EXPECT_TRUE(UtilsHooks::isLiveChannelConnected());
    // Quit is called on the engine and not on the service, so the destroyed client shows that
    // quitting released the channel.
    h.engine().Quit();
    EXPECT_FALSE(services().IsConnect());
    EXPECT_EQ(fakes.Last(), nullptr);
}

}  // namespace
