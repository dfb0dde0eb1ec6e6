#pragma once
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "app/network/Channel.h"
#include "app/utils/JsonValue.h"
#include "app/utils/Singleton.h"
#include "engine/net/WebSocketClient.h"

// The app-wide client of the server's live channel: a WebSocket over TLS on
// which the server pushes JSON text messages ({"channel": name, "msg": text}),
// dispatched by name to handlers on the main thread. It handles
// "S2C_Message", "S2C_Error" and "S2C_Kick".
//
// When the connection closes, the client's event thread reconnects up to
// ReconnectLimit times in a row (an open resets the count; a failed attempt
// ends in a close too, and counts), each attempt after ReconnectWaitMS (0: at
// once) and announced by the busy overlay, which goes again when the channel
// is back; after that the user gets the "disconnect" message, whose OK goes
// to the home screen. Each open while a mini-game host is live reloads the
// scene "Game".
//
// Threads: the client's events arrive on its own thread. The client, the
// address and the reconnect state are shared with the main thread under one
// lock, which also carries the reconnect wait; anything that touches the
// screen is queued to the main thread. The client is destroyed only from the
// main thread, never while the lock is held (its destruction waits for a
// running event handler) and never from its own event thread.
class Services : public Singleton<Services> {
public:
    Services();
    ~Services() override;

    // Drops an existing connection and makes a client for `url` with the
    // handlers attached; it does not connect.
    void Init(const std::string& url);
    // Starts connecting when a client exists (and is closed).
    void Connect();
    // Sends the text when the client exists and is open; otherwise drops it.
    void Send(const std::string& data);
    void Send(const char* data) { Send(std::string(data)); }
    // Sends the message's compact JSON text the same way.
    void Send(const JsonValue& json);
    bool IsConnect() const;
    // Run once by the OK of the next "S2C_Error" message instead of going home. Main thread.
    void SetErrorCallback(std::function<void()> callback);
    // Ends the connection without a message; also ends a pending reconnect wait at once.
    void Release();

    // The client, or nullptr; main thread, valid until the next Init, Release or "disconnect".
    engine::WebSocketClient* WebSocket() const;
    ::Channel& Channel() { return _channel; }
    int ReconnectLimit() const;
    void ReconnectLimit(int limit);
    int ReconnectWaitMS() const;
    void ReconnectWaitMS(int milliseconds);
    // Whether the event thread is waiting before a reconnect attempt.
    bool IsReconnectWaiting() const;

    // Disconnects. Unlike the other managers, its end does not mark the
    // manager type as gone for the rest of the run.
    void OnDestroy() override;

private:
    void Disconnect();
    void RegisterHandlers();
    // Event handlers, on the client's thread; `id` names the client that raised them.
    void OnOpen(std::uint64_t id);
    void OnMessage(const std::string& text);
    void OnClose(std::uint64_t id);
    // Main thread: the end after the last attempt, for the client `id`.
    void CloseAfterLastAttempt(std::uint64_t id);
    void QueueOverlayClose();

    engine::Ref<Services> _self;
    ::Channel _channel;
    std::function<void()> _errorCallback;  // main thread only

    mutable std::mutex _monitor;  // guards everything below
    std::condition_variable _wakeReconnect;
    std::unique_ptr<engine::WebSocketClient> _webSocket;
    std::uint64_t _clientId = 0;  // of _webSocket; 0 without one
    std::uint64_t _lastClientId = 0;
    std::string _url;
    int _reconnectLimit = 3;
    int _reconnectCount = 0;
    int _reconnectWaitMS = 0;
    bool _waiting = false;
    bool _overlayShown = false;  // the "reconnecting" overlay was queued and not yet closed
};
