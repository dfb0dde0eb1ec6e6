#include "app/network/Restful.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/utils/Define.h"
#include "app/utils/LanguageService.h"
#include "engine/net/FakeHttpClient.h"
#include "engine/store/SettingsStore.h"
#include "tests/app/StandinFixture.h"
#include "tests/standin-server/ResearchReplies.h"

namespace {

using standin::Route;

std::string Text(const std::string& key) { return Language::LanguageService::Instance()->Strings.at(key); }

JsonValue Obj(const std::string& json) { return JsonValue::Parse(json); }

// Request() makes the asynchronous call read like a blocking one, so a test can set a route, ask
// and check the reply in three lines. It also checks on each use that the handler runs later than
// the call, and just once.
class RestfulTest : public apptest::StandinFixture {
protected:
    // Posts and waits for the handler; the reply it got.
    RestfulReply Request(const std::string& path, JsonValue body = JsonValue::Object()) {
        // Empty until the handler runs, which tells "no answer yet" from an answer whose JSON is
        // null.
        std::optional<RestfulReply> reply;
        int calls = 0;
        Restful::Instance()->RequestAsync(path, std::move(body), [&](const RestfulReply& r) {
            reply = r;
            ++calls;
        });
        EXPECT_FALSE(reply) << "the handler ran inside the call";
        EXPECT_TRUE(PumpUntil([&] { return calls > 0; })) << path;
        // One more frame after the first call gives a handler that is wrongly queued twice the
        // chance to run again before the count is checked.
        h.Step();
        EXPECT_EQ(calls, 1);
        // If the handler never ran, the caller still gets a reply to compare. Its status of -1 is
        // one that no test expects.
        return reply.value_or(RestfulReply{RestfulOrigin::NoReply, -1, JsonValue("no reply")});
    }
};

// NoReply means no complete answer arrived, even if part of it did. HttpStatus means an answer
// came but does not count as the server's own word, such as a proxy's page or broken JSON. Server
// means the body can be taken at its word, be it a success or a refusal.
constexpr RestfulOrigin kNoReply = RestfulOrigin::NoReply;
constexpr RestfulOrigin kStatus = RestfulOrigin::HttpStatus;
constexpr RestfulOrigin kServer = RestfulOrigin::Server;

// One answer of the server and what the client must make of it. A serverErrcode of 0 means the
// server gave no code of its own, whatever errcode the JSON shows.
struct ConventionRow {
    const char* name;
    Route route;
    std::string expected;  // the reply as JSON; a "msg" of "$timeout" or "$server_timeout" stands for that text
    RestfulOrigin origin;
    int serverErrcode = 0;
};

// The text a "$key" stands for, or the text itself.
std::string Expand(const std::string& text) {
    // Only a whole text matches: "$timeout" becomes the language's text for "timeout", while "x"
    // comes back as it is.
    for (const char* key : {"timeout", "server_timeout"})
        if (text == std::string("$") + key) return Text(key);
    return text;
}

// A non-zero errcode in the body of a 400 is the server's refusal: errcode 3 gives origin Server
// and code 3. The same body under a 408 is dropped for the client's own errcode 408 and its
// time-out text, with origin HttpStatus. Under a success status, an errcode of 408 stays the
// server's.
TEST_F(RestfulTest, ReplyConventionAndOriginOverHttps) {
    const std::vector<ConventionRow> rows = {
        {"success that reads", Route::Json(R"({"a":1,"b":[true]})"), R"({"a":1,"b":[true]})", kServer},
        {"success with an empty body", Route::Json(""), "null", kServer},
        {"success with plain words", Route::Text(200, "fine thanks", "text/plain"), "null", kStatus},
        {"success with the server's own code", Route::Json(R"({"errcode":408,"msg":"x"})"),
         R"({"errcode":408,"msg":"x"})", kServer, 408},
        {"errcode 0 is a success", Route::Json(R"({"errcode":0,"id":"u"})"), R"({"errcode":0,"id":"u"})", kServer},
        {"408 whatever the body", Route::Json(R"({"errcode":3,"msg":"x"})", 408),
         R"({"errcode":408,"msg":"$timeout"})", kStatus},
        {"400 with the server's error object", Route::Json(R"({"errcode":3,"msg":"x"})", 400),
         R"({"errcode":3,"msg":"x"})", kServer, 3},
        {"401 without errcode", Route::Json(R"({"message":"Unauthenticated."})", 401),
         R"({"message":"Unauthenticated."})", kStatus},
        {"400 with errcode 0", Route::Json(R"({"errcode":0})", 400), R"({"errcode":0})", kStatus},
        {"500 with an HTML page", Route::Text(500, "<html><body>Internal Error</body></html>"), "null", kStatus},
        {"a proxy's 502 page", Route::Text(502, "<html>Bad Gateway</html>"), "null", kStatus},
        {"500 without a body", Route::Json("", 500), "null", kStatus},
        {"503 with malformed JSON", Route::Json(R"({"errcode":)", 503),
         R"({"errcode":503,"msg":"$server_timeout"})", kStatus},
        {"connection closed without a reply", Route::Close(), "null", kNoReply},
        {"reply cut short", Route::Json(R"({"words":")" + std::string(5000, 'x') + R"("})").CutAfter(100), "null",
         kNoReply},
    };
    for (const ConventionRow& row : rows) {
        SCOPED_TRACE(row.name);
        server.On("/news", row.route);
        RestfulReply reply = Request(Define::API_News);
        JsonValue expected = Obj(row.expected);
        if (expected.Has("msg")) expected["msg"] = Expand(expected.Get("msg").ToString());
        EXPECT_EQ(reply.json, expected) << reply.json;
        EXPECT_EQ(reply.origin, row.origin);
        // The status is the one on the wire, not the errcode in the body: a 400 carrying errcode 3
        // still reports 400. Without a complete reply there is none, so it is 0.
        EXPECT_EQ(reply.status, row.origin == kNoReply ? 0 : row.route.status);
        EXPECT_EQ(reply.ServerErrcode(), row.serverErrcode);
        // Both halves are needed. A 200 with errcode 408 comes from the server and is still a
        // failure; a 401 without errcode has code 0 and fails by its origin.
        const bool succeeded = row.origin == kServer && row.serverErrcode == 0;
        EXPECT_EQ(reply.Succeeded(), succeeded);
        if (succeeded) {
            EXPECT_EQ(reply.Message(), "");
        } else {
            EXPECT_FALSE(reply.Message().empty());
            // A msg in the JSON must come through unchanged. Rows without one only need some text
            // here; the next test checks which.
            if (expected.Has("msg")) { EXPECT_EQ(reply.Message(), expected.Get("msg").ToString()); }
        }
    }
}

// Both replies carry null JSON, so the text has to be chosen by origin: no reply gives the
// time-out text, a bare error status the server's.
TEST_F(RestfulTest, MessageOfAFailureWithoutMsg) {
    server.On("/news", Route::Close());
    EXPECT_EQ(Request(Define::API_News).Message(), Text("timeout"));
    server.On("/news", Route::Text(502, "<html>Bad Gateway</html>"));
    EXPECT_EQ(Request(Define::API_News).Message(), Text("server_timeout"));
}

TEST_F(RestfulTest, MalformedJsonAfterSuccessCarriesTheReadersMessage) {
    // Three ways to break JSON under a success status: a missing value, an unclosed array and a
    // missing colon. The JSON then shows errcode 500 while ServerErrcode() stays 0.
    for (const char* body : {R"({"a":)", "[1,2", R"({"a" 1})"}) {
        SCOPED_TRACE(body);
        server.On("/update", Route::Json(body));
        RestfulReply reply = Request(Define::API_Update);
        EXPECT_EQ(reply.json.Get("errcode"), JsonValue(500));
        EXPECT_FALSE(reply.json.Get("msg").ToString().empty());
        // Just errcode and msg: nothing of the half-read body may leak into the reply.
        EXPECT_EQ(reply.json.Count(), 2);
        // The client made that code: it is not the server's.
        EXPECT_EQ(reply.origin, kStatus);
        EXPECT_EQ(reply.ServerErrcode(), 0);
        EXPECT_FALSE(reply.Succeeded());
    }
}

TEST_F(RestfulTest, TimedOutRequestHandsOverNullWithoutAReply) {
    // The answer is held far longer than the one second the client waits, so the client gives up
    // first.
    server.On("/account/enter", Route::Json(R"({"maps":[]})").Delayed(30));
    Restful::Instance()->Timeout(1);
    RestfulReply reply = Request(Define::API_Enter);
    // Let go only after the client has given up; released earlier, the answer could still arrive
    // in time and count as a success.
    server.ReleaseDelayed();
    EXPECT_TRUE(reply.json.IsNull());
    // A 408 sent by the server yields an object with errcode 408, but a time-out on the client's
    // side leaves plain null, so callers can tell the two apart.
    EXPECT_FALSE(reply.json.Has("errcode"));
    EXPECT_EQ(reply.origin, kNoReply);
    EXPECT_EQ(reply.status, 0);
    EXPECT_FALSE(reply.Succeeded());
    EXPECT_EQ(reply.ServerErrcode(), 0) << "a time-out must never read as the server's sign-out";
}

// Every path the app sends: only the server's own reply is taken, and only
// its own code is a refusal.
TEST_F(RestfulTest, EveryPathTellsTheServersReplyFromFaults) {
    struct Fault {
        const char* name;
        Route route;
        RestfulOrigin origin;
    };
    // None of these carries a non-zero errcode, so none may look like a refusal, whichever path it
    // hits.
    const std::vector<Fault> faults = {
        {"closed", Route::Close(), kNoReply},
        {"cut short", Route::Json(R"({"id":")" + std::string(4000, 'x') + R"("})").CutAfter(50), kNoReply},
        {"408", Route::Json("", 408), kStatus},
        {"401 without errcode", Route::Json(R"({"message":"Unauthenticated."})", 401), kStatus},
        {"502 page", Route::Text(502, "<html>Bad Gateway</html>"), kStatus},
        {"500 empty", Route::Json("", 500), kStatus},
    };
    // The recorded paths have no leading slash: the server's routes need one added, while the
    // client takes the path bare.
    for (const auto& [path, recorded] : standin::ResearchReplies()) {
        SCOPED_TRACE(path);
        for (const Fault& fault : faults) {
            SCOPED_TRACE(fault.name);
            server.On("/" + path, fault.route);
            RestfulReply reply = Request(path);
            EXPECT_EQ(reply.origin, fault.origin);
            EXPECT_FALSE(reply.Succeeded());
            EXPECT_EQ(reply.ServerErrcode(), 0);
        }
        // The counterpart to the faults: a 403 with errcode 7 is the server speaking, so its code
        // and words must come through. The recorded reply then has to pass as a success on the
        // same path.
        server.On("/" + path, Route::Json(R"({"errcode":7,"msg":"no"})", 403));
        RestfulReply refused = Request(path);
        EXPECT_EQ(refused.ServerErrcode(), 7);
        EXPECT_EQ(refused.Message(), "no");
        server.On("/" + path, Route::Json(recorded));
        EXPECT_TRUE(Request(path).Succeeded());
    }
}

TEST_F(RestfulTest, EveryPathIsPostedToTheBaseAddressAndGetsItsReply) {
    standin::AddResearchRoutes(server);
    for (const auto& [path, recorded] : standin::ResearchReplies()) {
        SCOPED_TRACE(path);
        JsonValue body = JsonValue::Object();
        // Each body carries its own path, so the body the server recorded shows which call it
        // belongs to.
        body["probe"] = path;
        RestfulReply reply = Request(path, body);
        EXPECT_EQ(reply.json, Obj(recorded));
        EXPECT_EQ(reply.origin, kServer);
        EXPECT_EQ(reply.status, 200);
        std::vector<standin::RecordedRequest> seen = server.RequestsTo("/" + path);
        // Exactly one request per call, so a silent second post would fail here. It must hold
        // before seen[0] is read.
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_EQ(seen[0].method, "POST");
        EXPECT_EQ(seen[0].body, body.ToJson());
    }
}

TEST_F(RestfulTest, HeadersOfJsonAndEmptyFormRequests) {
    server.On("/user/add", Route::Json("{}"));
    server.On("/account/logout", Route::Json("{}"));
    Restful* rest = Restful::Instance();
    rest->Authorization("Bearer tok-123");
    rest->AcceptLanguage("en");

    JsonValue learner = Obj(R"({"name":"小明","sex":1})");
    Request(Define::API_UserAdd, learner);
    // A null body is posted as an empty form, whereas an object, even an empty one, is sent as
    // JSON.
    Request(Define::API_Logout, JsonValue());

    auto json = server.RequestsTo("/user/add").at(0);
    EXPECT_EQ(json.Header("Authorization"), "Bearer tok-123");
    EXPECT_EQ(json.Header("Accept-Language"), "en");
    EXPECT_EQ(json.Header("Content-Type"), "application/json");
    // Keys keep their order and the Chinese name travels as plain UTF-8, not as escapes.
    EXPECT_EQ(json.body, R"({"name":"小明","sex":1})");

    auto form = server.RequestsTo("/account/logout").at(0);
    EXPECT_EQ(form.method, "POST");
    EXPECT_EQ(form.body, "");
    EXPECT_EQ(form.Header("Authorization"), "Bearer tok-123");
    EXPECT_EQ(form.Header("Accept-Language"), "en");
    EXPECT_EQ(form.Header("Content-Type").find("json"), std::string::npos);
}

TEST_F(RestfulTest, BearerAloneBeforeSignIn) {
    server.On("/update", Route::Json("{}"));
    Restful::Instance()->Authorization("Bearer ");
    Request(Define::API_Update);
    auto seen = server.RequestsTo("/update").at(0);
    ASSERT_TRUE(seen.HasHeader("Authorization"));
    // HTTP drops a value's trailing blank on the way; the scheme arrives alone.
    EXPECT_EQ(seen.Header("Authorization"), "Bearer");
}

TEST_F(RestfulTest, UntrustedCertificateIsRefused) {
    // The system's authorities do not know the stand-in's.
    engine::HttpClient::SetCurrent(std::make_shared<engine::CurlHttpClient>());
    // The route would answer with a success, so the null reply below is not owed to a missing
    // route.
    server.On("/account/login", Route::Json(R"({"access_token":"t"})"));
    RestfulReply reply = Request(Define::API_Login, Obj(R"({"account":"a","password":"12345678"})"));
    EXPECT_TRUE(reply.json.IsNull());
    EXPECT_EQ(reply.origin, kNoReply);
    EXPECT_TRUE(server.Requests().empty()) << "the request got past the certificate check";
}

// The parts that need no network: the handler's timing, the time-outs and
// the stored authorization, on the scripted client.
class RestfulFakeTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Work queued by an earlier test would otherwise run in this test's frames.
        engine::MainThreadQueue::Clear();
        engine::HttpClient::SetCurrent(fake);
        Restful::SetBaseUrl("https://research.test:8100/");
    }
    void TearDown() override {
        // The current client and the base address outlive the fixture, so both are put back for
        // the tests that follow.
        engine::HttpClient::SetCurrent(nullptr);
        Restful::SetBaseUrl("");
    }
    engine::testing::Harness h;
    std::shared_ptr<engine::FakeHttpClient> fake = std::make_shared<engine::FakeHttpClient>();
};

// The handler comes two frames after the call: one to take the reply, one to run what was queued.
// The later second shows that it is not run again.
TEST_F(RestfulFakeTest, HandlerRunsOnceOnALaterFrameAfterTheRoutineEnds) {
    fake->On("/news", engine::FakeHttpClient::Reply::Ok(R"({"news":[]})"));
    int calls = 0;
    Restful::Instance()->RequestAsync(Define::API_News, JsonValue::Object(), [&](const RestfulReply& reply) {
        ++calls;
        EXPECT_TRUE(reply.json.Get("news").IsArray());
    });
    EXPECT_EQ(calls, 0);
    h.Step();  // the client's reply is taken; the routine queues the handler
    EXPECT_EQ(calls, 0);
    h.Step();
    EXPECT_EQ(calls, 1);
    h.Advance(1);
    EXPECT_EQ(calls, 1);
    ASSERT_EQ(fake->Requests().size(), 1u);
    EXPECT_EQ(fake->Requests()[0].url, "https://research.test:8100/news");
}

TEST_F(RestfulFakeTest, TimeOutIsWholeSecondsThirtyUntilSet) {
    Restful* rest = Restful::Instance();
    EXPECT_FLOAT_EQ(rest->Timeout(), 30);
    // The fraction is cut off, then anything below one second is raised to one: 20.7 is sent as
    // 20, 0.4 falls to 0 and is sent as 1, and so is -5.
    const std::vector<std::pair<float, double>> cases = {{30, 30}, {20, 20}, {20.7f, 20}, {0.4f, 1}, {0, 1}, {-5, 1}};
    for (auto [set, sent] : cases) {
        rest->Timeout(set);
        rest->RequestAsync(Define::API_News, JsonValue::Object(), nullptr);
        // No frame is needed first: the request reaches the client within RequestAsync(), with the
        // time-out set at that moment.
        EXPECT_DOUBLE_EQ(fake->Requests().back().timeoutSeconds, sent) << "time-out " << set;
    }
}

TEST_F(RestfulFakeTest, ExactHeaderValuesAndNoHandler) {
    Restful* rest = Restful::Instance();
    EXPECT_EQ(rest->AcceptLanguage(), "zh-TW");
    rest->Authorization("Bearer ");
    rest->RequestAsync(Define::API_Statistic_Create, Obj(R"({"star":3})"), nullptr);
    h.Advance(0.1);
    engine::HttpRequest sent = fake->Requests().at(0);
    ASSERT_EQ(sent.headers.size(), 3u);
    EXPECT_EQ(sent.headers[0].name, "Authorization");
    // Here the blank after "Bearer" is still there, because the scripted client sees the value
    // before HTTP trims it.
    EXPECT_EQ(sent.headers[0].value, "Bearer ");
    EXPECT_EQ(sent.headers[1].name, "Accept-Language");
    EXPECT_EQ(sent.headers[1].value, "zh-TW");
    EXPECT_EQ(sent.headers[2].value, "application/json");
}

TEST_F(RestfulFakeTest, AuthorizationIsStoredAndRestoredWhenTheClientIsMade) {
    // Stored before the first Instance() call, because the client reads the value when it is made.
    engine::SettingsStore::Current()->SetString("authorization", "Bearer from-last-run");
    Restful* rest = Restful::Instance();
    EXPECT_EQ(rest->Authorization(), "Bearer from-last-run");
    rest->Authorization("Bearer new");
    EXPECT_EQ(engine::SettingsStore::Current()->GetString("authorization"), "Bearer new");
}

TEST_F(RestfulFakeTest, SettingTheAuthorizationItHoldsWritesNothing) {
    engine::SettingsStore::Current()->SetString("authorization", "Bearer held");
    Restful* rest = Restful::Instance();
    // Changed behind the client's back, so that only a write would put the held value back.
    engine::SettingsStore::Current()->SetString("authorization", "Bearer elsewhere");
    // The new value is compared with the one the client holds, not with the store, so the store
    // keeps "Bearer elsewhere".
    rest->Authorization("Bearer held");
    EXPECT_EQ(engine::SettingsStore::Current()->GetString("authorization"), "Bearer elsewhere");
    EXPECT_EQ(rest->Authorization(), "Bearer held");
}

}  // namespace
