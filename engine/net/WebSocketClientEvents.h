#pragma once
#include <functional>
#include <mutex>
#include <string>

namespace engine {

// The four event handlers of a WebSocket client, shared between the client
// object and the thread that raises its events. Each raise calls a copy of the
// handler outside the lock, so a handler may replace the handlers or destroy
// its client; after Silence returns no further event starts.
class WebSocketClientEvents {
public:
    using OpenHandler = std::function<void()>;
    using MessageHandler = std::function<void(const std::string& text)>;
    using CloseHandler = std::function<void(int code, const std::string& reason)>;
    using ErrorHandler = std::function<void(const std::string& text)>;

    void SetOnOpen(OpenHandler handler);
    void SetOnMessage(MessageHandler handler);
    void SetOnClose(CloseHandler handler);
    void SetOnError(ErrorHandler handler);

    void RaiseOpen();
    void RaiseMessage(const std::string& text);
    void RaiseClose(int code, const std::string& reason);
    void RaiseError(const std::string& text);

    void Silence();

private:
    template <class Handler>
    Handler Copy(const Handler& handler);

    std::mutex mutex_;
    OpenHandler onOpen_;
    MessageHandler onMessage_;
    CloseHandler onClose_;
    ErrorHandler onError_;
    bool silenced_ = false;
};

}  // namespace engine
