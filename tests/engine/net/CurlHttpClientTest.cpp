/*
 * Sends real HTTPS requests through the libcurl client to a local server and checks both ends:
 * what the server saw and what the caller got. A request goes out on a worker thread, its result
 * is put in the main-thread queue, and the callback runs when the test pumps that queue. A reply
 * from the server carries its status and an empty error, whatever the status is; a request without
 * a complete reply gives status 0, an empty body and an error text. Routes with a delay hold a
 * request inside the server until the test releases it, which fixes the order of events without
 * sleeping.
 */
#include "engine/net/CurlHttpClient.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <memory>
#include <thread>

#include "tests/engine/net/HttpTestSupport.h"
#include "tests/standin-server/StandinServer.h"

namespace engine::test {
namespace {

using standin::Route;
using standin::StandinServer;

class CurlHttpClientTest : public QueueTest {
protected:
    void SetUp() override {
        QueueTest::SetUp();
        ASSERT_TRUE(server.Start());
    }

    std::string Url(const std::string& path) const { return server.BaseUrl() + path; }

    // Sends and waits for the one response.
    HttpResponse Exchange(HttpRequest request) {
        // The catcher is a local that the callback writes to, so the helper has to wait here until
        // the response has come.
        ResponseCatcher catcher;
        client->Send(std::move(request), catcher.Callback());
        EXPECT_TRUE(PumpUntil([&] { return catcher.Arrived(); }));
        // Status -1 keeps a missing callback apart from 0, which the client itself reports for a
        // failed request.
        return catcher.response.value_or(HttpResponse{-1, {}, "no callback"});
    }

    // A client of one place, taken by a request held at the server until
    // ReleaseDelayed; "update" is then answered at once.
    bool TakeTheOnlyPlace(ResponseCatcher& held) {
        // Assigning the new client destroys the one before it, along with anything that one still
        // had under way, so this belongs at the start of a test.
        client = std::make_unique<CurlHttpClient>(CurlHttpClient::Options{StandinServer::CaFile(), 1});
        server.On("/slow", Route::Json("{}").Delayed(60));
        server.On("/update", Route::Json("{}"));
        client->PostJson(Url("slow"), "{}", {}, 60, held.Callback());
        // Returns once the server has the slow request. Only then is the place known to be taken,
        // and a request sent next is sure to find it so.
        return server.WaitForRequests(1, 20);
    }

    StandinServer server;
    // Held by pointer so that tests can swap the client for one with other options or destroy it
    // early. Being declared after the server, it is destroyed before it.
    std::unique_ptr<CurlHttpClient> client =
        std::make_unique<CurlHttpClient>(CurlHttpClient::Options{StandinServer::CaFile()});
};

TEST_F(CurlHttpClientTest, PostJsonSendsBodyAndHeadersAsGiven) {
    server.On("/update", Route::Json(R"({"errcode":0})"));
    ResponseCatcher catcher;
    client->PostJson(Url("update"), R"({"name":"小明","n":1})",
                     {{"Authorization", "Bearer token-1"}, {"Accept-Language", "zh-TW"}}, 10,
                     catcher.Callback());
    ASSERT_TRUE(PumpUntil([&] { return catcher.Arrived(); }));

    EXPECT_EQ(catcher.response->status, 200);
    EXPECT_EQ(catcher.response->body, R"({"errcode":0})");
    EXPECT_EQ(catcher.response->error, "");
    auto seen = server.RequestsTo("/update");
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].method, "POST");
    // The body holds UTF-8 text outside ASCII and must arrive byte for byte.
    EXPECT_EQ(seen[0].body, R"({"name":"小明","n":1})");
    EXPECT_EQ(seen[0].Header("Content-Type"), "application/json");
    EXPECT_EQ(seen[0].Header("Authorization"), "Bearer token-1");
    EXPECT_EQ(seen[0].Header("Accept-Language"), "zh-TW");
    // libcurl can add "Expect: 100-continue" to a POST by itself and then holds the body back
    // while it waits for the server's go-ahead.
    EXPECT_FALSE(seen[0].HasHeader("Expect"));
}

TEST_F(CurlHttpClientTest, PostEmptyFormSendsNoBodyAndNoJsonType) {
    server.On("/account/logout", Route::Json(""));
    ResponseCatcher catcher;
    client->PostEmptyForm(Url("account/logout"), {{"Authorization", "Bearer "}, {"Accept-Language", "en"}}, 10,
                          catcher.Callback());
    ASSERT_TRUE(PumpUntil([&] { return catcher.Arrived(); }));

    EXPECT_EQ(catcher.response->status, 200);
    auto seen = server.RequestsTo("/account/logout");
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].method, "POST");
    EXPECT_EQ(seen[0].body, "");
    // The length is stated even though it is zero, so the server knows that no body follows.
    EXPECT_EQ(seen[0].Header("Content-Length"), "0");
    EXPECT_EQ(seen[0].Header("Content-Type"), "application/x-www-form-urlencoded");
    // HTTP drops the trailing blank of "Bearer " on the way; the word itself arrives.
    EXPECT_EQ(seen[0].Header("Authorization").substr(0, 6), "Bearer");
    EXPECT_EQ(seen[0].Header("Accept-Language"), "en");
}

TEST_F(CurlHttpClientTest, ResponseArrivesOnlyThroughTheMainThreadQueue) {
    server.On("/news", Route::Json("{}"));
    ResponseCatcher catcher;
    std::thread::id ranOn;
    // Wraps the catcher's callback to note which thread it runs on.
    client->PostJson(Url("news"), "{}", {}, 10, [&](const HttpResponse& response) {
        ranOn = std::this_thread::get_id();
        catcher.Callback()(response);
    });
    // The queue has not been run since the send, so the callback cannot have come yet, however
    // fast the server is.
    EXPECT_FALSE(catcher.Arrived());

    // Waits for the reply to be queued without running it, which separates its arrival from its
    // delivery.
    ASSERT_TRUE(WaitForQueued());
    EXPECT_FALSE(catcher.Arrived()) << "the reply was delivered without the queue";
    MainThreadQueue::RunPending();
    EXPECT_EQ(catcher.calls, 1);
    // The callback ran on the thread that called RunPending, not on the client's worker.
    EXPECT_EQ(ranOn, std::this_thread::get_id());
}

TEST_F(CurlHttpClientTest, ErrorStatusesArriveWithTheirBodies) {
    struct Case {
        int status;
        std::string body;
        std::string contentType;
    };
    // The bodies are JSON, plain text, HTML and nothing at all, because the client passes them on
    // without looking at the status or the type.
    const Case cases[] = {
        {400, R"({"errcode":3,"msg":"x"})", "application/json"},
        {408, "late", "text/plain"},
        {500, "<html><body>Internal Server Error</body></html>", "text/html"},
        {204, "", "text/plain"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        // Setting the route again under the same path replaces the one from the previous case.
        server.On("/user/sync", Route::Text(c.status, c.body, c.contentType));
        HttpResponse response = Exchange({HttpMethod::Post, Url("user/sync"), {}, "{}", 10});
        EXPECT_EQ(response.status, c.status);
        EXPECT_EQ(response.body, c.body);
        // The error text is for requests that got no reply; a 500 is a reply.
        EXPECT_EQ(response.error, "");
    }
}

TEST_F(CurlHttpClientTest, RequestsWithoutAReplyGiveStatusZeroAndAnError) {
    server.On("/closed", Route::Close());
    // 5000 of 20000 bytes arrive before the cut. The part received is dropped, so the body below
    // is empty and cannot be taken for a short reply.
    server.On("/cut", Route::Json(std::string(20000, 'x')).CutAfter(5000));
    struct Case {
        std::string name;
        HttpRequest request;
    };
    // The last three fail without the server's doing. libcurl can read file addresses, so the
    // client has to rule them out. A line break in a value would end that header and begin X-B as
    // one of its own, and a colon in a name would move the end of the name, turning "X-A: 1" into
    // X-A with a value.
    const Case cases[] = {
        {"connection closed without a reply", {HttpMethod::Post, Url("closed"), {}, "{}", 10}},
        {"reply cut mid-body", {HttpMethod::Get, Url("cut"), {}, {}, 10}},
        {"local file address", {HttpMethod::Get, "file:///etc/hostname", {}, {}, 10}},
        {"header value splitting the header block", {HttpMethod::Post, Url("update"), {{"X-A", "1\r\nX-B: 2"}}, "{}", 10}},
        {"header name with a colon", {HttpMethod::Post, Url("update"), {{"X-A: 1", "2"}}, "{}", 10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HttpResponse response = Exchange(c.request);
        EXPECT_EQ(response.status, 0);
        EXPECT_EQ(response.body, "");
        EXPECT_NE(response.error, "");
    }
    EXPECT_TRUE(server.RequestsTo("/update").empty()) << "a malformed request went out";
}

// libcurl sends a request again on a fresh connection when a reused one
// closes before any reply; a POST must reach the server once only.
TEST_F(CurlHttpClientTest, PostOnAReusedConnectionThatClosesIsSentOnce) {
    // SetUp has already started the server, so it is stopped to change how it treats connections
    // and then started again.
    server.Stop();
    server.KeepConnectionsAlive();
    ASSERT_TRUE(server.Start());
    server.On("/update", Route::Json("{}"));
    server.On("/statistic/create", Route::Close());
    // Each round first makes a request that succeeds, so that the closing route meets a reused
    // connection each time and not just once.
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        ASSERT_EQ(Exchange({HttpMethod::Post, Url("update"), {}, "{}", 10}).status, 200);  // leaves a kept-alive connection
        HttpResponse response = Exchange({HttpMethod::Post, Url("statistic/create"), {}, R"({"star":3})", 10});
        EXPECT_EQ(response.status, 0);
        EXPECT_NE(response.error, "");
        // The server's record grows over the rounds: 1, 2, then 3 requests. A silent resend would
        // already make it 2 in the first round.
        EXPECT_EQ(server.RequestsTo("/statistic/create").size(), static_cast<size_t>(round + 1));
    }
}

TEST_F(CurlHttpClientTest, TimeOutGivesStatusZeroWithAnError) {
    server.On("/update", Route::Json("{}").Delayed(60));
    // The 0.3 s limit runs out long before the route's 60 s delay, so the outcome does not hang on
    // timing.
    HttpResponse response = Exchange({HttpMethod::Post, Url("update"), {}, "{}", 0.3});
    EXPECT_EQ(response.status, 0);
    EXPECT_EQ(response.body, "");
    EXPECT_NE(response.error, "");
}

TEST_F(CurlHttpClientTest, RefusedConnectionGivesStatusZeroWithAnError) {
    // Starting a second server and stopping it gives an address that was valid a moment ago and
    // now has no listener, without a guess at a free port.
    StandinServer gone;
    ASSERT_TRUE(gone.Start());
    std::string url = gone.BaseUrl() + "update";
    gone.Stop();

    HttpResponse response = Exchange({HttpMethod::Post, url, {}, "{}", 10});
    EXPECT_EQ(response.status, 0);
    EXPECT_NE(response.error, "");
}

TEST_F(CurlHttpClientTest, RedirectIsReturnedNotFollowed) {
    // The target is a working route on the same server, so a client that followed the redirect
    // would succeed there and be seen.
    server.On("/update", Route::Text(302, "").WithHeader("Location", Url("elsewhere")));
    server.On("/elsewhere", Route::Json("{}"));
    HttpResponse response = Exchange({HttpMethod::Post, Url("update"), {{"Authorization", "Bearer secret"}}, "{}", 10});
    EXPECT_EQ(response.status, 302);
    // The caller gets the 302 itself. Its headers, the Authorization value among them, are not
    // sent on to an address the reply named.
    EXPECT_TRUE(server.RequestsTo("/elsewhere").empty());
}

TEST_F(CurlHttpClientTest, ServerCertificateNotSignedByATrustedAuthorityIsRefused) {
    server.On("/update", Route::Json("{}"));
    // Without the fixture's CA file in the options, the server's certificate leads to no authority
    // the client knows.
    client = std::make_unique<CurlHttpClient>();  // the system's authorities only
    HttpResponse response = Exchange({HttpMethod::Post, Url("update"), {{"Authorization", "Bearer secret"}}, "{}", 10});
    EXPECT_EQ(response.status, 0);
    EXPECT_NE(response.error, "");
    // Looks at requests to any path: the TLS handshake fails before the headers and their token
    // are written.
    EXPECT_TRUE(server.Requests().empty()) << "the request was sent over an unverified connection";
}

TEST_F(CurlHttpClientTest, CertificateForAnotherHostIsRefused) {
    StandinServer other;  // the fixture certificate names localhost, 127.0.0.1 and ::1 only
    if (!other.Start("127.0.0.2")) GTEST_SKIP() << "no 127.0.0.2 loopback address here";
    other.On("/update", Route::Json("{}"));
    // The fixture's client trusts the signing authority here, so the host name is the only thing
    // wrong with the certificate.
    HttpResponse response = Exchange({HttpMethod::Post, other.BaseUrl() + "update", {}, "{}", 10});
    EXPECT_EQ(response.status, 0);
    EXPECT_NE(response.error, "");
    EXPECT_TRUE(other.Requests().empty());
}

TEST_F(CurlHttpClientTest, GetBytesKeepsBinaryBodyIntact) {
    // The length must be given because the literal contains zero bytes and would otherwise end at
    // the first: 8 bytes of PNG signature, 4 of length, 4 of type and 2 more make 18.
    std::string bytes("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\xff\x00", 18);
    server.On("/files/a.png", Route::Text(200, bytes, "image/png"));
    ResponseCatcher catcher;
    client->GetBytes(Url("files/a.png"), 10, catcher.Callback());
    ASSERT_TRUE(PumpUntil([&] { return catcher.Arrived(); }));
    EXPECT_EQ(catcher.response->status, 200);
    EXPECT_EQ(catcher.response->body, bytes);
    EXPECT_EQ(server.RequestsTo("/files/a.png").at(0).method, "GET");
}

TEST_F(CurlHttpClientTest, ManyRequestsRunAtOnce) {
    // The delay outlasts the wait for the requests, so none can finish and make room for another
    // before they are counted.
    server.On("/slow", Route::Json("{}").Delayed(60));
    ResponseCatcher catchers[12];
    for (auto& catcher : catchers) client->PostJson(Url("slow"), "{}", {}, 60, catcher.Callback());

    // All of them are inside the server together, none answered yet.
    ASSERT_TRUE(server.WaitForRequests(std::size(catchers), 20));
    // Held requests are answered only from here on; had the client run them one after another, the
    // wait above would have failed at the first.
    server.ReleaseDelayed();
    ASSERT_TRUE(PumpUntil([&] {
        return std::all_of(std::begin(catchers), std::end(catchers), [](auto& c) { return c.Arrived(); });
    }));
    for (auto& catcher : catchers) EXPECT_EQ(catcher.response->status, 200);
}

// Past the limit a request waits, but its time-out counts from its sending.
TEST_F(CurlHttpClientTest, RequestWaitingForAPlaceTimesOutFromItsSending) {
    ResponseCatcher slow, waiting;
    ASSERT_TRUE(TakeTheOnlyPlace(slow));
    // The only place is held for up to 60 s, so these 0.2 s pass entirely in the waiting line. A
    // limit counted from the start of the transfer would not have begun yet.
    client->PostJson(Url("update"), "{}", {}, 0.2, waiting.Callback());

    ASSERT_TRUE(PumpUntil([&] { return waiting.Arrived(); }, 10));
    EXPECT_EQ(waiting.response->status, 0);
    EXPECT_NE(waiting.response->error, "");
    // The first request is still held, which shows that the second failed while waiting and not
    // after getting the place.
    EXPECT_FALSE(slow.Arrived());
    server.ReleaseDelayed();
    ASSERT_TRUE(PumpUntil([&] { return slow.Arrived(); }));
    // A request that timed out in the line is dropped: the freed place does not send it late.
    EXPECT_TRUE(server.RequestsTo("/update").empty());
}

// A place that frees is taken at once: the waiting request is answered
// well within a time-out shorter than the worker's idle wake-up.
TEST_F(CurlHttpClientTest, WaitingRequestStartsWhenAPlaceFrees) {
    ResponseCatcher slow, waiting;
    ASSERT_TRUE(TakeTheOnlyPlace(slow));
    // Sent while the place is still taken, so the request has to wait in the line first; the
    // release comes only after it.
    client->PostJson(Url("update"), "{}", {}, 0.9, waiting.Callback());
    server.ReleaseDelayed();
    ASSERT_TRUE(PumpUntil([&] { return slow.Arrived() && waiting.Arrived(); }));
    // Status 200 shows that it got the place within its 0.9 s; a start that came too late would
    // have given 0.
    EXPECT_EQ(waiting.response->status, 200);
}

TEST_F(CurlHttpClientTest, NoCallbackRunsAfterShutdown) {
    server.On("/slow", Route::Json("{}").Delayed(60));
    server.On("/fast", Route::Json("{}"));
    // Two requests stay open at the server while the client goes, covering transfers in progress;
    // the third, below, covers a reply already queued.
    ResponseCatcher pending[2];
    for (auto& catcher : pending) client->PostJson(Url("slow"), "{}", {}, 60, catcher.Callback());
    ASSERT_TRUE(server.WaitForRequests(2, 20));
    ResponseCatcher answered;  // its reply waits in the queue when the client goes
    client->PostJson(Url("fast"), "{}", {}, 60, answered.Callback());
    // Makes sure the fast reply is in the queue and not yet delivered when the client is
    // destroyed.
    ASSERT_TRUE(WaitForQueued());

    client.reset();  // joins the worker while two transfers are still running
    // The queued entry outlives the client. Running it must neither reach for the destroyed client
    // nor call the caller back.
    MainThreadQueue::RunPending();
    // Now the server answers the two held requests as well; the second run of the queue shows that
    // nothing from them gets through.
    server.ReleaseDelayed();
    MainThreadQueue::RunPending();
    EXPECT_FALSE(pending[0].Arrived());
    EXPECT_FALSE(pending[1].Arrived());
    EXPECT_FALSE(answered.Arrived());
}

}  // namespace
}  // namespace engine::test
