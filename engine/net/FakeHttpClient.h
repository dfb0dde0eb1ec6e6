#pragma once
#include <atomic>
#include <cstddef>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/net/HttpClient.h"

namespace engine {

// A scripted HttpClient for tests. It records every request and answers from
// a script, through the main-thread queue like the real client: never inside
// the call. Downloads write the scripted body to their file on success.
class FakeHttpClient : public HttpClient {
public:
    FakeHttpClient() = default;
    // Like the real client, no callback runs after destruction.
    ~FakeHttpClient() override;

    struct Reply {
        int status = 200;
        std::string body;
        bool noReply = false;    // as a failed connection: status 0 and an error
        std::string error = "no reply";
        bool held = false;       // kept back until ReleaseHeld

        static Reply Ok(std::string body) { return {200, std::move(body)}; }
        static Reply Status(int status, std::string body = {}) { return {status, std::move(body)}; }
        static Reply NoReply(std::string error = "no reply") { return {0, {}, true, std::move(error)}; }
        Reply Held() const;
    };

    // Replies for requests whose address path (or whole address) is `path`,
    // one per request in the order given; the last one keeps answering.
    void On(const std::string& path, Reply reply);
    // Replies for requests that match no path, one per request in order.
    void Enqueue(Reply reply);
    // What answers when the script has nothing for a request (at first a 404).
    void SetDefault(Reply reply);

    // Delivers the held replies through the main-thread queue.
    void ReleaseHeld();
    size_t HeldCount() const;

    // Every request so far, in order; a download is recorded as a GET of its address.
    std::vector<HttpRequest> Requests() const;
    // The requests whose address path (or whole address) is `path`.
    std::vector<HttpRequest> RequestsTo(const std::string& path) const;

    void Send(HttpRequest request, ResponseCallback done) override;
    void Download(HttpDownload download, DownloadCallback done) override;

private:
    Reply Answer(const std::string& url);
    void Deliver(std::function<void()> call, bool held);

    mutable std::mutex mutex_;
    std::map<std::string, std::deque<Reply>> byPath_;
    std::deque<Reply> inOrder_;
    Reply default_ = Reply::Status(404);
    std::vector<HttpRequest> records_;
    std::vector<std::function<void()>> held_;
    std::shared_ptr<std::atomic<bool>> alive_ = std::make_shared<std::atomic<bool>>(true);
};

}  // namespace engine
