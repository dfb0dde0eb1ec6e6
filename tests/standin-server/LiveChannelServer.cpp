/*
 * Runs a WebSocket server over TLS on one background thread, for tests that call it from their own
 * thread. Each accepted socket becomes a session that goes through the TLS handshake, the HTTP
 * request and the upgrade, and then reads messages until an error or a close. Sessions write what
 * they see into a shared record under its mutex, and the getters read it under the same mutex.
 * Cues such as Send are posted to the server's thread and waited for, so session state needs no
 * lock.
 */
#include "tests/standin-server/LiveChannelServer.h"

#include <openssl/ssl.h>

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>
#include <deque>
#include <functional>
#include <future>
#include <mutex>
#include <optional>
#include <thread>

namespace standin {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;

namespace {

// What the sessions report to the server, under its lock.
struct Record {
    // Guards the fields below: sessions write them on the server's thread while the test's thread
    // reads them.
    mutable std::mutex mutex;
    int connections = 0;
    std::vector<std::string> received;
    int lastClientCloseCode = 0;
    std::string lastServerName;
};

// One client connection, on the server's thread only.
class Session : public std::enable_shared_from_this<Session> {
public:
    // The record is held by reference and must outlive the session.
    Session(tcp::socket socket, asio::ssl::context& tls, std::string path, Record& record)
        : ws_(std::move(socket), tls), path_(std::move(path)), record_(record) {}

    // Needs a shared_ptr to own the session already, because of shared_from_this. Each pending
    // handler holds such a pointer, which keeps the session alive even after a newer connection
    // has taken its place in the server.
    void Start() {
        ws_.next_layer().async_handshake(asio::ssl::stream_base::server,
                                         [self = shared_from_this()](beast::error_code ec) { self->OnTls(ec); });
    }

    bool IsOpen() const { return open_; }

    // A WebSocket stream allows one write at a time, so a text that arrives during a write waits
    // in the queue.
    void Send(std::string text) {
        outbox_.push_back(std::move(text));
        if (!writing_) WriteNext();
    }

    void Close(int code, std::string reason) {
        websocket::close_reason frame;
        frame.code = static_cast<std::uint16_t>(code);
        frame.reason = reason;
        // The close waits for queued texts. After Send("a"), Send("b") and Close(1000), the frames
        // go out as a, b, close.
        pendingClose_ = frame;
        if (!writing_) SendClose();
    }

    void Drop() {
        // Marked closed first, so the next cue reports false without waiting for the pending read
        // to fail.
        open_ = false;
        auto& socket = beast::get_lowest_layer(ws_).socket();
        beast::error_code ec;
        // Zero linger: the peer sees a reset, not an orderly end.
        socket.set_option(asio::socket_base::linger(true, 0), ec);
        socket.close(ec);
    }

private:
    void OnTls(beast::error_code ec) {
        // Returning without starting another operation lets go of the handler's pointer, which is
        // how a failed session ends.
        if (ec) return;
        // Null when the client sent no name. The text belongs to the TLS connection, so it is
        // copied into the record.
        const char* name = SSL_get_servername(ws_.next_layer().native_handle(), TLSEXT_NAMETYPE_host_name);
        {
            std::lock_guard<std::mutex> lock(record_.mutex);
            record_.lastServerName = name ? name : "";
        }
        // The buffer and the request are members because the read goes on after this function has
        // returned.
        http::async_read(ws_.next_layer(), buffer_, request_,
                         [self = shared_from_this()](beast::error_code ec, std::size_t) { self->OnRequest(ec); });
    }

    void OnRequest(beast::error_code ec) {
        if (ec) return;
        std::string target(request_.target());
        // The query is cut off before comparing, so "/train?x=1" matches "/train". Without a "?"
        // find returns npos and the whole target is compared.
        if (!websocket::is_upgrade(request_) || target.substr(0, target.find('?')) != path_) {
            // Shared with the completion handler, since the response must stay alive until the
            // asynchronous write is done.
            auto response = std::make_shared<http::response<http::string_body>>(http::status::not_found,
                                                                                 request_.version());
            response->body() = "not found";
            response->prepare_payload();
            http::async_write(ws_.next_layer(), *response,
                              [self = shared_from_this(), response](beast::error_code, std::size_t) {
                                  beast::error_code ignored;
                                  beast::get_lowest_layer(self->ws_).socket().close(ignored);
                              });
            return;
        }
        // The upgrade request has already been read, so it is handed over instead of being read
        // again from the socket.
        ws_.async_accept(request_, [self = shared_from_this()](beast::error_code ec) { self->OnAccepted(ec); });
    }

    void OnAccepted(beast::error_code ec) {
        if (ec) return;
        // A cue runs on this same thread, so one posted after the test saw the count rise runs
        // after this handler and finds the session open.
        open_ = true;
        {
            std::lock_guard<std::mutex> lock(record_.mutex);
            ++record_.connections;
        }
        ReadNext();
    }

    void ReadNext() {
        ws_.async_read(buffer_, [self = shared_from_this()](beast::error_code ec, std::size_t) { self->OnRead(ec); });
    }

    void OnRead(beast::error_code ec) {
        if (ec) {
            // Only a finished closing handshake carries a close code. A reset or a dropped
            // connection leaves the last recorded code as it was.
            if (ec == websocket::error::closed) {
                std::lock_guard<std::mutex> lock(record_.mutex);
                record_.lastClientCloseCode = ws_.reason().code;
            }
            open_ = false;
            return;
        }
        // Binary messages are read but not recorded.
        if (ws_.got_text()) {
            std::lock_guard<std::mutex> lock(record_.mutex);
            record_.received.push_back(beast::buffers_to_string(buffer_.data()));
        }
        // async_read appends to the buffer, so without this the next text would begin with the
        // previous one.
        buffer_.consume(buffer_.size());
        ReadNext();
    }

    // Called only with a text in the queue and no write under way. The front text stays in the
    // queue until the handler pops it, because the write refers to its bytes; adding to the back
    // of a deque does not move them.
    void WriteNext() {
        writing_ = true;
        ws_.text(true);
        ws_.async_write(asio::buffer(outbox_.front()), [self = shared_from_this()](beast::error_code ec, std::size_t) {
            self->writing_ = false;
            self->outbox_.pop_front();
            if (ec) return;
            if (!self->outbox_.empty())
                self->WriteNext();
            else if (self->pendingClose_)
                self->SendClose();
        });
    }

    void SendClose() {
        websocket::close_reason frame = *pendingClose_;
        pendingClose_.reset();
        // Cleared as the handshake begins, so later cues already report false while the client's
        // answer is awaited.
        open_ = false;
        ws_.async_close(frame, [self = shared_from_this()](beast::error_code) {});
    }

    websocket::stream<beast::ssl_stream<beast::tcp_stream>> ws_;
    std::string path_;
    Record& record_;
    beast::flat_buffer buffer_;
    http::request<http::string_body> request_;
    std::deque<std::string> outbox_;
    bool writing_ = false;
    std::optional<websocket::close_reason> pendingClose_;
    bool open_ = false;
};

}  // namespace

class LiveChannelServer::Impl {
public:
    explicit Impl(Options options) : options_(std::move(options)) {
        // Both file calls throw on failure. The thread is started last, so none is running when
        // that happens.
        tls_.use_certificate_chain_file(options_.certFile);
        tls_.use_private_key_file(options_.keyFile, asio::ssl::context::pem);
        // Port 0 lets the system pick a free port, which is read back once the socket is bound.
        tcp::endpoint endpoint(asio::ip::make_address(options_.address), 0);
        acceptor_.open(endpoint.protocol());
        acceptor_.set_option(asio::socket_base::reuse_address(true));
        acceptor_.bind(endpoint);
        acceptor_.listen();
        port_ = acceptor_.local_endpoint().port();
        // Queued before the thread starts: run() returns at once when it has no work.
        Accept();
        thread_ = std::thread([this] { io_.run(); });
    }

    ~Impl() {
        // Stops the loop without waiting for open connections; handlers still pending are
        // destroyed with io_, not run.
        io_.stop();
        thread_.join();
    }

    unsigned short Port() const { return port_; }
    const Options& GetOptions() const { return options_; }
    Record& GetRecord() { return record_; }

    // Runs an action on the newest open connection on the server's thread and waits for it.
    bool OnNewest(std::function<void(Session&)> action) {
        std::promise<bool> done;
        // Capturing by reference works because the caller stays blocked until the promise is set
        // at the end.
        asio::post(io_, [&] {
            bool open = newest_ && newest_->IsOpen();
            if (open) action(*newest_);
            done.set_value(open);
        });
        return done.get_future().get();
    }

private:
    void Accept() {
        acceptor_.async_accept([this](beast::error_code ec, tcp::socket socket) {
            if (ec) return;
            // Replaced as soon as a socket is accepted, before TLS and the upgrade. Until those
            // are done the cues report false, even if an older connection is still open.
            newest_ = std::make_shared<Session>(std::move(socket), tls_, options_.path, record_);
            newest_->Start();
            Accept();
        });
    }

    Options options_;
    // Declared before io_ so that it is destroyed after it: sessions held by pending handlers
    // refer to the record and the TLS context.
    Record record_;
    asio::ssl::context tls_{asio::ssl::context::tls_server};
    asio::io_context io_;
    tcp::acceptor acceptor_{io_};
    unsigned short port_ = 0;
    std::shared_ptr<Session> newest_;
    std::thread thread_;
};

LiveChannelServer::LiveChannelServer(Options options) : impl_(std::make_unique<Impl>(std::move(options))) {}

// Defined here because unique_ptr needs the complete Impl to delete it.
LiveChannelServer::~LiveChannelServer() = default;

unsigned short LiveChannelServer::Port() const { return impl_->Port(); }

std::string LiveChannelServer::Url(const std::string& host) const {
    return "wss://" + host + ":" + std::to_string(impl_->Port()) + impl_->GetOptions().path;
}

bool LiveChannelServer::Send(const std::string& text) {
    // True means the text was queued or its write begun, not that the client has received it.
    return impl_->OnNewest([&](Session& session) { session.Send(text); });
}

bool LiveChannelServer::Close(int code, const std::string& reason) {
    return impl_->OnNewest([&](Session& session) { session.Close(code, reason); });
}

bool LiveChannelServer::Drop() {
    return impl_->OnNewest([](Session& session) { session.Drop(); });
}

int LiveChannelServer::ConnectionCount() const {
    std::lock_guard<std::mutex> lock(impl_->GetRecord().mutex);
    return impl_->GetRecord().connections;
}

bool LiveChannelServer::IsConnected() const {
    // The empty action leaves only the check for an open newest connection.
    return impl_->OnNewest([](Session&) {});
}

std::vector<std::string> LiveChannelServer::ReceivedTexts() const {
    std::lock_guard<std::mutex> lock(impl_->GetRecord().mutex);
    // Returns a copy made under the lock, so the caller can go through it while more texts arrive.
    return impl_->GetRecord().received;
}

int LiveChannelServer::LastClientCloseCode() const {
    std::lock_guard<std::mutex> lock(impl_->GetRecord().mutex);
    return impl_->GetRecord().lastClientCloseCode;
}

std::string LiveChannelServer::LastServerName() const {
    std::lock_guard<std::mutex> lock(impl_->GetRecord().mutex);
    return impl_->GetRecord().lastServerName;
}

}  // namespace standin
