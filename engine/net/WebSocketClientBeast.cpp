#include "engine/net/WebSocketClientBeast.h"

#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/post.hpp>
#include <filesystem>
#include <mutex>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/net/WebSocketClientConnection.h"

namespace engine {

namespace asio = boost::asio;

namespace {

// Event threads whose client was destroyed on that very thread, which cannot
// join itself. Finished ones are joined when another is handed over, the
// rest when the program ends.
class DeferredJoins {
public:
    static DeferredJoins& Instance() {
        static DeferredJoins joins;
        return joins;
    }

    void Add(std::thread thread, std::shared_ptr<std::atomic<bool>> done) {
        std::vector<std::thread> finished;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            for (auto it = threads_.begin(); it != threads_.end();) {
                if (it->second->load()) {
                    finished.push_back(std::move(it->first));
                    it = threads_.erase(it);
                } else {
                    ++it;
                }
            }
            threads_.emplace_back(std::move(thread), std::move(done));
        }
        for (auto& t : finished) t.join();
    }

    ~DeferredJoins() {
        for (auto& entry : threads_) entry.first.join();
    }

private:
    std::mutex mutex_;
    std::vector<std::pair<std::thread, std::shared_ptr<std::atomic<bool>>>> threads_;
};

}  // namespace

// What the event thread works on; it outlives the client object while the
// thread still runs. The state is shared with the caller's threads under the
// lock; the connection is touched on the event thread only.
class WebSocketClientBeast::Core {
public:
    Core(Options options, std::shared_ptr<WebSocketClientEvents> events)
        : options_(std::move(options)), events_(std::move(events)) {
        boost::system::error_code ec;
        tls_.set_options(asio::ssl::context::default_workarounds | asio::ssl::context::no_sslv2 |
                         asio::ssl::context::no_sslv3 | asio::ssl::context::no_tlsv1 |
                         asio::ssl::context::no_tlsv1_1);
        tls_.set_verify_mode(asio::ssl::verify_peer, ec);
        if (options_.caFile.empty()) {
            tls_.set_default_verify_paths(ec);
            if (ec) tlsError_ = "cannot load the system's trusted certificates: " + ec.message();
        } else if (std::error_code fsError; !std::filesystem::is_regular_file(options_.caFile, fsError)) {
            tlsError_ = "cannot load the trusted certificates: no file " + options_.caFile;
        } else if (tls_.load_verify_file(options_.caFile, ec); ec) {
            tlsError_ = "cannot load the trusted certificates from " + options_.caFile + ": " + ec.message();
        }
    }

    void Run() {
        try {
            io_.run();
        } catch (const std::exception& e) {
            Log::Exception(std::string("WebSocket event thread stopped: ") + e.what());
        }
    }

    void Open(const std::string& url) {
        State was;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            was = state_;
            if (was == State::Closed) {
                state_ = State::Connecting;
                // Posted under the lock, so the event thread sees the calls in the order of their state changes.
                asio::post(io_, [this, url] { Begin(url); });
            }
        }
        if (was != State::Closed) Log::Warning(std::string("WebSocket: Open ignored while ") + ToString(was));
    }

    void Close(int code, const std::string& reason) {
        std::lock_guard<std::mutex> lock(mutex_);
        if (state_ != State::Connecting && state_ != State::Open) return;
        state_ = State::Closing;
        asio::post(io_, [this, code, reason] {
            // Held here: the connection may end, and be dropped, inside the call.
            if (auto connection = connection_) connection->Close(code, reason);
        });
    }

    bool Send(const std::string& text) {
        std::lock_guard<std::mutex> lock(mutex_);
        if (state_ != State::Open) return false;
        asio::post(io_, [this, text] {
            if (auto connection = connection_) connection->Send(text);
        });
        return true;
    }

    State GetState() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return state_;
    }

    // The owner is going: close what is open and let the event loop run dry.
    void Shutdown() {
        Close(CloseGoingAway, {});
        work_.reset();
    }

private:
    void Begin(const std::string& url) {
        std::string error;
        auto parsed = WebSocketClientUrl::Parse(url, &error);
        logName_ = parsed ? "WebSocket " + parsed->ForLog() : "WebSocket";
        if (!parsed) return Finish(CloseAbnormal, {}, "invalid address: " + error);
        if (!tlsError_.empty()) return Finish(CloseAbnormal, {}, tlsError_);
        // A Close that came before the attempt began ends it here.
        if (GetState() != State::Connecting) return Finish(CloseAbnormal, {}, {});
        WebSocketClientConnection::Callbacks callbacks{
            [this] { Opened(); },
            [this](const std::string& text) { events_->RaiseMessage(text); },
            [this](int code, const std::string& reason, const std::string& error) { Finish(code, reason, error); },
        };
        auto connection = std::make_shared<WebSocketClientConnection>(io_, tls_, std::move(*parsed), options_,
                                                                      std::move(callbacks));
        connection_ = connection;
        connection->Start();
    }

    void Opened() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            // Closed while connecting: no open event; the queued Close runs the closing handshake.
            if (state_ != State::Connecting) return;
            state_ = State::Open;
        }
        events_->RaiseOpen();
    }

    void Finish(int code, const std::string& reason, const std::string& error) {
        connection_.reset();
        {
            std::lock_guard<std::mutex> lock(mutex_);
            state_ = State::Closed;
        }
        if (!error.empty()) {
            // A warning, not an error: a lost connection is expected on a device and is not a fault of the app.
            Log::Warning(logName_ + ": " + error);
            events_->RaiseError(error);
        }
        events_->RaiseClose(code, reason);
    }

    Options options_;
    std::shared_ptr<WebSocketClientEvents> events_;
    asio::ssl::context tls_{asio::ssl::context::tls_client};
    std::string tlsError_;
    asio::io_context io_;
    asio::executor_work_guard<asio::io_context::executor_type> work_{io_.get_executor()};
    std::string logName_;  // how the log names this connection; never with the address's query
    std::shared_ptr<WebSocketClientConnection> connection_;  // event thread only
    mutable std::mutex mutex_;
    State state_ = State::Closed;
};

WebSocketClientBeast::WebSocketClientBeast() : WebSocketClientBeast(Options{}) {}

WebSocketClientBeast::WebSocketClientBeast(Options options)
    : core_(std::make_shared<Core>(std::move(options), Events())),
      threadDone_(std::make_shared<std::atomic<bool>>(false)),
      thread_([core = core_, done = threadDone_]() mutable {
          core->Run();
          core.reset();
          done->store(true);
      }) {}

WebSocketClientBeast::~WebSocketClientBeast() {
    Events()->Silence();
    core_->Shutdown();
    if (thread_.get_id() == std::this_thread::get_id())
        DeferredJoins::Instance().Add(std::move(thread_), threadDone_);
    else
        thread_.join();
}

void WebSocketClientBeast::Open(const std::string& url) { core_->Open(url); }

void WebSocketClientBeast::Close(int code, const std::string& reason) { core_->Close(code, reason); }

bool WebSocketClientBeast::Send(const std::string& text) { return core_->Send(text); }

WebSocketClient::State WebSocketClientBeast::GetState() const { return core_->GetState(); }

}  // namespace engine
