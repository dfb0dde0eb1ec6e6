#include "engine/net/HttpClient.h"

#include <mutex>
#include <utility>

#include "engine/core/MainThreadQueue.h"
#include "engine/net/CurlHttpClient.h"

namespace engine {
namespace {

struct CurrentSlot {
    // The main-thread queue is touched first so that its statics outlive this
    // one: the default client's worker may still enqueue while it shuts down.
    CurrentSlot() { MainThreadQueue::PendingCount(); }

    std::mutex mutex;
    std::shared_ptr<HttpClient> client;
};

CurrentSlot& Slot() {
    static CurrentSlot slot;
    return slot;
}

}  // namespace

void HttpClient::PostJson(std::string url, std::string json, HttpHeaders headers, double timeoutSeconds,
                          ResponseCallback done) {
    headers.push_back({"Content-Type", kJsonContentType});
    Send({HttpMethod::Post, std::move(url), std::move(headers), std::move(json), timeoutSeconds}, std::move(done));
}

void HttpClient::PostEmptyForm(std::string url, HttpHeaders headers, double timeoutSeconds, ResponseCallback done) {
    headers.push_back({"Content-Type", kFormContentType});
    Send({HttpMethod::Post, std::move(url), std::move(headers), {}, timeoutSeconds}, std::move(done));
}

void HttpClient::GetBytes(std::string url, double timeoutSeconds, ResponseCallback done) {
    Send({HttpMethod::Get, std::move(url), {}, {}, timeoutSeconds}, std::move(done));
}

std::shared_ptr<HttpClient> HttpClient::Current() {
    CurrentSlot& slot = Slot();
    std::lock_guard<std::mutex> lock(slot.mutex);
    if (!slot.client) slot.client = std::make_shared<CurlHttpClient>();
    return slot.client;
}

void HttpClient::SetCurrent(std::shared_ptr<HttpClient> client) {
    CurrentSlot& slot = Slot();
    std::shared_ptr<HttpClient> previous;
    {
        std::lock_guard<std::mutex> lock(slot.mutex);
        previous = std::exchange(slot.client, std::move(client));
    }
    // The previous client may join its worker; not under the lock.
}

}  // namespace engine
