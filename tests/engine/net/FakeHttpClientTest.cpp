/*
 * Checks how the scripted HTTP client answers: a reply is picked by URL path and delivered through
 * MainThreadQueue, so a callback runs only once the test pumps that queue. The cases therefore
 * send, see that nothing has arrived, call RunPending and then read what the catcher kept. The
 * queue is shared static state, so the fixture builds on QueueTest, which clears it before and
 * after a test. The last test stands apart and checks how HttpClient::Current is swapped.
 */
#include "engine/net/FakeHttpClient.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "tests/engine/net/HttpTestSupport.h"
#include "tests/engine/store/TempFolder.h"

namespace engine::test {
namespace {

namespace fs = std::filesystem;
using Reply = FakeHttpClient::Reply;

class FakeHttpClientTest : public QueueTest {
protected:
    // Sends a POST and runs the queue once, as one frame would.
    HttpResponse PostAndRunFrame(const std::string& url) {
        ResponseCatcher catcher;
        // The callback points at the local catcher, so the reply has to arrive within this one
        // frame; a held reply does not suit this helper.
        fake.PostJson(url, "{}", {}, 20, catcher.Callback());
        EXPECT_FALSE(catcher.Arrived());
        MainThreadQueue::RunPending();
        EXPECT_EQ(catcher.calls, 1);
        // The expectation above does not stop the test, so a missing response becomes status -1,
        // which matches no expected row, instead of a read from an empty optional.
        return catcher.response.value_or(HttpResponse{-1, {}, "no callback"});
    }

    FakeHttpClient fake;
};

TEST_F(FakeHttpClientTest, RecordsEachRequestAndAnswersThroughTheQueue) {
    fake.On("/update", Reply::Ok(R"({"errcode":0})"));
    ResponseCatcher catcher;
    fake.PostJson("https://host:8100/update", R"({"v":1})", {{"Authorization", "Bearer t"}}, 20, catcher.Callback());
    // An empty callback is accepted: nobody hears the answer, but the request is still recorded.
    fake.PostEmptyForm("https://host:8100/account/logout", {}, 30, {});
    EXPECT_FALSE(catcher.Arrived());
    MainThreadQueue::RunPending();

    ASSERT_EQ(catcher.calls, 1);
    EXPECT_EQ(catcher.response->status, 200);
    EXPECT_EQ(catcher.response->body, R"({"errcode":0})");
    auto requests = fake.Requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].method, HttpMethod::Post);
    EXPECT_EQ(requests[0].url, "https://host:8100/update");
    EXPECT_EQ(requests[0].body, R"({"v":1})");
    EXPECT_EQ(requests[0].timeoutSeconds, 20);
    // The caller's header stays first and the JSON content type is added after it, which gives
    // two.
    ASSERT_EQ(requests[0].headers.size(), 2u);
    EXPECT_EQ(requests[0].headers[0].value, "Bearer t");
    EXPECT_EQ(requests[0].headers[1].value, HttpClient::kJsonContentType);
    EXPECT_EQ(requests[1].body, "");
    EXPECT_EQ(requests[1].headers.at(0).value, HttpClient::kFormContentType);
    EXPECT_EQ(fake.RequestsTo("/account/logout").size(), 1u);
}

TEST_F(FakeHttpClientTest, ScriptAnswersByPathInOrderThenByDefault) {
    fake.On("/update", Reply::Status(500, "<html>"));
    fake.On("/update", Reply::NoReply());
    fake.On("/update", Reply::Ok("last"));
    // Enqueue serves paths that have no script of their own. The four /update requests below leave
    // this reply untouched, and the first /news request gets it.
    fake.Enqueue(Reply::Status(400, "first other"));

    struct Expected {
        std::string url;
        int status;
        std::string body;
        bool error;
    };
    // The rows run in order and use up the script. The query in the second row does not affect the
    // path match, and NoReply shows up as status 0 with an error text.
    const Expected expected[] = {
        {"https://h/update", 500, "<html>", false},
        {"https://h/update?x=1", 0, "", true},
        {"https://h/update", 200, "last", false},
        {"https://h/update", 200, "last", false},  // the last reply keeps answering
        {"https://h/news", 400, "first other", false},
        {"https://h/news", 404, "", false},  // nothing scripted
    };
    for (const Expected& e : expected) {
        SCOPED_TRACE(e.url);
        HttpResponse response = PostAndRunFrame(e.url);
        EXPECT_EQ(response.status, e.status);
        EXPECT_EQ(response.body, e.body);
        EXPECT_EQ(!response.error.empty(), e.error);
    }
}

TEST_F(FakeHttpClientTest, HeldReplyWaitsForRelease) {
    fake.On("/slow", Reply::Ok("done").Held());
    ResponseCatcher catcher;
    fake.PostJson("https://h/slow", "{}", {}, 20, catcher.Callback());
    MainThreadQueue::RunPending();
    EXPECT_FALSE(catcher.Arrived());
    EXPECT_EQ(fake.HeldCount(), 1u);

    // Releasing only moves the reply into the queue, so it takes another RunPending to reach the
    // callback.
    fake.ReleaseHeld();
    EXPECT_FALSE(catcher.Arrived());
    MainThreadQueue::RunPending();
    EXPECT_EQ(catcher.calls, 1);
    EXPECT_EQ(catcher.response->body, "done");
}

TEST_F(FakeHttpClientTest, DownloadWritesTheFileOnlyOnSuccessJustBeforeTheCallback) {
    TempFolder folder;
    fake.On("/files/a.png", Reply::Ok("png bytes"));
    fake.On("/files/gone.png", Reply::Status(404));
    bool fileWasThere = false;
    // The file is looked for inside the callback, because it must already be written when the
    // caller is told of success.
    fake.Download({"https://h/files/a.png", folder.Path().string(), "a.png", 30},
                  [&](const std::string& error) {
                      EXPECT_EQ(error, "");
                      fileWasThere = fs::exists(folder.Path() / "a.png");
                  });
    DownloadCatcher failed;
    fake.Download({"https://h/files/gone.png", folder.Path().string(), "gone.png", 30}, failed.Callback());
    DownloadCatcher refused;
    // This name would lead out of the target folder, so the download fails although its URL has a
    // good reply scripted.
    fake.Download({"https://h/files/a.png", folder.Path().string(), "../a.png", 30}, refused.Callback());
    EXPECT_FALSE(fs::exists(folder.Path() / "a.png"));

    MainThreadQueue::RunPending();
    EXPECT_TRUE(fileWasThere);
    std::ifstream in(folder.Path() / "a.png");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "png bytes");
    EXPECT_NE(failed.error.value_or(""), "");
    EXPECT_NE(refused.error.value_or(""), "");
    EXPECT_FALSE(fs::exists(folder.Path() / "gone.png"));
    // The refused download counts too: a request is recorded whether or not it succeeds.
    EXPECT_EQ(fake.RequestsTo("/files/a.png").size(), 2u);
}

TEST_F(FakeHttpClientTest, NoCallbackRunsAfterTheFakeIsGone) {
    auto doomed = std::make_unique<FakeHttpClient>();
    ResponseCatcher catcher;
    doomed->PostJson("https://h/update", "{}", {}, 20, catcher.Callback());
    // The reply is already queued when its client goes, so running the queue afterwards must skip
    // it.
    doomed.reset();
    MainThreadQueue::RunPending();
    EXPECT_FALSE(catcher.Arrived());
}

TEST(HttpClientCurrentTest, SwapsInAFakeAndBackToTheDefault) {
    auto fake = std::make_shared<FakeHttpClient>();
    HttpClient::SetCurrent(fake);
    EXPECT_EQ(HttpClient::Current(), fake);

    HttpClient::SetCurrent(nullptr);
    std::shared_ptr<HttpClient> fallback = HttpClient::Current();
    ASSERT_NE(fallback, nullptr);
    EXPECT_NE(fallback, fake);
    // A second call returns the same object, so the default client is kept and not built anew for
    // each caller.
    EXPECT_EQ(HttpClient::Current(), fallback);
    HttpClient::SetCurrent(nullptr);
}

}  // namespace
}  // namespace engine::test
