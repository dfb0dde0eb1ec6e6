/*
 * Serves HTTPS for tests from a background thread, answering with set routes first, then with
 * files from folders, and otherwise with 404. Each request is recorded before it is answered, so a
 * test can wait for it and inspect it while the reply is still held back. One mutex guards the
 * routes, folders, requests and delay state shared between the test and the server's threads, and
 * one condition variable announces new requests, releases and stopping. Start and Stop must come
 * in pairs; the destructor also stops.
 */
#include "tests/standin-server/StandinServer.h"

#include <httplib.h>
#include <openssl/ssl.h>
#include <signal.h>
#include <sys/socket.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace standin {
namespace {

// Compares header names without regard to case. The sizes are checked first because std::equal
// would otherwise read past a shorter b. The casts matter because tolower is undefined for
// negative char values.
bool SameLetters(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// A served name is plain segments only: nothing may climb out of the folder.
bool IsPlainRelativePath(const std::string& path) {
    if (path.empty() || path.find('\\') != std::string::npos || path.find('\0') != std::string::npos) return false;
    std::stringstream segments(path);
    std::string segment;
    while (std::getline(segments, segment, '/'))
        if (segment.empty() || segment == "." || segment == "..") return false;
    // getline gives no empty last segment for "a/", so a closing slash is caught here. "/a" and
    // "a//b" already fail in the loop.
    return path.back() != '/';
}

void BlockSigpipe() {
    sigset_t pipe;
    sigemptyset(&pipe);
    sigaddset(&pipe, SIGPIPE);
    // Affects the calling thread and the threads it starts later. A write to a closed connection
    // then returns an error instead of raising a fatal signal.
    pthread_sigmask(SIG_BLOCK, &pipe, nullptr);
}

}  // namespace

Route Route::Json(std::string body, int status) {
    Route route;
    route.status = status;
    route.body = std::move(body);
    return route;
}

// Takes the body and status through Json and then replaces the content type.
Route Route::Text(int status, std::string body, std::string contentType) {
    Route route = Json(std::move(body), status);
    route.contentType = std::move(contentType);
    return route;
}

Route Route::Close() {
    Route route;
    route.closeWithoutReply = true;
    return route;
}

// Works on a copy, as CutAfter and WithHeader do, so calls can be chained and a shared route stays
// unchanged, as in Route::Json("{}").Delayed(2).CutAfter(1).
Route Route::Delayed(double seconds) const {
    Route route = *this;
    route.delaySeconds = seconds;
    return route;
}

Route Route::CutAfter(size_t bytes) const {
    Route route = *this;
    route.cutAfterBytes = bytes;
    return route;
}

Route Route::WithHeader(std::string name, std::string value) const {
    Route route = *this;
    route.headers.emplace_back(std::move(name), std::move(value));
    return route;
}

// The first matching header wins. An empty result can mean an absent header or an empty value;
// HasHeader tells them apart.
std::string RecordedRequest::Header(const std::string& name) const {
    for (const auto& [key, value] : headers)
        if (SameLetters(key, name)) return value;
    return {};
}

bool RecordedRequest::HasHeader(const std::string& name) const {
    return std::any_of(headers.begin(), headers.end(), [&](const auto& header) { return SameLetters(header.first, name); });
}

StandinServer::StandinServer() = default;

// The thread has to be joined before its members go, since destroying a joinable std::thread ends
// the program.
StandinServer::~StandinServer() { Stop(); }

std::string StandinServer::CaFile() { return ZG_FIXTURE_DIR "/tls/ca.pem"; }
std::string StandinServer::CertFile() { return ZG_FIXTURE_DIR "/tls/server.pem"; }
std::string StandinServer::KeyFile() { return ZG_FIXTURE_DIR "/tls/server.key"; }

void StandinServer::On(const std::string& path, Route route) {
    std::lock_guard<std::mutex> lock(mutex_);
    // Replaces an earlier route for the path. A request already being handled keeps the copy it
    // took.
    routes_[path] = std::move(route);
}

void StandinServer::ServeFolder(const std::string& pathPrefix, const std::string& folder) {
    std::lock_guard<std::mutex> lock(mutex_);
    // Folders are tried in the order they were added, and the first that has the file wins.
    folders_.emplace_back(pathPrefix, folder);
}

bool StandinServer::Start(const std::string& host) {
    if (server_) return false;
    auto server = std::make_unique<httplib::SSLServer>(CertFile().c_str(), KeyFile().c_str());
    if (!server->is_valid()) return false;
    auto handler = [this](const httplib::Request& request, httplib::Response& response) { Handle(request, response); };
    server->Get(".*", handler);
    server->Post(".*", handler);
    // One request per connection unless asked: an idle kept-alive connection
    // holds up Stop until its time-out.
    server->set_keep_alive_max_count(keepAlive_ ? 100 : 1);
    server->set_keep_alive_timeout(1);
    // Bound before the thread starts, so the port is known when Start returns.
    int port = server->bind_to_any_port(host);
    if (port <= 0) return false;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Clears what an earlier Stop left behind; otherwise delayed routes would answer at once
        // after a restart.
        stopping_ = false;
    }
    host_ = host;
    port_ = port;
    server_ = std::move(server);
    // The server's threads start from this one and share its signal mask: a
    // client that hangs up mid-reply must not end the test process.
    thread_ = std::thread([this] {
        BlockSigpipe();
        server_->listen_after_bind();
    });
    // stop() only takes effect once listening has begun.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // Checks every millisecond for up to ten seconds. If listening never begins, Stop cleans up
    // and Start returns false.
    while (!server_->is_running() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    if (server_->is_running()) return true;
    Stop();
    return false;
}

void StandinServer::Stop() {
    if (!server_) return;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Set and announced before the server is stopped, so handlers waiting in a delay wake up
        // and the join need not sit through it.
        stopping_ = true;
    }
    changed_.notify_all();
    server_->stop();
    if (thread_.joinable()) thread_.join();
    // Only after the join, because the thread uses server_ until listening ends.
    server_.reset();
}

void StandinServer::ReleaseDelayed() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // A counter rather than a flag: requests waiting since 3 wake when it becomes 4, while a
        // request that arrives afterwards starts from 4 and waits for the next release.
        ++releases_;
    }
    changed_.notify_all();
}

std::string StandinServer::BaseUrl() const { return "https://" + host_ + ":" + std::to_string(port_) + "/"; }

std::vector<RecordedRequest> StandinServer::Requests() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return requests_;
}

std::vector<RecordedRequest> StandinServer::RequestsTo(const std::string& path) const {
    std::lock_guard<std::mutex> lock(mutex_);
    std::vector<RecordedRequest> found;
    std::copy_if(requests_.begin(), requests_.end(), std::back_inserter(found),
                 [&](const RecordedRequest& request) { return request.path == path; });
    return found;
}

bool StandinServer::WaitForRequests(size_t count, double timeoutSeconds) const {
    // Counts all requests recorded so far, not only new ones, so it returns true at once if there
    // are enough already. False means the time ran out.
    std::unique_lock<std::mutex> lock(mutex_);
    return changed_.wait_for(lock, std::chrono::duration<double>(timeoutSeconds),
                             [&] { return requests_.size() >= count; });
}

void StandinServer::Handle(const httplib::Request& request, httplib::Response& response) {
    RecordedRequest record{request.method, request.path, {}, request.body};
    for (const auto& [name, value] : request.headers) record.headers.emplace_back(name, value);

    std::optional<Route> route;
    {
        std::unique_lock<std::mutex> lock(mutex_);
        // Recorded before any delay, so WaitForRequests can return while the reply is still held
        // back.
        requests_.push_back(std::move(record));
        changed_.notify_all();
        auto found = routes_.find(request.path);
        // Copied, so the answer can be written without the lock even if the test replaces the
        // route meanwhile.
        if (found != routes_.end()) route = found->second;
        if (route && route->delaySeconds > 0) {
            unsigned releases = releases_;
            // Waiting gives up the mutex, so other requests and the test can go on. A release or a
            // stop only ends the delay early; the reply is still made.
            changed_.wait_for(lock, std::chrono::duration<double>(route->delaySeconds),
                              [&] { return stopping_ || releases_ != releases; });
        }
    }
    if (route) {
        Answer(*route, request, response);
    } else if (request.method != "GET" || !ServeFile(request.path, response)) {
        response.status = 404;
        response.set_content("not found", "text/plain");
    }
}

bool StandinServer::ServeFile(const std::string& path, httplib::Response& response) const {
    std::vector<std::pair<std::string, std::string>> folders;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Copied so that no lock is held while files are read.
        folders = folders_;
    }
    for (const auto& [prefix, folder] : folders) {
        if (path.compare(0, prefix.size(), prefix) != 0) continue;
        // With the prefix "/files/", the path "/files/a/b.png" becomes "a/b.png". A name that is
        // refused or not found moves on to the next folder.
        std::string name = path.substr(prefix.size());
        if (!IsPlainRelativePath(name)) continue;
        std::filesystem::path file = std::filesystem::path(folder) / name;
        std::error_code error;
        // With the error_code argument a file system error counts as no match instead of throwing.
        if (!std::filesystem::is_regular_file(file, error)) continue;
        std::ifstream in(file, std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (!in.good() && !in.eof()) continue;
        response.status = 200;
        response.set_content(bytes, "application/octet-stream");
        return true;
    }
    return false;
}

void StandinServer::Answer(const Route& route, const httplib::Request& request, httplib::Response& response) {
    if (route.closeWithoutReply) {
        // The server still tries to write its reply afterwards; that write fails and it closes.
        ::shutdown(SSL_get_fd(request.ssl), SHUT_RDWR);
        return;
    }
    response.status = route.status;
    for (const auto& [name, value] : route.headers) response.set_header(name, value);
    if (!route.cutAfterBytes) {
        response.set_content(route.body, route.contentType);
        return;
    }
    // A cut beyond the end is limited to the body's size, so the whole body is sent.
    size_t cut = std::min(*route.cutAfterBytes, route.body.size());
    // Announces the full size but supplies only the first part. With a body of 100 bytes and a cut
    // at 40, the client is told 100, gets 40, and the next call at offset 40 ends the reply. The
    // body is captured by value because the provider runs after the handler's route is gone.
    response.set_content_provider(
        route.body.size(), route.contentType,
        [body = route.body, cut](size_t offset, size_t length, httplib::DataSink& sink) {
            if (offset >= cut) return false;  // ends the reply here, short of its announced length
            return sink.write(body.data() + offset, std::min(length, cut - offset));
        });
}

}  // namespace standin
