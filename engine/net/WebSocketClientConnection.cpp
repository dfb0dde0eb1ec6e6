/*
 * Takes one WebSocket connection over TLS from name lookup to its end as a chain of asynchronous
 * steps: resolve, connect, TLS handshake, upgrade, then a read loop with a write queue beside it.
 * phase_ only moves forward, and completions that arrive after it reached Ended do nothing. Each
 * pending operation holds a shared pointer to the connection, so a shared_ptr must own it before
 * Start. Nothing here locks, so calls and completions must run on one thread. End is the single
 * exit and reports the outcome once.
 */
#include "engine/net/WebSocketClientConnection.h"

#include <openssl/ssl.h>
#include <openssl/x509v3.h>

namespace engine {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;

namespace {

// Codes an endpoint may send in a close frame; others are replaced by CloseNormal.
bool IsSendableCloseCode(int code) {
    // 1005 and 1006 are left out because they only describe a close locally and may not be sent; a
    // request for 1006 goes out as 1000, while 4001 is kept.
    return (code >= 1000 && code <= 1003) || (code >= 1007 && code <= 1014) || (code >= 3000 && code <= 4999);
}

// A close reason fits in 123 bytes; cut at a UTF-8 character boundary.
std::string FitCloseReason(std::string reason) {
    constexpr size_t limit = 123;
    if (reason.size() <= limit) return reason;
    // reason[end] is the first byte cut off. While it is a continuation byte the cut moves back,
    // so a three-byte character at 122 to 124 gives end 122 and is dropped whole.
    size_t end = limit;
    while (end > 0 && (static_cast<unsigned char>(reason[end]) & 0xC0) == 0x80) --end;
    reason.resize(end);
    return reason;
}

// Turns off the stream's own limits where our deadline bounds a phase, and
// keeps its idle watch for the open connection.
websocket::stream_base::timeout StreamTimeouts(const WebSocketClientBeast::Options& options) {
    websocket::stream_base::timeout timeouts{};
    // This limit starts with the upgrade, whereas deadline_ has been running since the name lookup
    // and so expires first.
    timeouts.handshake_timeout = options.connectTimeout;
    // An idleTimeout of 60 s becomes 120 s here: a ping after 60 quiet seconds, the drop after
    // 120.
    if (options.idleTimeout.count() > 0) {
        // The stream pings after half its idle interval and gives up after the whole.
        timeouts.idle_timeout = options.idleTimeout * 2;
        timeouts.keep_alive_pings = true;
    } else {
        timeouts.idle_timeout = websocket::stream_base::none();
        timeouts.keep_alive_pings = false;
    }
    return timeouts;
}

}  // namespace

WebSocketClientConnection::WebSocketClientConnection(asio::io_context& io, asio::ssl::context& tls,
                                                     WebSocketClientUrl url,
                                                     const WebSocketClientBeast::Options& options,
                                                     Callbacks callbacks)
    : url_(std::move(url)),
      options_(options),
      callbacks_(std::move(callbacks)),
      resolver_(io),
      ws_(io, tls),
      deadline_(io) {}

void WebSocketClientConnection::Start() {
    SSL* ssl = ws_.next_layer().native_handle();
    // Host names are checked against the certificate's names, IP literals
    // against its addresses; SNI carries names only.
    bool checkSet = url_.hostIsAddress
                        ? X509_VERIFY_PARAM_set1_ip_asc(SSL_get0_param(ssl), url_.host.c_str()) == 1
                        : SSL_set1_host(ssl, url_.host.c_str()) == 1 &&
                              SSL_set_tlsext_host_name(ssl, url_.host.c_str()) == 1;
    if (!checkSet) {
        End(WebSocketClient::CloseAbnormal, {}, "cannot set up the certificate check for " + url_.host);
        return;
    }
    // A certificate name like w*.host no longer matches; *.host still can.
    SSL_set_hostflags(ssl, X509_CHECK_FLAG_NO_PARTIAL_WILDCARDS);

    // Not restarted between steps, so a slow lookup leaves less time for the handshakes.
    StartDeadline(options_.connectTimeout);
    resolver_.async_resolve(url_.host, url_.port,
                            [self = shared_from_this()](beast::error_code ec, auto results) {
                                self->OnResolved(ec, std::move(results));
                            });
}

void WebSocketClientConnection::OnResolved(beast::error_code ec, asio::ip::tcp::resolver::results_type results) {
    // Close or the deadline may have ended the attempt meanwhile; without this check a late result
    // would start a connect after the end was reported.
    if (phase_ != Phase::Connecting) return;
    if (ec) return Fail("name lookup", ec);
    beast::get_lowest_layer(ws_).async_connect(
        results, [self = shared_from_this()](beast::error_code ec, const auto&) { self->OnConnected(ec); });
}

void WebSocketClientConnection::OnConnected(beast::error_code ec) {
    if (phase_ != Phase::Connecting) return;
    if (ec) return Fail("connect", ec);
    ws_.next_layer().async_handshake(asio::ssl::stream_base::client,
                                     [self = shared_from_this()](beast::error_code ec) { self->OnTlsHandshake(ec); });
}

void WebSocketClientConnection::OnTlsHandshake(beast::error_code ec) {
    if (phase_ != Phase::Connecting) return;
    if (ec) {
        std::string text = "TLS handshake failed: " + ec.message();
        // The verify result names the certificate problem, such as an expired one, which the
        // handshake error alone may not.
        long verify = SSL_get_verify_result(ws_.next_layer().native_handle());
        if (verify != X509_V_OK) text += std::string(" (") + X509_verify_cert_error_string(verify) + ")";
        return End(WebSocketClient::CloseAbnormal, {}, text);
    }
    ws_.set_option(StreamTimeouts(options_));
    ws_.async_handshake(upgradeResponse_, url_.HostHeader(), url_.target,
                        [self = shared_from_this()](beast::error_code ec) { self->OnUpgraded(ec); });
}

void WebSocketClientConnection::OnUpgraded(beast::error_code ec) {
    if (phase_ != Phase::Connecting) return;
    if (ec) {
        std::string text = "upgrade failed: " + ec.message();
        if (upgradeResponse_.result_int() != 0) text += " (HTTP " + std::to_string(upgradeResponse_.result_int()) + ")";
        return End(WebSocketClient::CloseAbnormal, {}, text);
    }
    // Keeps the connect bound from running on into the open connection; the cancelled wait returns
    // in OnDeadline.
    deadline_.cancel();
    phase_ = Phase::Open;
    callbacks_.opened();
    ReadNext();
}

// The stream allows one pending read, so the next starts only from OnRead.
void WebSocketClientConnection::ReadNext() {
    ws_.async_read(readBuffer_,
                   [self = shared_from_this()](beast::error_code ec, std::size_t) { self->OnRead(ec); });
}

void WebSocketClientConnection::OnRead(beast::error_code ec) {
    if (phase_ == Phase::Ended) return;
    if (ec == websocket::error::closed) return EndWithPeerReason(WebSocketClient::CloseNoStatus);
    if (ec) {
        // A closing handshake of ours ends through its own completion or deadline.
        if (phase_ == Phase::Closing && closeSent_) return;
        // Also reached while Closing when the close frame still waits behind queued writes: no
        // close completion is pending then, so the failure must end the connection here.
        return Fail("read", ec);
    }
    // Only text frames are messages; binary ones are dropped.
    if (ws_.got_text()) callbacks_.message(beast::buffers_to_string(readBuffer_.data()));
    // async_read appends to the buffer, so without this the next message would begin with the
    // current one.
    readBuffer_.consume(readBuffer_.size());
    if (phase_ != Phase::Ended) ReadNext();
}

void WebSocketClientConnection::Send(std::string text) {
    if (phase_ != Phase::Open) return;
    outbox_.push_back(std::move(text));
    // The stream allows one pending write; a text queued during it is picked up by OnWritten.
    if (!writing_) WriteNext();
}

void WebSocketClientConnection::WriteNext() {
    writing_ = true;
    ws_.text(true);
    // asio::buffer refers to the front text without copying it, so it is removed in OnWritten and
    // not here.
    ws_.async_write(asio::buffer(outbox_.front()),
                    [self = shared_from_this()](beast::error_code ec, std::size_t) { self->OnWritten(ec); });
}

void WebSocketClientConnection::OnWritten(beast::error_code ec) {
    writing_ = false;
    // Must come before pop_front, because End has already emptied the queue.
    if (phase_ == Phase::Ended) return;
    if (ec) return Fail("write", ec);
    outbox_.pop_front();
    if (!outbox_.empty()) return WriteNext();
    // Sends the close that waited: with a and b queued at Close, a and b go out first, then the
    // close frame.
    if (phase_ == Phase::Closing && !closeSent_) SendClose();
}

void WebSocketClientConnection::Close(int code, std::string reason) {
    switch (phase_) {
        case Phase::Connecting:
            // No WebSocket exists yet to carry a close frame, so code and reason are dropped; the
            // empty error means the owner raises a close event without an error event.
            End(WebSocketClient::CloseAbnormal, {}, {});
            return;
        case Phase::Open:
            phase_ = Phase::Closing;
            closeCode_ = IsSendableCloseCode(code) ? code : WebSocketClient::CloseNormal;
            closeReason_ = FitCloseReason(std::move(reason));
            // Covers flushing the queue as well as the handshake, so a peer that stops reading
            // cannot delay the end beyond closeTimeout.
            StartDeadline(options_.closeTimeout);
            // Messages queued before the close still go out first.
            if (!writing_) SendClose();
            return;
        case Phase::Closing:
        case Phase::Ended:
            return;
    }
}

void WebSocketClientConnection::SendClose() {
    // Tells OnRead to leave a read error to OnClosed, and OnWritten not to send a second frame.
    closeSent_ = true;
    websocket::close_reason frame;
    frame.code = static_cast<std::uint16_t>(closeCode_);
    frame.reason = closeReason_;
    ws_.async_close(frame, [self = shared_from_this()](beast::error_code ec) { self->OnClosed(ec); });
}

void WebSocketClientConnection::OnClosed(beast::error_code ec) {
    if (phase_ == Phase::Ended) return;
    if (ec) return End(WebSocketClient::CloseAbnormal, {}, {});
    EndWithPeerReason(closeCode_);
}

void WebSocketClientConnection::StartDeadline(std::chrono::milliseconds bound) {
    // A new expiry cancels any wait still pending, so at most one bound is in force.
    deadline_.expires_after(bound);
    deadline_.async_wait([self = shared_from_this()](beast::error_code ec) { self->OnDeadline(ec); });
}

void WebSocketClientConnection::OnDeadline(beast::error_code ec) {
    if (ec == asio::error::operation_aborted) return;
    if (phase_ == Phase::Connecting)
        End(WebSocketClient::CloseAbnormal, {},
            "no connection within " + std::to_string(options_.connectTimeout.count()) + " ms");
    else if (phase_ == Phase::Closing)
        End(WebSocketClient::CloseAbnormal, {}, {});
}

void WebSocketClientConnection::Fail(const std::string& step, beast::error_code ec) {
    End(WebSocketClient::CloseAbnormal, {}, step + " failed: " + ec.message());
}

void WebSocketClientConnection::EndWithPeerReason(int fallbackCode) {
    const websocket::close_reason& peer = ws_.reason();
    // A peer code of 1001 is passed on as it is; a close frame without a code gives 1005 from
    // OnRead, or our own code from OnClosed.
    int code = peer.code == websocket::close_code::none ? fallbackCode : peer.code;
    End(code, std::string(peer.reason.data(), peer.reason.size()), {});
}

void WebSocketClientConnection::End(int code, const std::string& reason, const std::string& error) {
    if (phase_ == Phase::Ended) return;
    // Set before the cancels and the callback, so a nested or later End returns at once and ended
    // is called only once.
    phase_ = Phase::Ended;
    deadline_.cancel();
    resolver_.cancel();
    // Cancels what is still pending; those completions find the connection ended.
    beast::get_lowest_layer(ws_).close();
    outbox_.clear();
    // Comes last because the owner drops its pointer in this callback; the running handler or the
    // caller's own copy keeps the object alive until the return.
    callbacks_.ended(code, reason, error);
}

}  // namespace engine
