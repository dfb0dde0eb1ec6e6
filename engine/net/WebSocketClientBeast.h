#pragma once
#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "engine/net/WebSocketClient.h"

namespace engine {

// The WebSocket client over TLS (Boost.Beast on OpenSSL), with one event
// thread per client. The peer's certificate chain and its host name (or IP
// address) are always verified; host names are sent as SNI.
class WebSocketClientBeast final : public WebSocketClient {
public:
    struct Options {
        // PEM file of the trusted certificate authorities; empty: the system's.
        std::string caFile;
        // Bound on name lookup, TCP connect, TLS and upgrade handshakes together.
        std::chrono::milliseconds connectTimeout{10000};
        // Bound on the closing handshake, also when the client is destroyed.
        std::chrono::milliseconds closeTimeout{2000};
        // After this long without traffic a ping is sent, and the connection
        // counts as dropped when nothing arrives for as long again; 0: never.
        std::chrono::milliseconds idleTimeout{60000};
    };

    WebSocketClientBeast();
    explicit WebSocketClientBeast(Options options);
    // From another thread: closes and joins the event thread. From inside one
    // of the client's own handlers: closes and leaves the join for later.
    ~WebSocketClientBeast() override;

    void Open(const std::string& url) override;
    void Close(int code = CloseNormal, const std::string& reason = {}) override;
    bool Send(const std::string& text) override;
    State GetState() const override;

private:
    class Core;
    std::shared_ptr<Core> core_;
    std::shared_ptr<std::atomic<bool>> threadDone_;
    std::thread thread_;
};

}  // namespace engine
