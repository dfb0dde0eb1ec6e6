#pragma once
#include <memory>
#include <string>
#include <vector>

namespace standin {

// A stand-in for the live-channel server: WebSocket over TLS on a loopback
// port chosen when it starts. It accepts upgrades on its path only (others get
// 404), records the texts clients send and counts the connections it accepted;
// a test tells it to send a message, close the connection or drop it. The
// cues act on the newest connection and return once done (false when there
// is no open connection). Not to be called from its own thread.
class LiveChannelServer {
public:
    struct Options {
        std::string certFile;  // PEM certificate chain
        std::string keyFile;   // PEM private key
        std::string address = "127.0.0.1";
        std::string path = "/train";
    };

    explicit LiveChannelServer(Options options);
    ~LiveChannelServer();
    LiveChannelServer(const LiveChannelServer&) = delete;
    LiveChannelServer& operator=(const LiveChannelServer&) = delete;

    unsigned short Port() const;
    // "wss://" + host + ":" + port + path.
    std::string Url(const std::string& host = "localhost") const;

    bool Send(const std::string& text);
    // The closing handshake with this code and reason.
    bool Close(int code, const std::string& reason = {});
    // Cuts the TCP connection without a close frame.
    bool Drop();

    // Upgrades accepted since the start, so a test can count reconnects.
    int ConnectionCount() const;
    bool IsConnected() const;
    std::vector<std::string> ReceivedTexts() const;
    // The code of the last close frame a client sent; 0 when none came.
    int LastClientCloseCode() const;
    // The host name the newest connection sent as SNI; empty when none.
    std::string LastServerName() const;

private:
    class Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace standin
