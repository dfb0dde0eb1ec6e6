/*
 * Fetches the file of an address into the download folder, and holds the helpers that check for,
 * write and remove files. DownloadAndSaveImage starts two routines that share one DownloadJob:
 * DownloadRoutine fetches and then posts FinishDownload to the main thread queue, while
 * DownloadWatchdog limits the time of the whole job. Whichever side reports first sets the
 * finished flag, and the other then leaves the callback alone. SaveToFile and ForgetBrokenDownload
 * hold the same ioLock, so a write and a removal made through them cannot overlap.
 */
#include <filesystem>
#include <system_error>

#include "app/screens/LoadingPanel.h"
#include "app/screens/MessagePanel.h"
#include "app/utils/CacheManager.h"
#include "app/utils/Define.h"
#include "app/utils/DownloadAddress.h"
#include "app/utils/LanguageService.h"
#include "app/utils/Utils.h"
#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/net/AtomicFileWriter.h"
#include "engine/net/HttpClient.h"

namespace fs = std::filesystem;
using engine::Log;

namespace {

constexpr int kDownloadTries = 3;

// Where the address's file goes: the download folder, or its sub-folder,
// plus the checked file name; none, with the reason, when a name is refused.
std::optional<fs::path> DownloadTarget(const std::string& url, const std::string& folderName, std::string& why) {
    std::optional<std::string> fileName = DownloadAddress::FileName(url, &why);
    if (!fileName) return std::nullopt;
    fs::path folder = Define::DOWNLOAD_PATH();
    if (!folderName.empty()) {
        if (!DownloadAddress::IsPlainName(folderName)) {
            why = "the folder name \"" + folderName + "\" is not one plain name";
            return std::nullopt;
        }
        folder /= folderName;
    }
    std::optional<fs::path> target = DownloadAddress::PathIn(folder, *fileName);
    if (!target) why = "the file name \"" + *fileName + "\" leaves the folder " + folder.string();
    return target;
}

}  // namespace

// One DownloadAndSaveImage call: its routines and its caller's report, made once.
struct Utils::DownloadJob {
    std::string url;
    DownloadReport callback;
    engine::RoutineHandle download;
    engine::RoutineHandle watchdog;
    // True once either side has taken over the report; both check it before they call the
    // callback.
    bool finished = false;
};

void Utils::DownloadAndSaveImage(const std::string& url, const std::string& folderName, DownloadReport callback) {
    auto job = std::make_shared<DownloadJob>();
    job->url = url;
    job->callback = std::move(callback);
    job->download = StartRoutine(DownloadRoutine(url, folderName, job));
    job->watchdog = StartRoutine(DownloadWatchdog(job));
}

// The early return covers a watchdog that fires after this call was queued but before it ran: the
// caller has by then heard of the timeout and must not get a second answer.
void Utils::FinishDownload(const std::shared_ptr<DownloadJob>& job, const std::string& error) {
    if (job->finished) return;
    job->finished = true;
    StopRoutine(job->watchdog);
    if (job->callback) job->callback(error);
}

// The parameters are taken by value because the routine outlives the call that started it, and
// references would dangle after the first wait. An empty address, a cached one and a file already
// on disk all skip the fetch and report an empty error, which means success.
engine::Routine Utils::DownloadRoutine(std::string url, std::string folderName, std::shared_ptr<DownloadJob> job) {
    std::string error;
    // Set while the file must be fetched.
    std::optional<fs::path> target;
    if (!url.empty() && !(cacheManager && cacheManager->HasObject(url))) {
        // The error_code overloads keep a file system failure from throwing; a query that fails
        // counts as false.
        std::error_code ignored;
        target = DownloadTarget(url, folderName, error);
        if (!target) {
            Log::Warning("Utils: download refused: " + error);
        } else if (fs::exists(*target, ignored)) {
            target.reset();
        } else if (!fs::is_directory(target->parent_path(), ignored)) {
            error = "the folder " + target->parent_path().string() + " does not exist";
            Log::Error("Utils: cannot save " + url + ": " + error);
            target.reset();
        }
    }
    if (target) {
        std::string address = DownloadAddress::Resolve(url);
        for (int tries = 1; tries <= kDownloadTries; ++tries) {
            // Each try gets its own slot, shared with the client's callback, so a reply that comes
            // after this routine was stopped still writes to live memory. No value means no answer
            // yet; an empty string means success.
            auto outcome = std::make_shared<std::optional<std::string>>();
            engine::HttpClient::Current()->Download({address, target->parent_path().string(),
                                                     target->filename().string(),
                                                     static_cast<double>(Define::DOWNLOAD_TIMEOUT)},
                                                    [outcome](const std::string& failure) { *outcome = failure; });
            // A named awaiter: GCC 12 destroys a temporary one holding a lambda twice.
            engine::Until arrived{[outcome] { return outcome->has_value(); }};
            co_await arrived;
            error = **outcome;
            if (error.empty()) break;
        }
        if (!error.empty())
            Log::Warning("Utils: download of " + address + " failed after " + std::to_string(kDownloadTries) +
                         " tries: " + error);
    }
    // The client renames the file into place before it reports, so the file
    // stands when the caller hears of it.
    engine::Ref<Utils> self(this);
    // The object is looked up again when the queue runs the call, so if Utils is gone by then the
    // job ends without a report.
    engine::MainThreadQueue::Enqueue([self, job, error] {
        if (Utils* utils = self.Get()) utils->FinishDownload(job, error);
    });
}

// One wait covers all tries together, so a job can be stopped here before its third try. The
// caller gets the localized timeout text as the error.
engine::Routine Utils::DownloadWatchdog(std::shared_ptr<DownloadJob> job) {
    co_await engine::Seconds{static_cast<double>(Define::DOWNLOAD_TIMEOUT)};
    if (job->finished) co_return;
    // The request is abandoned; whatever it brings later is ignored.
    StopRoutine(job->download);
    Log::Warning("Utils: download of " + job->url + " stopped after " + std::to_string(Define::DOWNLOAD_TIMEOUT) +
                 " s");
    std::string text = Language::LanguageService::Instance()->GetStringByKey("timeout");
    LoadingPanel::Close();
    MessagePanel::ShowMessage(text);
    // The caller hears of it too, so a chain of downloads can go on.
    job->finished = true;
    if (job->callback) job->callback(text);
}

// Looks directly in the download folder only, so a file saved under a sub-folder name is not
// found. A refused file name or a failed query answers false.
bool Utils::IsExist(const std::string& url) {
    std::optional<std::string> fileName = DownloadAddress::FileName(url);
    std::error_code error;
    return fileName && fs::exists(fs::path(Define::DOWNLOAD_PATH()) / *fileName, error);
}

void Utils::ForgetBrokenDownload(const fs::path& file, const std::string& kind) {
    std::error_code error;
    {
        std::lock_guard guard(ioLock);
        fs::remove(file, error);
    }
    Log::Warning("Utils: the downloaded " + kind + " " + file.string() + " cannot be decoded; " +
                 (error ? "it cannot be removed either: " + error.message()
                        : std::string("it is removed, so the next download fetches it again")));
}

// Without bytes nothing is queued and the callback is not called. A failed write is logged and
// also leaves the callback uncalled, so a caller hears of success only.
void Utils::SaveToFile(std::optional<std::string> bytes, const std::string& path,
                       std::function<void(const std::string& path)> callback) {
    if (!bytes) return;
    engine::Ref<Utils> self(this);
    engine::MainThreadQueue::Enqueue([self, bytes = std::move(*bytes), path, callback = std::move(callback)] {
        Utils* utils = self.Get();
        if (!utils) return;
        std::string error;
        {
            // The lock ends with this block, before the callback runs, so the callback may itself
            // use functions that take ioLock.
            std::lock_guard guard(utils->ioLock);
            fs::path target(path);
            engine::AtomicFileWriter file;
            error = file.Open(target.parent_path().string(), target.filename().string());
            if (error.empty()) {
                file.Write(bytes.data(), bytes.size());
                error = file.Commit();
            }
        }
        if (!error.empty()) {
            Log::Error("Utils: could not write " + path + ": " + error);
            return;
        }
        if (callback) callback(path);
    });
}
