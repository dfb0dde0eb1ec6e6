#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/net/WebSocketClientEvents.h"

namespace engine {

// A WebSocket client for text messages over TLS. Open, Close and Send return
// at once; the open, message, close and error events are raised on the
// client's own event thread, never inside the call that caused them.
// Every Open it accepts ends in exactly one close event (CloseAbnormal when the
// connection failed or dropped without a close frame), preceded by an error
// event when it failed. The client never reconnects by itself. Destroying it
// closes the connection with CloseGoingAway and raises no further event; it
// may be destroyed or closed from inside its own handlers.
class WebSocketClient {
public:
    enum class State { Connecting, Open, Closing, Closed };

    using OpenHandler = WebSocketClientEvents::OpenHandler;
    using MessageHandler = WebSocketClientEvents::MessageHandler;
    using CloseHandler = WebSocketClientEvents::CloseHandler;
    using ErrorHandler = WebSocketClientEvents::ErrorHandler;
    using Factory = std::function<std::unique_ptr<WebSocketClient>()>;

    static constexpr int CloseNormal = 1000;
    static constexpr int CloseGoingAway = 1001;
    static constexpr int CloseNoStatus = 1005;  // the peer's close frame carried no code
    static constexpr int CloseAbnormal = 1006;  // no close frame: failed, dropped or timed out

    WebSocketClient(const WebSocketClient&) = delete;
    WebSocketClient& operator=(const WebSocketClient&) = delete;
    virtual ~WebSocketClient();

    // Starts connecting to a wss:// address; only when Closed (else ignored with a warning).
    virtual void Open(const std::string& url) = 0;
    // Starts the closing handshake when Open; abandons the attempt when Connecting.
    virtual void Close(int code = CloseNormal, const std::string& reason = {}) = 0;
    // Queues a text message when Open; returns false (and drops it) otherwise.
    virtual bool Send(const std::string& text) = 0;
    virtual State GetState() const = 0;
    bool IsOpen() const { return GetState() == State::Open; }

    // Handlers may be set or replaced at any time, from any thread.
    void SetOnOpen(OpenHandler handler);
    void SetOnMessage(MessageHandler handler);
    void SetOnClose(CloseHandler handler);
    void SetOnError(ErrorHandler handler);

    // A new client from the current factory (by default the TLS client with
    // the system's trusted certificates).
    static std::unique_ptr<WebSocketClient> Create();
    // Replaces the factory; an empty one restores the default.
    static void SetFactory(Factory factory);

protected:
    WebSocketClient();
    const std::shared_ptr<WebSocketClientEvents>& Events() const { return events_; }

private:
    std::shared_ptr<WebSocketClientEvents> events_;
};

const char* ToString(WebSocketClient::State state);

}  // namespace engine
