/*
 * Runs queued steps one at a time in a loop instead of by recursion, and builds the download step
 * that gives up on a list after its first failure.
 */
#include "app/screens/main/DownloadChain.h"

#include "app/utils/Utils.h"

void DownloadChain::RunNext() {
    // A step that calls its Next before returning lands here: the call only sets pending_, and the
    // loop below takes the next step. A call made after the step has returned finds running_ false
    // and starts a loop of its own.
    if (running_) {
        pending_ = true;
        return;
    }
    running_ = true;
    do {
        pending_ = false;
        if (steps_.empty()) break;
        Step step = std::move(steps_.front());
        steps_.pop_front();
        step([self = shared_from_this()] { self->RunNext(); });
    } while (pending_);
    running_ = false;
}

void QueueDownload(DownloadChain& chain, std::shared_ptr<DownloadList> list, std::string url, std::string folder,
                   std::function<void()> arrived, std::function<void()> reported) {
    chain.Add([list = std::move(list), url = std::move(url), folder = std::move(folder), arrived = std::move(arrived),
               reported = std::move(reported)](DownloadChain::Next next) {
        Utils* utils = Utils::Instance();
        // A skipped file runs neither callback; it only passes on.
        if (!list->success || !utils) {
            next();
            return;
        }
        utils->DownloadAndSaveImage(url, folder, [list, arrived, reported, next](const std::string& error) {
            list->success = error.empty();
            if (list->success) {
                ++list->count;
                if (arrived) arrived();
            }
            if (reported) reported();
            next();
        });
    });
}
