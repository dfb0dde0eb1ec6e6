#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "engine/net/WebSocketClientBeast.h"
#include "tests/app/ServicesTestSupport.h"
#include "tests/app/StandinFixture.h"
#include "tests/standin-server/LiveChannelServer.h"

namespace {

const std::string kTls = ZG_FIXTURE_DIR "/tls/";

// The live channel over real TLS to the stand-in live-channel server on loopback.
class ServicesLiveTest : public apptest::LiveChannelTest {
protected:
    void SetUp() override {
        LiveChannelTest::SetUp();
        standin::LiveChannelServer::Options options;
        options.certFile = kTls + "server.pem";
        options.keyFile = kTls + "server.key";
        server = std::make_unique<standin::LiveChannelServer>(options);
        engine::WebSocketClient::SetFactory([] {
            engine::WebSocketClientBeast::Options trusting;
            trusting.caFile = kTls + "ca.pem";
            return std::make_unique<engine::WebSocketClientBeast>(trusting);
        });
    }
    void TearDown() override {
        services().Release();
        engine::WebSocketClient::SetFactory(nullptr);
        server.reset();
        LiveChannelTest::TearDown();
    }

    bool PumpUntil(const std::function<bool()>& condition, double boundSeconds = 20) {
        return h.PumpRealTime(condition, boundSeconds);
    }

    // Both sides open: the client hears of the upgrade before the server has marked the
    // connection open, and a cue (a drop, say) sent in between would find no connection.
    void Connect() {
        services().Init(server->Url());
        services().Connect();
        ASSERT_TRUE(PumpUntil([&] { return services().IsConnect() && server->IsConnected(); }));
    }

    std::unique_ptr<standin::LiveChannelServer> server;
};

TEST_F(ServicesLiveTest, MessagesBothWays) {
    Connect();
    services().Send(R"({"channel":"C2S_Hello"})");
    EXPECT_TRUE(PumpUntil([&] { return !server->ReceivedTexts().empty(); }));
    EXPECT_EQ(server->ReceivedTexts(), std::vector<std::string>{R"({"channel":"C2S_Hello"})"});

    ASSERT_TRUE(server->Send(R"({"channel":"S2C_Message","msg":"hi"})"));
    EXPECT_TRUE(PumpUntil([&] { return Message() == "hi"; }));
}

TEST_F(ServicesLiveTest, ThreeDropsReconnectAndTheFourthShowsDisconnect) {
    Connect();
    // An open in between resets the count: each drop gets its reconnect.
    for (int drop = 1; drop <= 3; ++drop) {
        SCOPED_TRACE(drop);
        ASSERT_TRUE(drop == 2 ? server->Close(1000, "bye") : server->Drop());
        EXPECT_TRUE(PumpUntil([&] { return server->ConnectionCount() == drop + 1 && services().IsConnect(); }));
        EXPECT_TRUE(PumpUntil([] { return !LoadingPanel::IsShow(); })) << "the announcement goes once reconnected";
        EXPECT_EQ(MessageCount(), 0u);
    }
    // The server goes away: the drop and three refused attempts, with no open between them.
    apptest::AllThreadLog log;
    server.reset();
    EXPECT_TRUE(PumpUntil([&] { return Message() == Text("disconnect"); }));
    const auto entries = log.Entries();
    EXPECT_EQ(std::count_if(entries.begin(), entries.end(),
                            [](const auto& entry) { return entry.text.find("connect failed") != std::string::npos; }),
              3)
        << "three attempts after the drop";
    EXPECT_EQ(services().WebSocket(), nullptr);
    EXPECT_FALSE(LoadingPanel::IsShow());
    TapOk();
    EXPECT_TRUE(h.RunUntil([&] { return Loaded(Define::SCENE_MAIN); }));
}

TEST_F(ServicesLiveTest, ReleaseClosesGoingAwayWithoutReconnecting) {
    Connect();
    services().Release();
    EXPECT_FALSE(services().IsConnect());
    EXPECT_TRUE(PumpUntil([&] { return server->LastClientCloseCode() == engine::WebSocketClient::CloseGoingAway; }));
    EXPECT_TRUE(PumpUntil([&] { return !server->IsConnected(); }));
    h.Step();
    EXPECT_EQ(server->ConnectionCount(), 1);
    EXPECT_EQ(MessageCount(), 0u);
    EXPECT_FALSE(LoadingPanel::IsShow());
}

TEST_F(ServicesLiveTest, ReleaseWhileWaitingToReconnectReturnsAndNothingReconnects) {
    services().ReconnectWaitMS(60000);
    Connect();
    ASSERT_TRUE(server->Drop());
    ASSERT_TRUE(PumpUntil([&] { return services().IsReconnectWaiting(); }));
    // The release wakes the event thread's wait, so destroying the client need not sit it out.
    services().Release();
    EXPECT_FALSE(services().IsReconnectWaiting());
    h.Step();
    h.Step();
    EXPECT_EQ(server->ConnectionCount(), 1);
    EXPECT_FALSE(LoadingPanel::IsShow());
    EXPECT_EQ(MessageCount(), 0u);
}

}  // namespace
