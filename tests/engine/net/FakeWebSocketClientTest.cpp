/*
 * Checks that a scoped factory makes WebSocketClient::Create hand out fakes, whose events the test
 * raises by hand. A Raise call runs the handler before it returns, so results are checked at once,
 * with no waiting.
 */
#include <gtest/gtest.h>

#include "engine/net/FakeWebSocketClient.h"
#include "engine/net/WebSocketClientBeast.h"

namespace engine {
namespace {

TEST(FakeWebSocketClient, StandsInForTheClientWhileItsFactoryLives) {
    {
        FakeWebSocketClient::ScopedFactory fakes;
        auto client = WebSocketClient::Create();
        FakeWebSocketClient* fake = fakes.Last();
        ASSERT_EQ(fake, client.get());

        std::vector<std::string> seen;
        client->SetOnOpen([&] { seen.push_back("open"); });
        client->SetOnMessage([&](const std::string& text) { seen.push_back("message " + text); });
        client->SetOnError([&](const std::string& text) { seen.push_back("error " + text); });
        client->SetOnClose([&](int code, const std::string& reason) {
            seen.push_back("close " + std::to_string(code) + " " + reason);
        });

        client->Open("wss://example.org/train");
        EXPECT_EQ(client->GetState(), WebSocketClient::State::Connecting);
        // A send before the open event is refused and leaves no trace: SentTexts later holds only
        // "hello".
        EXPECT_FALSE(client->Send("before open"));
        fake->RaiseOpen();
        EXPECT_TRUE(client->Send("hello"));
        fake->RaiseMessage("hi");
        // Close records the request and moves to Closing; the state becomes Closed only with
        // RaiseClose.
        client->Close(WebSocketClient::CloseGoingAway, "bye");
        EXPECT_EQ(client->GetState(), WebSocketClient::State::Closing);
        fake->RaiseError("lost");
        fake->RaiseClose(WebSocketClient::CloseAbnormal);

        // RaiseClose was given no reason, so the text ends in a space after 1006.
        EXPECT_EQ(seen, (std::vector<std::string>{"open", "message hi", "error lost", "close 1006 "}));
        EXPECT_EQ(fake->OpenedUrls(), std::vector<std::string>{"wss://example.org/train"});
        EXPECT_EQ(fake->SentTexts(), std::vector<std::string>{"hello"});
        ASSERT_EQ(fake->CloseRequests().size(), 1u);
        EXPECT_EQ(fake->CloseRequests()[0].code, WebSocketClient::CloseGoingAway);
        EXPECT_EQ(client->GetState(), WebSocketClient::State::Closed);

        client.reset();
        EXPECT_EQ(fakes.Last(), nullptr);
        EXPECT_EQ(fakes.CreatedCount(), 1);
    }
    // The factory went out of scope with the block above, so Create builds the real client again.
    auto real = WebSocketClient::Create();
    EXPECT_NE(dynamic_cast<WebSocketClientBeast*>(real.get()), nullptr);
}

TEST(FakeWebSocketClient, HandlerMayDestroyTheFakeItIsCalledFor) {
    FakeWebSocketClient::ScopedFactory fakes;
    auto client = WebSocketClient::Create();
    bool closed = false;
    client->SetOnClose([&](int, const std::string&) {
        // The reset destroys the client that holds this handler, and the next line still uses the
        // lambda's captures. RaiseClose must therefore keep the handler alive until it returns.
        client.reset();
        closed = true;
    });
    fakes.Last()->RaiseClose();
    EXPECT_TRUE(closed);
    EXPECT_EQ(fakes.Last(), nullptr);
}

}  // namespace
}  // namespace engine
