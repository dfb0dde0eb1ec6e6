/*
 * Sends the statistic report of a complete run through the real curl client over HTTPS and
 * compares what a local server received with a body built by hand. The fixture starts the server,
 * points Restful at it and replaces the HTTP client. The test then plays three timed questions,
 * steps frames until the request has arrived and checks its method, content type and JSON.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>

#include "app/network/Restful.h"
#include "engine/core/Time.h"
#include "engine/net/CurlHttpClient.h"
#include "tests/app/GameTestSupport.h"
#include "tests/standin-server/StandinServer.h"

using namespace apptest;

namespace {

// A run whose statistic report goes over HTTPS to the stand-in research server.
class GameReportTest : public GameRunTest {
protected:
    void SetUp() override {
        // The base set-up comes first so that the client installed below is the one in force. The
        // server must be running before its base URL is passed on.
        GameRunTest::SetUp();
        ASSERT_TRUE(server.Start());
        server.On("/statistic/create", standin::Route::Json(R"({"errcode":0})"));
        engine::HttpClient::SetCurrent(std::make_shared<engine::CurlHttpClient>(
            engine::CurlHttpClient::Options{standin::StandinServer::CaFile()}));
        Restful::SetBaseUrl(server.BaseUrl());
    }
    void TearDown() override {
        // The base URL is set on Restful itself and would otherwise outlast this fixture and its
        // server.
        Restful::SetBaseUrl("");
        GameRunTest::TearDown();
    }

    // Frames go on until the stand-in has the request, for at most 20 s of wall-clock time.
    bool WaitForReport() {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        // Each round waits up to 20 ms for the request and then steps one frame, so the game keeps
        // running while the network works.
        while (!server.WaitForRequests(1, 0.02)) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            h.Step();
        }
        return true;
    }

    standin::StandinServer server;
};

// Fits solved questions of difficulty 3 only, as "difficult" and "success" are fixed.
JsonValue Record(const char* question, const char* reaction, int index, int ms, int average, int count) {
    JsonValue record = JsonValue::Object();
    record["difficult"] = 3;
    record["question"] = question;
    record["reaction"] = reaction;
    record["index"] = index;
    record["reaction_ms"] = ms;
    record["average_ms"] = average;
    record["count"] = count;
    record["success"] = true;
    return record;
}

TEST_F(GameReportTest, TheStandInReceivesTheRunsExactReport) {
    Game_TST::script.resize(3);
    StartRun();
    h.Advance(2);
    Answer(1);
    h.Advance(1.25);
    Answer(0);
    h.Advance(0.5);
    Answer(0);
    ASSERT_EQ(Game_TST::finishes, 1);
    // Read before waiting for the report, because the frames stepped there move the game clock on.
    const double second = engine::Time::timeAsDouble() - host()->startTime;
    ASSERT_TRUE(WaitForReport());

    const auto requests = server.RequestsTo("/statistic/create");
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "POST");
    // Finding the text at position 0 makes this a prefix check, so a charset after the type is
    // accepted.
    EXPECT_EQ(requests[0].Header("Content-Type").rfind("application/json", 0), 0u);

    const auto& q = miniGame()->questionTimes;
    const auto& taps = miniGame()->tapTimes;
    // Uses single precision like the records do; computing in double could truncate to a
    // neighbouring millisecond.
    auto ms = [](double from, double to) { return static_cast<int>(static_cast<float>(to - from) * 1000.0f); };
    const int first = ms(q[0], taps[0]);
    // The first question used taps[0] and taps[1], so the second answer is taps[2] and the third
    // taps[3].
    const int secondAnswer = ms(q[1], taps[2]);
    const int third = ms(q[2], taps[3]);
    EXPECT_NEAR(first, 2000, 40);
    EXPECT_NEAR(secondAnswer, 1250, 40);

    JsonValue expected = JsonValue::Object();
    expected["user"] = "小華";
    expected["map"] = "晴天小花園";
    expected["unit"] = 1;
    expected["unit_text"] = "第一單元";
    expected["level"] = 1;
    expected["game_code"] = "TST";
    expected["second"] = second;
    // Two right out of three is about 0.67, which is worth one star and 9 to 15 coins.
    expected["star"] = 1;
    expected["money"] = host()->money;
    expected["history"] = JsonValue::Array();
    // Two taps halve the average, and the wrong first tap makes the count 0.
    expected["history"].Add(Record("ㄅㄚ", "ㄆㄚ", 0, first, first / 2, 0));
    expected["history"].Add(Record("ㄆㄚ", "ㄆㄚ", 1, secondAnswer, secondAnswer, 1));
    expected["history"].Add(Record("ㄇㄚ", "ㄇㄚ", 2, third, third, 1));
    EXPECT_EQ(JsonValue::Parse(requests[0].body), expected) << requests[0].body;
    EXPECT_GE(host()->money, 9);
    EXPECT_LE(host()->money, 15);
}

}  // namespace
