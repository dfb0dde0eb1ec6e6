#pragma once
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>
#include <deque>
#include <functional>
#include <memory>
#include <string>

#include "engine/net/WebSocketClientBeast.h"
#include "engine/net/WebSocketClientUrl.h"

namespace engine {

// One connection of WebSocketClientBeast, from name lookup to its end. Lives
// on the client's event thread only. Reports its end exactly once and
// nothing after it; a closing handshake or a connection attempt that runs past
// its bound is cut off.
class WebSocketClientConnection : public std::enable_shared_from_this<WebSocketClientConnection> {
public:
    struct Callbacks {
        std::function<void()> opened;
        std::function<void(const std::string& text)> message;
        // The close code and reason; the error text is empty unless the connection failed.
        std::function<void(int code, const std::string& reason, const std::string& error)> ended;
    };

    WebSocketClientConnection(boost::asio::io_context& io, boost::asio::ssl::context& tls, WebSocketClientUrl url,
                              const WebSocketClientBeast::Options& options, Callbacks callbacks);

    void Start();
    void Send(std::string text);
    // Closing handshake when open; when still connecting, the attempt ends (CloseAbnormal, no error).
    void Close(int code, std::string reason);

private:
    enum class Phase { Connecting, Open, Closing, Ended };
    using Stream = boost::beast::websocket::stream<boost::beast::ssl_stream<boost::beast::tcp_stream>>;

    void OnResolved(boost::beast::error_code ec, boost::asio::ip::tcp::resolver::results_type results);
    void OnConnected(boost::beast::error_code ec);
    void OnTlsHandshake(boost::beast::error_code ec);
    void OnUpgraded(boost::beast::error_code ec);
    void ReadNext();
    void OnRead(boost::beast::error_code ec);
    void WriteNext();
    void OnWritten(boost::beast::error_code ec);
    void SendClose();
    void OnClosed(boost::beast::error_code ec);
    void StartDeadline(std::chrono::milliseconds bound);
    void OnDeadline(boost::beast::error_code ec);
    // The end of a failed connection: the step that failed and why.
    void Fail(const std::string& step, boost::beast::error_code ec);
    void End(int code, const std::string& reason, const std::string& error);
    // The close code and reason of the peer's close frame.
    void EndWithPeerReason(int fallbackCode);

    WebSocketClientUrl url_;
    WebSocketClientBeast::Options options_;
    Callbacks callbacks_;
    boost::asio::ip::tcp::resolver resolver_;
    Stream ws_;
    boost::asio::steady_timer deadline_;
    boost::beast::flat_buffer readBuffer_;
    boost::beast::websocket::response_type upgradeResponse_;
    std::deque<std::string> outbox_;
    bool writing_ = false;
    bool closeSent_ = false;
    int closeCode_ = 0;
    std::string closeReason_;
    Phase phase_ = Phase::Connecting;
};

}  // namespace engine
