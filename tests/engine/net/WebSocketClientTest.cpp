/*
 * Drives the Beast WebSocket client against a TLS server running in the same process, through
 * message exchange, closing from either end, reopening, faulty handlers and refused connections.
 * Client events come on the client's own thread and the server works on another, so results are
 * gathered in a locked Recorder or in atomics and awaited with WaitFor. A typical case sets its
 * handlers, opens the client, waits until both ends see the connection, and only then acts.
 */
#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509v3.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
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

// ZG_FIXTURE_DIR has to be a string literal for this joining to compile. The trailing slash lets
// file names be appended directly.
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

// A self-signed certificate for a name that is not localhost, written to a
// temporary folder: the server presents it and the client trusts it, so the
// only fault left is the host name.
class OtherNameCertificate {
public:
    // Built on first use and shared from then on, so the server's certificate and the file the
    // client trusts come from the same key. The folder is removed when the process exits normally.
    static const OtherNameCertificate& Get() {
        static OtherNameCertificate certificate;
        return certificate;
    }

    std::string certFile() const { return (folder_ / "cert.pem").string(); }
    std::string keyFile() const { return (folder_ / "key.pem").string(); }

    ~OtherNameCertificate() {
        // The overload taking an error code is used because an exception leaving a destructor
        // would end the process.
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

private:
    OtherNameCertificate()
        : folder_(std::filesystem::temp_directory_path() / ("ws-cert-" + std::to_string(getpid()))) {
        // The process id in the folder name keeps test processes running at the same time apart.
        std::filesystem::create_directories(folder_);
        EVP_PKEY* key = EVP_EC_gen("P-256");
        X509* cert = X509_new();
        // X.509 versions count from zero here: 2 means version 3, the one that allows the
        // extension added below.
        X509_set_version(cert, 2);
        ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
        // Offsets in seconds from now: valid from one hour ago until one hour ahead, so the dates
        // give no reason to refuse it.
        X509_gmtime_adj(X509_getm_notBefore(cert), -3600);
        X509_gmtime_adj(X509_getm_notAfter(cert), 3600);
        X509_set_pubkey(cert, key);
        X509_NAME* name = X509_get_subject_name(cert);
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("other.example"),
                                   -1, -1, 0);
        // Issuer and subject are the same name, which together with signing by its own key makes
        // the certificate self-signed.
        X509_set_issuer_name(cert, name);
        X509V3_CTX context;
        X509V3_set_ctx(&context, cert, cert, nullptr, nullptr, 0);
        // OpenSSL matches a host against the DNS names in this extension and passes over the
        // common name when there are some, so this entry decides the mismatch with localhost.
        X509_EXTENSION* names = X509V3_EXT_conf_nid(nullptr, &context, NID_subject_alt_name, "DNS:other.example");
        // The certificate takes a copy, so the extension is freed separately; -1 appends it at the
        // end.
        X509_add_ext(cert, names, -1);
        X509_EXTENSION_free(names);
        // Signing comes after all fields are set, because the signature covers them and a later
        // change would invalidate it.
        X509_sign(cert, key, EVP_sha256());

        FILE* certOut = std::fopen(certFile().c_str(), "w");
        PEM_write_X509(certOut, cert);
        std::fclose(certOut);
        FILE* keyOut = std::fopen(keyFile().c_str(), "w");
        // With no cipher given the key is written unencrypted, so loading it needs no passphrase.
        PEM_write_PrivateKey(keyOut, key, nullptr, nullptr, 0, nullptr, nullptr);
        std::fclose(keyOut);
        // The certificate holds its own reference to the key, so both have to be released.
        X509_free(cert);
        EVP_PKEY_free(key);
    }

    std::filesystem::path folder_;
};

// Polls until the condition holds or the bound runs out.
bool WaitFor(const std::function<bool()>& condition, std::chrono::milliseconds bound = 10s) {
    auto deadline = std::chrono::steady_clock::now() + bound;
    // The condition is tested before the deadline, so one that already holds succeeds even with a
    // zero bound.
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(1ms);
    }
    return true;
}

// Records a client's events and the threads they came on.
class Recorder {
public:
    // The handlers keep a pointer to this recorder, so it must not be moved or destroyed while the
    // client can still raise events.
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
    // Applies the change and notes the thread under one lock, so there is one thread entry for
    // each recorded event.
    template <class F>
    void Note(F change) {
        std::lock_guard<std::mutex> lock(mutex_);
        change();
        threads_.push_back(std::this_thread::get_id());
    }
    // Returns a copy made under the lock, so a test can examine it while more events arrive. Two
    // reads in a row may show different moments.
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

// GoogleTest builds a new fixture for each test, so the server's connection count starts from zero
// every time.
class WebSocketClientTest : public ::testing::Test {
protected:
    // Opens the client and waits until both ends see the connection.
    void Connect(WebSocketClient& client, int expectedConnections = 1) {
        client.Open(server.Url());
        // The count covers all connections since the server started and does not fall when one
        // ends, so a second connection needs expectedConnections 2.
        ASSERT_TRUE(WaitFor([&] { return client.IsOpen() && server.ConnectionCount() == expectedConnections; }));
    }

    standin::LiveChannelServer server{ServerOptions()};
    // As fixture members, the server and the recorder outlive the clients, which are locals of the
    // test bodies.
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
    // Send returns before the server has read the text, so the arrival of both is awaited before
    // their order is compared.
    ASSERT_TRUE(WaitFor([&] { return server.ReceivedTexts().size() == 2; }));
    EXPECT_EQ(server.ReceivedTexts(), (std::vector<std::string>{"first", "second"}));

    // The non-ASCII characters check that UTF-8 text comes through byte for byte.
    const std::string message = R"({"channel":"S2C_Message","msg":"你好"})";
    ASSERT_TRUE(server.Send(message));
    ASSERT_TRUE(WaitFor([&] { return events.Messages().size() == 1; }));
    EXPECT_EQ(events.Messages()[0], message);
    EXPECT_EQ(events.Opens(), 1);
    // Two entries are expected here, one from the open and one from the message, and neither may
    // carry the test's own thread.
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
    // Read without waiting, so the client has to switch to Closed before it raises the close
    // event.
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
    // Only the close was awaited. The error is raised before it, so it must already be recorded by
    // now.
    EXPECT_EQ(events.Errors().size(), 1u);
    EXPECT_EQ(client.GetState(), WebSocketClient::State::Closed);
}

TEST_F(WebSocketClientTest, ClientCloseCompletesTheHandshake) {
    WebSocketClientBeast client(TrustingOptions());
    events.Attach(client);
    Connect(client);

    // Close only starts the handshake; the close event follows once the connection has ended.
    client.Close(WebSocketClient::CloseNormal, "done");
    EXPECT_EQ(client.GetState(), WebSocketClient::State::Closing);
    ASSERT_TRUE(WaitFor([&] { return !events.Closes().empty(); }));
    EXPECT_EQ(events.Closes()[0].first, WebSocketClient::CloseNormal);
    // The server's thread records the code on its own time, maybe after the client's close event.
    ASSERT_TRUE(WaitFor([&] { return server.LastClientCloseCode() != 0; }));
    EXPECT_EQ(server.LastClientCloseCode(), WebSocketClient::CloseNormal);
    EXPECT_TRUE(events.Errors().empty());
}

TEST_F(WebSocketClientTest, CloseWhileConnectingEndsTheAttemptWithoutOpen) {
    WebSocketClientBeast client(TrustingOptions());
    events.Attach(client);
    client.Open(server.Url());
    // Open returns before the connection stands, so this close meets an attempt still under way.
    client.Close();

    ASSERT_TRUE(WaitFor([&] { return !events.Closes().empty(); }));
    // No WebSocket connection was made, so there is no closing handshake and the code is the
    // abnormal one. The caller asked for the end, so it is not reported as an error.
    EXPECT_EQ(events.Closes()[0].first, WebSocketClient::CloseAbnormal);
    EXPECT_EQ(events.Opens(), 0);
    EXPECT_TRUE(events.Errors().empty());
}

TEST_F(WebSocketClientTest, DestroyingClosesGoingAwayAndRaisesNothingMore) {
    auto client = std::make_unique<WebSocketClientBeast>(TrustingOptions());
    events.Attach(*client);
    Connect(*client);

    client.reset();
    // Once the destructor has returned no handler may run, so the client's own closing must not
    // show up here, while the server still gets its code.
    EXPECT_TRUE(events.Closes().empty());
    ASSERT_TRUE(WaitFor([&] { return server.LastClientCloseCode() != 0; }));
    EXPECT_EQ(server.LastClientCloseCode(), WebSocketClient::CloseGoingAway);
}

TEST_F(WebSocketClientTest, ReopeningFromTheCloseHandlerIsCountedByTheServer) {
    WebSocketClientBeast client(TrustingOptions());
    events.Attach(client);
    std::atomic<int> reopens{0};
    // This replaces the recorder's close handler, so closes are no longer recorded, but opens
    // still are. The handler runs on the event thread, hence the atomic counter.
    client.SetOnClose([&](int, const std::string&) {
        if (reopens < 3) {
            ++reopens;
            // Reopening from inside the handler requires the client to accept a new Open while it
            // is still reporting the old close.
            client.Open(server.Url());
        }
    });
    Connect(client);

    // The first connection comes from Connect. Drops 1 to 3 each make the handler reopen, giving
    // connections 2 to 4, and the fourth drop finds reopens at 3 and ends the chain. IsConnected
    // is asked as well because the count alone does not show that the connection still stands.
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
        // An exception that escaped the event thread would terminate the process. The second
        // message arriving shows that the client catches it and keeps reading.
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
        // Set after the reset, so it becomes true only if the destructor came back instead of
        // waiting for the very thread it runs on. The handler's captures are still used here,
        // after its client is gone.
        returned = true;
    };
    switch (GetParam()) {
        case DestroyIn::Open: client->SetOnOpen(destroy); break;
        case DestroyIn::Message: client->SetOnMessage([&](const std::string&) { destroy(); }); break;
        case DestroyIn::Close: client->SetOnClose([&](int, const std::string&) { destroy(); }); break;
    }
    client->Open(server.Url());
    // Opening alone triggers the first case; the other two need the server to send a message or
    // close once the connection stands.
    if (GetParam() != DestroyIn::Open) {
        ASSERT_TRUE(WaitFor([&] { return server.ConnectionCount() == 1 && server.IsConnected(); }));
        ASSERT_TRUE(GetParam() == DestroyIn::Message ? server.Send("go") : server.Close(WebSocketClient::CloseNormal));
    }

    // The flag is stored after the reset, so waiting for it makes it sound to read client on this
    // thread.
    ASSERT_TRUE(WaitFor([&] { return returned.load(); }));
    EXPECT_EQ(client, nullptr);
    // In the Close case the server had already ended the connection with CloseNormal, so no
    // going-away code is expected from the client.
    if (GetParam() != DestroyIn::Close) {
        // The event thread went on to close the connection after the handler returned.
        ASSERT_TRUE(WaitFor([&] { return server.LastClientCloseCode() != 0; }));
        EXPECT_EQ(server.LastClientCloseCode(), WebSocketClient::CloseGoingAway);
    }
}

INSTANTIATE_TEST_SUITE_P(Handlers, WebSocketClientDestroyInHandlerTest,
                         ::testing::Values(DestroyIn::Open, DestroyIn::Message, DestroyIn::Close),
                         [](const auto& info) {
                             // The result becomes the end of the test's name, which must be unique
                             // and not empty; without this function the cases would be numbered.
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
    // These are functions, not values, so the certificate is made and the port is read when the
    // test runs and not when the table is built.
    std::function<standin::LiveChannelServer::Options()> server;
    std::function<std::string()> caFile;
    std::function<std::string(const standin::LiveChannelServer&)> url;
    // Looked for anywhere in the error text, so the wording around it may differ.
    const char* errorPart;
};

class WebSocketClientRefusedTest : public ::testing::TestWithParam<Refused> {};

// Uses its own server and client instead of the shared fixture, because the rows change the
// certificate, the address and the trusted file.
TEST_P(WebSocketClientRefusedTest, RaisesErrorAndCloseWithoutOpen) {
    const Refused& c = GetParam();
    standin::LiveChannelServer server(c.server());
    WebSocketClientBeast::Options options;
    options.caFile = c.caFile();
    WebSocketClientBeast client(options);
    Recorder events;
    events.Attach(client);

    client.Open(c.url(server));
    ASSERT_TRUE(WaitFor([&] { return !events.Closes().empty(); }));
    EXPECT_EQ(events.Opens(), 0);
    EXPECT_EQ(events.Closes(), (std::vector<std::pair<int, std::string>>{{WebSocketClient::CloseAbnormal, ""}}));
    ASSERT_EQ(events.Errors().size(), 1u);
    EXPECT_NE(events.Errors()[0].find(c.errorPart), std::string::npos) << events.Errors()[0];
    // Holds even for the row that gets as far as an HTTP 404, so the server counts only
    // connections whose WebSocket handshake it accepted.
    EXPECT_EQ(server.ConnectionCount(), 0);
}

// FixtureServer, FixtureCa and LocalhostUrl together form the setup that connects. A row of the
// table replaces just what it needs to bring about its one fault.
standin::LiveChannelServer::Options FixtureServer() { return ServerOptions(); }
std::string FixtureCa() { return kTls + "ca.pem"; }
std::string LocalhostUrl(const standin::LiveChannelServer& server) { return server.Url(); }

INSTANTIATE_TEST_SUITE_P(
    Connections, WebSocketClientRefusedTest,
    ::testing::Values(
        // Without the test CA the fixture certificate is not trusted.
        Refused{"UntrustedCertificate", FixtureServer, [] { return std::string(); }, LocalhostUrl,
                "certificate verify failed"},
        Refused{"HostNameNotInCertificate",
                [] {
                    // Both files are replaced together, since a private key has to match its
                    // certificate.
                    auto options = ServerOptions();
                    options.certFile = OtherNameCertificate::Get().certFile();
                    options.keyFile = OtherNameCertificate::Get().keyFile();
                    return options;
                },
                [] { return OtherNameCertificate::Get().certFile(); }, LocalhostUrl, "hostname mismatch"},
        // The fixture certificate names 127.0.0.1, localhost and ::1, not this address.
        Refused{"AddressNotInCertificate", [] { return ServerOptions("127.0.0.2"); }, FixtureCa,
                [](const auto& s) { return s.Url("127.0.0.2"); }, "IP address mismatch"},
        Refused{"MissingCaFile", FixtureServer, [] { return kTls + "absent.pem"; }, LocalhostUrl,
                "cannot load the trusted certificates"},
        Refused{"OtherPath", FixtureServer, FixtureCa,
                [](const auto& s) { return "wss://localhost:" + std::to_string(s.Port()) + "/other"; }, "HTTP 404"},
        Refused{"PlainWebSocket", FixtureServer, FixtureCa,
                [](const auto& s) { return "ws://localhost:" + std::to_string(s.Port()) + "/train"; },
                "only wss://"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace engine
