#include "engine/net/CurlHttpClient.h"

#include <curl/curl.h>
#include <signal.h>

#include <algorithm>
#include <atomic>
#include <deque>
#include <mutex>
#include <thread>
#include <unordered_map>

#include "engine/core/MainThreadQueue.h"
#include "engine/net/CurlTransfer.h"
#include "engine/net/HttpChecks.h"

namespace engine {

class CurlHttpClient::Worker {
public:
    explicit Worker(Options options) : options_(std::move(options)) {
        static std::once_flag globalInit;
        std::call_once(globalInit, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
        options_.maxConcurrent = std::max(1, options_.maxConcurrent);
        multi_ = curl_multi_init();
        if (multi_) thread_ = std::thread([this] { Run(); });
    }

    ~Worker() {
        alive_->store(false);
        {
            std::lock_guard<std::mutex> lock(mutex_);
            stopping_ = true;
        }
        if (!multi_) return;
        curl_multi_wakeup(multi_);
        thread_.join();
        waiting_.clear();
        curl_multi_cleanup(multi_);
    }

    // Queues the transfer for the worker, or fails it at once when it cannot run.
    void Add(std::unique_ptr<CurlTransfer> transfer, std::string problem) {
        if (problem.empty() && !multi_) problem = "cannot start a transfer";
        if (!problem.empty()) {
            Deliver(transfer->Fail(std::move(problem)));
            return;
        }
        {
            std::lock_guard<std::mutex> lock(mutex_);
            waiting_.push_back(std::move(transfer));
        }
        curl_multi_wakeup(multi_);
    }

private:
    // Queues the callback call for the main thread; it is dropped once the client is gone.
    void Deliver(std::function<void()> call) {
        if (!call) return;
        MainThreadQueue::Enqueue([alive = alive_, call = std::move(call)] {
            if (alive->load()) call();
        });
    }

    void Run() {
        // A peer that hangs up while TLS writes must not kill the process with SIGPIPE.
        sigset_t pipe;
        sigemptyset(&pipe);
        sigaddset(&pipe, SIGPIPE);
        pthread_sigmask(SIG_BLOCK, &pipe, nullptr);

        int pollMs = kIdlePollMs;
        while (StartWaiting(pollMs)) {
            int running = 0;
            curl_multi_perform(multi_, &running);
            bool finished = false;
            int left = 0;
            while (CURLMsg* message = curl_multi_info_read(multi_, &left)) {
                if (message->msg != CURLMSG_DONE) continue;
                auto found = active_.find(message->easy_handle);
                if (found == active_.end()) continue;
                curl_multi_remove_handle(multi_, message->easy_handle);
                Deliver(found->second->Complete(message->data.result));
                active_.erase(found);
                finished = true;
            }
            // A finished transfer frees a place: a waiting one starts at once.
            if (!finished) curl_multi_poll(multi_, nullptr, 0, pollMs, nullptr);
        }
        for (auto& [easy, transfer] : active_) curl_multi_remove_handle(multi_, easy);
        active_.clear();
    }

    // Moves waiting transfers into the running set up to the limit and fails
    // those whose time-out ran out while they waited; `pollMs` becomes how
    // long the worker may sleep before the next of them runs out. False once
    // stopping.
    bool StartWaiting(int& pollMs) {
        std::deque<std::unique_ptr<CurlTransfer>> starting;
        std::deque<std::unique_ptr<CurlTransfer>> expired;
        const CurlTransfer::Clock::time_point now = CurlTransfer::Clock::now();
        pollMs = kIdlePollMs;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (stopping_) return false;
            const size_t limit = static_cast<size_t>(options_.maxConcurrent);
            while (!waiting_.empty() && active_.size() + starting.size() < limit) {
                starting.push_back(std::move(waiting_.front()));
                waiting_.pop_front();
            }
            for (auto it = waiting_.begin(); it != waiting_.end();) {
                if ((*it)->Deadline() <= now) {
                    expired.push_back(std::move(*it));
                    it = waiting_.erase(it);
                    continue;
                }
                auto until = std::chrono::duration_cast<std::chrono::milliseconds>((*it)->Deadline() - now).count() + 1;
                pollMs = static_cast<int>(std::min<long long>(pollMs, until));
                ++it;
            }
        }
        for (auto& transfer : expired) Deliver(transfer->Fail("timed out before it could start"));
        for (auto& transfer : starting) {
            std::string error = transfer->Prepare(options_.caFile, now);
            if (error.empty() && curl_multi_add_handle(multi_, transfer->Handle()) != CURLM_OK)
                error = "cannot start a transfer";
            if (!error.empty()) {
                Deliver(transfer->Fail(std::move(error)));
                continue;
            }
            CURL* easy = transfer->Handle();
            active_.emplace(easy, std::move(transfer));
        }
        return true;
    }

    static constexpr int kIdlePollMs = 1000;

    Options options_;
    CURLM* multi_ = nullptr;
    std::shared_ptr<std::atomic<bool>> alive_ = std::make_shared<std::atomic<bool>>(true);
    std::mutex mutex_;
    bool stopping_ = false;
    std::deque<std::unique_ptr<CurlTransfer>> waiting_;
    std::unordered_map<CURL*, std::unique_ptr<CurlTransfer>> active_;  // worker thread only
    std::thread thread_;
};

CurlHttpClient::CurlHttpClient() : CurlHttpClient(Options{}) {}

CurlHttpClient::CurlHttpClient(Options options) : worker_(std::make_unique<Worker>(std::move(options))) {}

CurlHttpClient::~CurlHttpClient() = default;

void CurlHttpClient::Send(HttpRequest request, ResponseCallback done) {
    std::string problem = HttpRequestProblem(request);
    worker_->Add(std::make_unique<CurlTransfer>(std::move(request), std::move(done)), std::move(problem));
}

void CurlHttpClient::Download(HttpDownload download, DownloadCallback done) {
    std::string problem = HttpDownloadProblem(download);
    worker_->Add(std::make_unique<CurlTransfer>(std::move(download), std::move(done)), std::move(problem));
}

}  // namespace engine

