#include "engine/net/CurlHttpClient.h"

#include <curl/curl.h>
#include <signal.h>

#include <algorithm>
#include <atomic>
#include <deque>
#include <mutex>
#include <thread>
#include <unordered_map>

#include "engine/core/AfterFirstFrame.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/net/CurlLibrary.h"
#include "engine/net/CurlTransfer.h"
#include "engine/net/HttpChecks.h"

namespace engine {

class CurlHttpClient::Worker {
public:
    // libcurl is loaded by the worker itself, so a client costs the main thread next to nothing;
    // the worker starts after the first frame. Transfers added before it starts wait for it.
    explicit Worker(Options options) : options_(std::move(options)) {
        options_.maxConcurrent = std::max(1, options_.maxConcurrent);
        AfterFirstFrame::Run([this, alive = alive_] {
            if (!alive->load()) return;
            // libcurl's OpenSSL is readied here, so the state its set-up leaves is the main
            // thread's, which OpenSSL frees at exit (a worker's would be left behind).
            CurlLibrary::ReadyOpenSsl();
            thread_ = std::thread([this] {
                if (Open()) Run();
            });
        });
    }

    ~Worker() {
        alive_->store(false);
        CURLM* multi = nullptr;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            stopping_ = true;
            multi = multi_;
        }
        if (multi) curl_->multi_wakeup(multi);
        if (thread_.joinable()) thread_.join();
        waiting_.clear();
        if (multi_) curl_->multi_cleanup(multi_);
    }

    // Queues the transfer for the worker, or fails it at once when it cannot run.
    void Add(std::unique_ptr<CurlTransfer> transfer, std::string problem) {
        CURLM* multi = nullptr;
        if (problem.empty()) {
            std::lock_guard<std::mutex> lock(mutex_);
            if (opened_ && !multi_) {
                problem = "cannot start a transfer";
            } else {
                waiting_.push_back(std::move(transfer));
                multi = multi_;
            }
        }
        if (!problem.empty()) {
            Deliver(transfer->Fail(std::move(problem)));
            return;
        }
        // Before the worker has opened libcurl it takes what waits as it starts.
        if (multi) curl_->multi_wakeup(multi);
    }

private:
    // Queues the callback call for the main thread; it is dropped once the client is gone.
    void Deliver(std::function<void()> call) {
        if (!call) return;
        MainThreadQueue::Enqueue([alive = alive_, call = std::move(call)] {
            if (alive->load()) call();
        });
    }

    // Loads libcurl and makes the multi handle; without them what waits fails.
    bool Open() {
        const CurlLibrary* curl = CurlLibrary::Get();
        CURLM* multi = curl ? curl->multi_init() : nullptr;
        std::deque<std::unique_ptr<CurlTransfer>> stranded;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            curl_ = curl;
            multi_ = multi;
            opened_ = true;
            if (!multi_) stranded.swap(waiting_);
        }
        for (auto& transfer : stranded) Deliver(transfer->Fail("cannot start a transfer"));
        return multi != nullptr;
    }

    void Run() {
        // A peer that hangs up while TLS writes must not kill the process with SIGPIPE.
        sigset_t pipe;
        sigemptyset(&pipe);
        sigaddset(&pipe, SIGPIPE);
        pthread_sigmask(SIG_BLOCK, &pipe, nullptr);

        int pollMs = kNoDeadlineMs;
        while (StartWaiting(pollMs)) {
            int running = 0;
            curl_->multi_perform(multi_, &running);
            bool finished = false;
            int left = 0;
            while (CURLMsg* message = curl_->multi_info_read(multi_, &left)) {
                if (message->msg != CURLMSG_DONE) continue;
                auto found = active_.find(message->easy_handle);
                if (found == active_.end()) continue;
                curl_->multi_remove_handle(multi_, message->easy_handle);
                Deliver(found->second->Complete(message->data.result));
                active_.erase(found);
                finished = true;
            }
            // A finished transfer frees a place: a waiting one starts at once. libcurl
            // wakes the poll sooner when a running transfer has something due.
            if (!finished) curl_->multi_poll(multi_, nullptr, 0, pollMs, nullptr);
        }
        for (auto& [easy, transfer] : active_) curl_->multi_remove_handle(multi_, easy);
        active_.clear();
    }

    // Moves waiting transfers into the running set up to the limit and fails
    // those whose time-out ran out while they waited; `pollMs` becomes how
    // long the worker may sleep before the next of them runs out (without
    // them, until a new transfer or the end wakes it). False once stopping.
    bool StartWaiting(int& pollMs) {
        std::deque<std::unique_ptr<CurlTransfer>> starting;
        std::deque<std::unique_ptr<CurlTransfer>> expired;
        const CurlTransfer::Clock::time_point now = CurlTransfer::Clock::now();
        pollMs = kNoDeadlineMs;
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
            if (error.empty() && curl_->multi_add_handle(multi_, transfer->Handle()) != CURLM_OK)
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

    // With nothing waiting that can time out, the worker sleeps until a new transfer or the end
    // wakes it (or libcurl has something due); a poll takes no endless wait, so a day stands for it.
    static constexpr int kNoDeadlineMs = 24 * 60 * 60 * 1000;

    Options options_;
    // Set once by the worker as it starts (under the mutex); read by the others after.
    const CurlLibrary* curl_ = nullptr;
    CURLM* multi_ = nullptr;
    bool opened_ = false;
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

