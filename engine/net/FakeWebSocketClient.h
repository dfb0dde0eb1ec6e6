#pragma once
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/net/WebSocketClient.h"

namespace engine {

// A scripted WebSocket client for tests. It records what the code under test
// asks of it, and raises the events a test tells it to, on the calling thread.
// Close only records the request: the test answers it with RaiseClose.
class FakeWebSocketClient final : public WebSocketClient {
public:
    struct CloseRequest {
        int code;
        std::string reason;
    };

    // Makes WebSocketClient::Create hand out fakes while it lives (restoring
    // the default factory after), and reaches the fakes it made that still exist.
    class ScopedFactory {
    public:
        ScopedFactory();
        ~ScopedFactory();
        ScopedFactory(const ScopedFactory&) = delete;
        ScopedFactory& operator=(const ScopedFactory&) = delete;

        // The newest fake made, or nullptr when it has been destroyed (or none was made).
        FakeWebSocketClient* Last() const;
        int CreatedCount() const;

    private:
        friend class FakeWebSocketClient;
        struct Registry;
        std::shared_ptr<Registry> registry_;
    };

    FakeWebSocketClient() = default;
    ~FakeWebSocketClient() override;

    void Open(const std::string& url) override;
    void Close(int code = CloseNormal, const std::string& reason = {}) override;
    bool Send(const std::string& text) override;
    State GetState() const override;

    // Each sets the state the event implies, then raises the event.
    void RaiseOpen();
    void RaiseMessage(const std::string& text);
    void RaiseClose(int code = CloseAbnormal, const std::string& reason = {});
    void RaiseError(const std::string& text);

    std::vector<std::string> OpenedUrls() const;
    std::vector<std::string> SentTexts() const;
    std::vector<CloseRequest> CloseRequests() const;

private:
    void SetState(State state);

    mutable std::mutex mutex_;
    State state_ = State::Closed;
    std::vector<std::string> openedUrls_;
    std::vector<std::string> sentTexts_;
    std::vector<CloseRequest> closeRequests_;
    std::shared_ptr<ScopedFactory::Registry> registry_;  // the factory that made this fake, if any
};

}  // namespace engine
