/*
 * Answers requests from a script without touching the network. Send and Download record the
 * request, pick a reply with Answer and pass a closure to Deliver, which queues it for the main
 * thread or stores it until ReleaseHeld. One mutex guards the script, the records and the held
 * closures; it is not recursive, so callers let go of it before Deliver. The shared alive_ flag
 * outlives the object, so a closure run after destruction does nothing.
 */
#include "engine/net/FakeHttpClient.h"

#include "engine/core/MainThreadQueue.h"
#include "engine/net/AtomicFileWriter.h"
#include "engine/net/HttpChecks.h"

namespace engine {
namespace {

// "https://host:1/a/b?q" → "/a/b"; an address without a scheme keeps its start.
std::string PathOf(const std::string& url) {
    size_t start = 0;
    size_t scheme = url.find("://");
    if (scheme != std::string::npos) {
        start = url.find('/', scheme + 3);
        if (start == std::string::npos) return "/";
    }
    size_t end = url.find_first_of("?#", start);
    return url.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

// A key with a query can match just the whole address, because PathOf cuts the query off.
bool Matches(const std::string& key, const std::string& url) { return key == url || key == PathOf(url); }

HttpResponse ResponseOf(const FakeHttpClient::Reply& reply) {
    // The text is not left empty, because an empty error stands for no error.
    if (reply.noReply) return {0, {}, reply.error.empty() ? "no reply" : reply.error};
    return {reply.status, reply.body, {}};
}

}  // namespace

FakeHttpClient::~FakeHttpClient() { alive_->store(false); }

FakeHttpClient::Reply FakeHttpClient::Reply::Held() const {
    Reply copy = *this;
    copy.held = true;
    return copy;
}

void FakeHttpClient::On(const std::string& path, Reply reply) {
    std::lock_guard<std::mutex> lock(mutex_);
    byPath_[path].push_back(std::move(reply));
}

void FakeHttpClient::Enqueue(Reply reply) {
    std::lock_guard<std::mutex> lock(mutex_);
    inOrder_.push_back(std::move(reply));
}

void FakeHttpClient::SetDefault(Reply reply) {
    std::lock_guard<std::mutex> lock(mutex_);
    default_ = std::move(reply);
}

void FakeHttpClient::ReleaseHeld() {
    std::vector<std::function<void()>> released;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Swapped out under the lock, so a reply held after this waits for the next release. The
        // calls keep the order in which they were held.
        released.swap(held_);
    }
    for (auto& call : released) MainThreadQueue::Enqueue(std::move(call));
}

size_t FakeHttpClient::HeldCount() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return held_.size();
}

std::vector<HttpRequest> FakeHttpClient::Requests() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return records_;
}

std::vector<HttpRequest> FakeHttpClient::RequestsTo(const std::string& path) const {
    std::lock_guard<std::mutex> lock(mutex_);
    std::vector<HttpRequest> found;
    for (const HttpRequest& request : records_)
        if (Matches(path, request.url)) found.push_back(request);
    return found;
}

// Takes the next scripted reply for the address; the caller holds the lock.
FakeHttpClient::Reply FakeHttpClient::Answer(const std::string& url) {
    // Keys are tried in the map's sorted order, so a path such as "/a" comes before a whole
    // address that begins with "http".
    for (auto& [key, replies] : byPath_) {
        if (!Matches(key, url) || replies.empty()) continue;
        Reply reply = replies.front();
        // With A and B scripted, three requests get A, B and B: the last reply is copied but
        // stays, so a scripted path does not fall through to inOrder_.
        if (replies.size() > 1) replies.pop_front();
        return reply;
    }
    if (!inOrder_.empty()) {
        Reply reply = std::move(inOrder_.front());
        inOrder_.pop_front();
        return reply;
    }
    return default_;
}

void FakeHttpClient::Deliver(std::function<void()> call, bool held) {
    call = [alive = alive_, call = std::move(call)] {
        if (alive->load()) call();
    };
    if (held) {
        std::lock_guard<std::mutex> lock(mutex_);
        held_.push_back(std::move(call));
        return;
    }
    MainThreadQueue::Enqueue(std::move(call));
}

void FakeHttpClient::Send(HttpRequest request, ResponseCallback done) {
    std::string problem = HttpRequestProblem(request);
    Reply reply;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        records_.push_back(request);
        // A refused request is recorded too, but it uses up no scripted reply.
        if (problem.empty()) reply = Answer(request.url);
    }
    HttpResponse response = problem.empty() ? ResponseOf(reply) : HttpResponse{0, {}, problem};
    Deliver(
        [done = std::move(done), response = std::move(response)] {
            if (done) done(response);
        },
        problem.empty() && reply.held);
}

void FakeHttpClient::Download(HttpDownload download, DownloadCallback done) {
    std::string problem = HttpDownloadProblem(download);
    Reply reply;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        records_.push_back({HttpMethod::Get, download.url, {}, {}, download.timeoutSeconds});
        if (problem.empty()) reply = Answer(download.url);
    }
    // The file is written when the reply is delivered, just before the callback.
    auto call = [done = std::move(done), download = std::move(download), problem, response = ResponseOf(reply)] {
        // The problem goes first: for a refused download, `response` comes from a default Reply,
        // whose status is 200.
        std::string error = problem.empty() ? response.error : problem;
        if (error.empty() && !response.Succeeded()) error = HttpStatusError(response.status);
        if (error.empty()) {
            AtomicFileWriter file;
            error = file.Open(download.folder, download.fileName);
            // The result needs no check here: the writer keeps the error and Commit returns it.
            if (error.empty()) file.Write(response.body.data(), response.body.size());
            if (error.empty()) error = file.Commit();
        }
        if (done) done(error);
    };
    // While the reply is held, nothing is written to the folder. A refused download is not held,
    // so its error arrives without ReleaseHeld.
    Deliver(std::move(call), problem.empty() && reply.held);
}

}  // namespace engine
