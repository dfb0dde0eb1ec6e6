#pragma once
#include <deque>
#include <functional>
#include <memory>
#include <string>

#include "app/utils/JsonValue.h"

// Steps that run strictly one after another: each step is handed the action
// that takes the next step off the queue, and runs it once its own work (a
// download, say) has finished. The chain lives as long as a step holds it. A
// step that passes on at once does not nest the next one inside itself, so a
// long run of skipped steps cannot exhaust the stack.
class DownloadChain : public std::enable_shared_from_this<DownloadChain> {
public:
    using Next = std::function<void()>;
    using Step = std::function<void(Next next)>;

    static std::shared_ptr<DownloadChain> Make() { return std::make_shared<DownloadChain>(); }

    void Add(Step step) { steps_.push_back(std::move(step)); }
    // Takes the next step off the queue and runs it; nothing when none is left.
    void RunNext();

private:
    std::deque<Step> steps_;
    bool running_ = false;
    bool pending_ = false;
};

// One list of files that a chain downloads: its elements, the downloads that
// arrived, and whether none has failed yet.
struct DownloadList {
    JsonValue items = JsonValue::Array();
    int count = 0;
    bool success = true;

    bool Complete() const { return count == items.Count(); }
};

// Adds a step that downloads the address into the download folder (its
// sub-folder `folder` when not empty), unless the list has failed already;
// a file that arrives is counted and `arrived` runs. `reported` runs after
// each report, whatever it said.
void QueueDownload(DownloadChain& chain, std::shared_ptr<DownloadList> list, std::string url, std::string folder,
                   std::function<void()> arrived, std::function<void()> reported = {});
