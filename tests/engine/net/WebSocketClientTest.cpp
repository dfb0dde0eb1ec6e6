#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "engine/net/WebSocketClientBeast.h"
#include "tests/standin-server/LiveChannelServer.h"

namespace engine {
namespace {

using namespace std::chrono_literals;

const std::string kTls = ZG_FIXTURE_DIR "/tls/";

standin::LiveChannelServer::Options ServerOptions(const std::string& address = "127.0.0.1") {
    standin::LiveChannelServer::Options options;
    options.certFile = kTls + "server.pem";
    options.keyFile = kTls + "server.key";
    options.address = address;
    return options;
}

WebSocketClientBeast::Options TrustingOptions() {
    WebSocketClientBeast::Options options;
    options.caFile = kTls + "ca.pem";
    return options;
}

// Polls until the condition holds or the bound runs out.
bool WaitFor(const std::function<bool()>& condition, std::chrono::milliseconds bound = 10s) {
    auto deadline = std::chrono::steady_clock::now() + bound;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(1ms);
    }
    return true;
}

// Records a client's events and the threads they came on.
class Recorder {
public:
    void Attach(WebSocketClient& client) {
        client.SetOnOpen([this] { Note([&] { ++opens_; }); });
        client.SetOnMessage([this](const std::string& text) { Note([&] { messages_.push_back(text); }); });
        client.SetOnClose([this](int code, const std::string& reason) { Note([&] { closes_.emplace_back(code, reason); }); });
        client.SetOnError([this](const std::string& text) { Note([&] { errors_.push_back(text); }); });
    }

    int Opens() const { return Read(opens_); }
    std::vector<std::string> Messages() const { return Read(messages_); }
    std::vector<std::pair<int, std::string>> Closes() const { return Read(closes_); }
    std::vector<std::string> Errors() const { return Read(errors_); }
    std::vector<std::thread::id> Threads() const { return Read(threads_); }

private:
    template <class F>
    void Note(F change) {
        std::lock_guard<std::mutex> lock(mutex_);
        change();
        threads_.push_back(std::this_thread::get_id());
    }
    template <class T>
    T Read(const T& field) const {
        std::lock_guard<std::mutex> lock(mutex_);
        return field;
    }

    mutable std::mutex mutex_;
    int opens_ = 0;
    std::vector<std::string> messages_;
    std::vector<std::pair<int, std::string>> closes_;
    std::vector<std::string> errors_;
    std::vector<std::thread::id> threads_;
};

class WebSocketClientTest : public ::testing::Test {
protected:
    // Opens the client and waits until both ends see the connection.
    void Connect(WebSocketClient& client, int expectedConnections = 1) {
        client.Open(server.Url());
        ASSERT_TRUE(WaitFor([&] { return client.IsOpen() && server.ConnectionCount() == expectedConnections; }));
    }

    standin::LiveChannelServer server{ServerOptions()};
    Recorder events;
};

TEST_F(WebSocketClientTest, ExchangesTextBothWaysWithEventsOnItsOwnThread) {
    WebSocketClientBeast client(TrustingOptions());
    events.Attach(client);
    EXPECT_FALSE(client.Send("too early"));
    Connect(client);
    EXPECT_EQ(server.LastServerName(), "localhost");

    EXPECT_TRUE(client.Send("first"));
    EXPECT_TRUE(client.Send("second"));
    ASSERT_TRUE(WaitFor([&] { return server.ReceivedTexts().size() == 2; }));
    EXPECT_EQ(server.ReceivedTexts(), (std::vector<std::string>{"first", "second"}));

    const std::string message = R"({"channel":"S2C_Message","msg":"你好"})";
    ASSERT_TRUE(server.Send(message));
    ASSERT_TRUE(WaitFor([&] { return events.Messages().size() == 1; }));
    EXPECT_EQ(events.Messages()[0], message);
    EXPECT_EQ(events.Opens(), 1);
    for (auto id : events.Threads()) EXPECT_NE(id, std::this_thread::get_id());
}

TEST_F(WebSocketClientTest, ServerCloseRaisesCloseWithItsCodeAndReason) {
    WebSocketClientBeast client(TrustingOptions());
    events.Attach(client);
    Connect(client);

    ASSERT_TRUE(server.Close(4000, "bye"));
    ASSERT_TRUE(WaitFor([&] { return !events.Closes().empty(); }));
    EXPECT_EQ(events.Closes(), (std::vector<std::pair<int, std::string>>{{4000, "bye"}}));
    EXPECT_TRUE(events.Errors().empty());
    EXPECT_EQ(client.GetState(), WebSocketClient::State::Closed);
    EXPECT_FALSE(client.Send("after close"));
}

TEST_F(WebSocketClientTest, AbruptDropRaisesErrorThenAbnormalClose) {
    WebSocketClientBeast client(TrustingOptions());
    events.Attach(client);
    Connect(client);

    ASSERT_TRUE(server.Drop());
    ASSERT_TRUE(WaitFor([&] { return !events.Closes().empty(); }));
    EXPECT_EQ(events.Closes().size(), 1u);
    EXPECT_EQ(events.Closes()[0].first, WebSocketClient::CloseAbnormal);
    EXPECT_EQ(events.Errors().size(), 1u);
    EXPECT_EQ(client.GetState(), WebSocketClient::State::Closed);
}

TEST_F(WebSocketClientTest, ClientCloseCompletesTheHandshake) {
    WebSocketClientBeast client(TrustingOptions());
    events.Attach(client);
    Connect(client);

    client.Close(WebSocketClient::CloseNormal, "done");
    EXPECT_EQ(client.GetState(), WebSocketClient::State::Closing);
    ASSERT_TRUE(WaitFor([&] { return !events.Closes().empty(); }));
    EXPECT_EQ(events.Closes()[0].first, WebSocketClient::CloseNormal);
    EXPECT_EQ(server.LastClientCloseCode(), WebSocketClient::CloseNormal);
    EXPECT_TRUE(events.Errors().empty());
}

TEST_F(WebSocketClientTest, CloseWhileConnectingEndsTheAttemptWithoutOpen) {
    WebSocketClientBeast client(TrustingOptions());
    events.Attach(client);
    client.Open(server.Url());
    client.Close();

    ASSERT_TRUE(WaitFor([&] { return !events.Closes().empty(); }));
    EXPECT_EQ(events.Closes()[0].first, WebSocketClient::CloseAbnormal);
    EXPECT_EQ(events.Opens(), 0);
    EXPECT_TRUE(events.Errors().empty());
}

TEST_F(WebSocketClientTest, DestroyingClosesGoingAwayAndRaisesNothingMore) {
    auto client = std::make_unique<WebSocketClientBeast>(TrustingOptions());
    events.Attach(*client);
    Connect(*client);

    client.reset();
    EXPECT_TRUE(events.Closes().empty());
    ASSERT_TRUE(WaitFor([&] { return server.LastClientCloseCode() != 0; }));
    EXPECT_EQ(server.LastClientCloseCode(), WebSocketClient::CloseGoingAway);
}

TEST_F(WebSocketClientTest, ReopeningFromTheCloseHandlerIsCountedByTheServer) {
    WebSocketClientBeast client(TrustingOptions());
    events.Attach(client);
    std::atomic<int> reopens{0};
    client.SetOnClose([&](int, const std::string&) {
        if (reopens < 3) {
            ++reopens;
            client.Open(server.Url());
        }
    });
    Connect(client);

    for (int connection = 1; connection <= 4; ++connection) {
        ASSERT_TRUE(WaitFor([&] { return server.ConnectionCount() == connection && server.IsConnected(); }))
            << "connection " << connection;
        ASSERT_TRUE(server.Drop());
    }
    ASSERT_TRUE(WaitFor([&] { return client.GetState() == WebSocketClient::State::Closed && reopens == 3; }));
    EXPECT_EQ(server.ConnectionCount(), 4);
    EXPECT_EQ(events.Opens(), 4);
}

TEST_F(WebSocketClientTest, HandlerThatThrowsDoesNotStopTheEventThread) {
    WebSocketClientBeast client(TrustingOptions());
    std::atomic<int> seen{0};
    client.SetOnMessage([&](const std::string&) {
        ++seen;
        throw std::runtime_error("handler fault");
    });
    Connect(client);

    ASSERT_TRUE(server.Send("one"));
    ASSERT_TRUE(server.Send("two"));
    EXPECT_TRUE(WaitFor([&] { return seen == 2; }));
}

// The client is destroyed inside one of its own handlers, on its event thread.
enum class DestroyIn { Open, Message, Close };

class WebSocketClientDestroyInHandlerTest : public WebSocketClientTest,
                                            public ::testing::WithParamInterface<DestroyIn> {};

TEST_P(WebSocketClientDestroyInHandlerTest, ReturnsWithoutDeadlock) {
    std::unique_ptr<WebSocketClient> client = std::make_unique<WebSocketClientBeast>(TrustingOptions());
    std::atomic<bool> returned{false};
    auto destroy = [&] {
        client.reset();
        returned = true;
    };
    switch (GetParam()) {
        case DestroyIn::Open: client->SetOnOpen(destroy); break;
        case DestroyIn::Message: client->SetOnMessage([&](const std::string&) { destroy(); }); break;
        case DestroyIn::Close: client->SetOnClose([&](int, const std::string&) { destroy(); }); break;
    }
    client->Open(server.Url());
    ASSERT_TRUE(WaitFor([&] { return server.ConnectionCount() == 1 && server.IsConnected(); }) || returned);
    if (GetParam() == DestroyIn::Message) server.Send("go");
    if (GetParam() == DestroyIn::Close) server.Close(WebSocketClient::CloseNormal);

    ASSERT_TRUE(WaitFor([&] { return returned.load(); }));
    EXPECT_EQ(client, nullptr);
    if (GetParam() != DestroyIn::Close) {
        // The event thread went on to close the connection after the handler returned.
        ASSERT_TRUE(WaitFor([&] { return server.LastClientCloseCode() != 0; }));
        EXPECT_EQ(server.LastClientCloseCode(), WebSocketClient::CloseGoingAway);
    }
}

INSTANTIATE_TEST_SUITE_P(Handlers, WebSocketClientDestroyInHandlerTest,
                         ::testing::Values(DestroyIn::Open, DestroyIn::Message, DestroyIn::Close),
                         [](const auto& info) {
                             switch (info.param) {
                                 case DestroyIn::Open: return "Open";
                                 case DestroyIn::Message: return "Message";
                                 case DestroyIn::Close: return "Close";
                             }
                             return "";
                         });

// Connections that must fail: an error event, then an abnormal close, never an open.
struct Refused {
    const char* name;
    const char* serverAddress;
    std::string caFile;
    std::function<std::string(const standin::LiveChannelServer&)> url;
    const char* errorPart;
};

class WebSocketClientRefusedTest : public ::testing::TestWithParam<Refused> {};

TEST_P(WebSocketClientRefusedTest, RaisesErrorAndCloseWithoutOpen) {
    const Refused& c = GetParam();
    standin::LiveChannelServer server(ServerOptions(c.serverAddress));
    WebSocketClientBeast::Options options;
    options.caFile = c.caFile;
    WebSocketClientBeast client(options);
    Recorder events;
    events.Attach(client);

    client.Open(c.url(server));
    ASSERT_TRUE(WaitFor([&] { return !events.Closes().empty(); }));
    EXPECT_EQ(events.Opens(), 0);
    EXPECT_EQ(events.Closes(), (std::vector<std::pair<int, std::string>>{{WebSocketClient::CloseAbnormal, ""}}));
    ASSERT_EQ(events.Errors().size(), 1u);
    EXPECT_NE(events.Errors()[0].find(c.errorPart), std::string::npos) << events.Errors()[0];
    EXPECT_EQ(server.ConnectionCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Connections, WebSocketClientRefusedTest,
    ::testing::Values(
        // Without the test CA the fixture certificate is not trusted.
        Refused{"UntrustedCertificate", "127.0.0.1", "", [](const auto& s) { return s.Url(); },
                "certificate verify failed"},
        // The certificate names 127.0.0.1, localhost and ::1, not this address.
        Refused{"AddressNotInCertificate", "127.0.0.2", kTls + "ca.pem",
                [](const auto& s) { return s.Url("127.0.0.2"); }, "mismatch"},
        Refused{"MissingCaFile", "127.0.0.1", kTls + "absent.pem", [](const auto& s) { return s.Url(); },
                "cannot load the trusted certificates"},
        Refused{"OtherPath", "127.0.0.1", kTls + "ca.pem",
                [](const auto& s) { return "wss://localhost:" + std::to_string(s.Port()) + "/other"; }, "HTTP 404"},
        Refused{"PlainWebSocket", "127.0.0.1", kTls + "ca.pem",
                [](const auto& s) { return "ws://localhost:" + std::to_string(s.Port()) + "/train"; },
                "only wss://"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace engine
