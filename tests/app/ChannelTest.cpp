/*
 * Checks how named messages travel from a socket thread to their handlers. OnMessage looks up the
 * handler on arrival and queues the call on MainThreadQueue; the harness's Step then runs the
 * queue on the test's thread. Registering and removing therefore affect messages that arrive
 * later, not those already queued.
 */
#include "app/network/Channel.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/core/MainThreadQueue.h"
#include "engine/testing/Harness.h"

namespace {

class ChannelTest : public ::testing::Test {
protected:
    // The queue is shared by the whole process, and a call left in it would refer to the members
    // of a finished fixture. It is emptied on both sides of each test.
    void SetUp() override { engine::MainThreadQueue::Clear(); }
    void TearDown() override { engine::MainThreadQueue::Clear(); }

    engine::testing::Harness h;
    Channel channel;
    std::vector<std::string> heard;
};

TEST_F(ChannelTest, AMessageReachesItsHandlerOnTheNextMainThreadPass) {
    channel.Register("S2C_Message", [&](const JsonValue& json) { heard.push_back(json.Get("msg").ToString()); });
    std::thread socket([&] { channel.OnMessage("S2C_Message", JsonValue::Parse(R"({"msg":"hi"})")); });
    // Joining first guarantees that the message has been queued, and that no other thread touches
    // the list while it is read.
    socket.join();
    EXPECT_TRUE(heard.empty()) << "handlers never run on the socket's thread";
    h.Step();
    EXPECT_EQ(heard, std::vector<std::string>{"hi"});
}

TEST_F(ChannelTest, NamesWithoutAHandlerAreDropped) {
    channel.Register("S2C_Message", [&](const JsonValue&) { heard.push_back("message"); });
    channel.OnMessage("S2C_Other", JsonValue::Object());
    channel.OnMessage("", JsonValue::Object());
    // Checked before the step: an unknown or empty name is dropped on arrival, without ever being
    // queued.
    EXPECT_EQ(engine::MainThreadQueue::PendingCount(), 0u);
    h.Step();
    EXPECT_TRUE(heard.empty());
}

TEST_F(ChannelTest, RegisterReplacesAndUnRegisterRemoves) {
    EXPECT_FALSE(channel.IsRegister("a"));
    channel.Register("a", [&](const JsonValue&) { heard.push_back("first"); });
    channel.Register("a", [&](const JsonValue&) { heard.push_back("second"); });
    EXPECT_TRUE(channel.IsRegister("a"));
    channel.OnMessage("a", JsonValue::Object());
    // A message already queued keeps the handler it was queued with.
    channel.UnRegister("a");
    EXPECT_FALSE(channel.IsRegister("a"));
    // Arrives after the removal and is dropped, so two messages leave one entry.
    channel.OnMessage("a", JsonValue::Object());
    h.Step();
    EXPECT_EQ(heard, std::vector<std::string>{"second"});
}

TEST_F(ChannelTest, MessagesRunInTheOrderTheyArrived) {
    channel.Register("n", [&](const JsonValue& json) { heard.push_back(json.Get("i").ToString()); });
    for (int i = 0; i < 3; ++i) {
        JsonValue json = JsonValue::Object();
        json["i"] = i;
        channel.OnMessage("n", json);
    }
    h.Step();
    EXPECT_EQ(heard, (std::vector<std::string>{"0", "1", "2"}));
}

}  // namespace
