#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "app/network/Restful.h"
#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/net/CurlHttpClient.h"
#include "engine/testing/Harness.h"
#include "tests/standin-server/StandinServer.h"

namespace apptest {

// Every message logged on any thread, with its stack trace, while it lives.
class AllThreadLog {
public:
    struct Entry {
        engine::LogType type;
        std::string text;
        std::string stackTrace;
    };
    AllThreadLog()
        : id_(engine::Log::Subscribe(
              [this](const std::string& text, const std::string& stackTrace, engine::LogType type) {
                  std::lock_guard lock(mutex_);
                  entries_.push_back({type, text, stackTrace});
              },
              true)) {}
    ~AllThreadLog() { engine::Log::Unsubscribe(id_); }
    std::vector<Entry> Entries() const {
        std::lock_guard lock(mutex_);
        return entries_;
    }

private:
    mutable std::mutex mutex_;
    std::vector<Entry> entries_;
    int id_;
};

// A headless engine talking to the stand-in research server over real HTTPS:
// the HTTP client trusts the stand-in's authority and the REST client's base
// address is the stand-in's.
class StandinFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::MainThreadQueue::Clear();
        ASSERT_TRUE(server.Start());
        client = std::make_shared<engine::CurlHttpClient>(
            engine::CurlHttpClient::Options{standin::StandinServer::CaFile()});
        engine::HttpClient::SetCurrent(client);
        Restful::SetBaseUrl(server.BaseUrl());
    }
    void TearDown() override {
        engine::HttpClient::SetCurrent(nullptr);
        Restful::SetBaseUrl("");
        engine::MainThreadQueue::Clear();
    }

    // Steps frames, the game clock following the wall clock, until the
    // condition holds; false when the wall-clock bound runs out first.
    bool PumpUntil(const std::function<bool()>& condition, double boundSeconds = 20) {
        using Clock = std::chrono::steady_clock;
        auto deadline = Clock::now() + std::chrono::duration<double>(boundSeconds);
        auto last = Clock::now();
        while (!condition()) {
            if (Clock::now() > deadline) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            auto now = Clock::now();
            double elapsed = std::chrono::duration<double>(now - last).count();
            last = now;
            h.Step(std::clamp(elapsed, 0.001, 0.1));
        }
        return true;
    }

    engine::testing::Harness h;
    standin::StandinServer server;
    std::shared_ptr<engine::CurlHttpClient> client;
};

}  // namespace apptest
