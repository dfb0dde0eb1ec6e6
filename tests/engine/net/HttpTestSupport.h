#pragma once
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <thread>

#include "engine/core/MainThreadQueue.h"
#include "engine/net/HttpClient.h"

namespace engine::test {

// Runs the main-thread queue, as the frame loop would, until the condition
// holds; false when the wall-clock bound runs out first (real I/O is awaited).
template <class Condition>
bool PumpUntil(Condition condition, double boundSeconds = 20) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(boundSeconds);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        MainThreadQueue::RunPending();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// Waits, without running the queue, until something has been queued for the main thread.
inline bool WaitForQueued(double boundSeconds = 20) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(boundSeconds);
    while (MainThreadQueue::PendingCount() == 0) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// Keeps the one response a request gets, and how often the callback ran.
struct ResponseCatcher {
    std::optional<HttpResponse> response;
    int calls = 0;

    HttpClient::ResponseCallback Callback() {
        return [this](const HttpResponse& r) {
            response = r;
            ++calls;
        };
    }
    bool Arrived() const { return calls > 0; }
};

// Keeps the error text a download reports.
struct DownloadCatcher {
    std::optional<std::string> error;
    int calls = 0;

    HttpClient::DownloadCallback Callback() {
        return [this](const std::string& e) {
            error = e;
            ++calls;
        };
    }
    bool Arrived() const { return calls > 0; }
};

// Starts each test with an empty main-thread queue and leaves none behind.
class QueueTest : public ::testing::Test {
protected:
    void SetUp() override { MainThreadQueue::Clear(); }
    void TearDown() override { MainThreadQueue::Clear(); }
};

}  // namespace engine::test
