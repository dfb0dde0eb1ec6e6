/*
 * Collects log messages so that a test can count them by type. The subscribed callback appends
 * under the mutex that Count also takes, so messages may arrive from other threads during a count.
 */
#pragma once
#include <algorithm>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace engine::test {

// Records every log message from any thread while in scope.
class LogCapture {
public:
    LogCapture() {
        // Subscribing in the body means mutex_ and messages_ already exist when the first message
        // comes; id_ is declared before them, so its initializer would run too early.
        id_ = Log::Subscribe(
            [this](const std::string& text, const std::string&, LogType type) {
                std::lock_guard<std::mutex> lock(mutex_);
                messages_.push_back({type, text});
            },
            true);
    }
    ~LogCapture() { Log::Unsubscribe(id_); }
    // A copy would carry the same id_ and unsubscribe it a second time.
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    int Count(LogType type) const {
        std::lock_guard<std::mutex> lock(mutex_);
        return static_cast<int>(std::count_if(messages_.begin(), messages_.end(),
                                              [type](const auto& m) { return m.first == type; }));
    }

private:
    int id_;
    mutable std::mutex mutex_;
    std::vector<std::pair<LogType, std::string>> messages_;
};

}  // namespace engine::test
