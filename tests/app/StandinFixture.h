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

    bool PumpUntil(const std::function<bool()>& condition, double boundSeconds = 20) {
        return h.PumpRealTime(condition, boundSeconds);
    }

    engine::testing::Harness h;
    standin::StandinServer server;
    std::shared_ptr<engine::CurlHttpClient> client;
};

}  // namespace apptest
