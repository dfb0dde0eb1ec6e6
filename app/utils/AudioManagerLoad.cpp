/*
 * Fetches one downloaded sound and leaves its clip in the LoadResult that Preload passed in.
 * IELoadSound chooses a first address, repeats RequestClip on it, and falls back to the file
 * server when that address lay elsewhere. RequestClip either reads a saved file directly or waits
 * for an HTTP reply. Failure is reported only by the clip staying empty, which drives both the
 * retries and Preload's result.
 */
#include <filesystem>
#include <string_view>

#include "app/utils/AudioManager.h"
#include "app/utils/DownloadAddress.h"
#include "app/utils/Utils.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "engine/net/HttpClient.h"

namespace {

// Tries at the first address only; the file server fallback comes on top, so an unreadable saved
// copy can cost three reads and one request.
constexpr int kTries = 3;
constexpr std::string_view kLocalScheme = "file:///";

bool IsWebAddress(const std::string& name) {
    return name.find("https://") != std::string::npos || name.find("http://") != std::string::npos;
}

// The saved copy in the sound folder, else the file server, else the address itself. A
// registered name of one path segment is looked for as the download saved it (percent-decoded).
std::string FirstAddress(const std::string& fileName) {
    std::error_code ec;
    // A name with a slash or backslash skips the local lookup: "a/b.mp3" goes straight to the file
    // server's address followed by "a/b.mp3".
    std::optional<std::string> saved =
        fileName.find_first_of("/\\") == std::string::npos ? DownloadAddress::FileName(fileName) : std::nullopt;
    std::optional<std::filesystem::path> local = saved ? DownloadAddress::PathIn(Define::SOUND_PATH(), *saved)
                                                       : std::nullopt;
    // The error_code overload turns a failed file check into false, where the other one would
    // throw.
    if (local && std::filesystem::is_regular_file(*local, ec)) return std::string(kLocalScheme) + local->string();
    if (!IsWebAddress(fileName)) return Define::FILE_URL() + fileName;
    return fileName;
}

// The file name without folder and extension, used to name the clip: "word/cat.mp3" gives "cat".
std::string Stem(const std::string& fileName) {
    return std::filesystem::path(fileName).stem().string();
}

}  // namespace

engine::Routine AudioManager::IELoadSound(std::string fileName, std::shared_ptr<LoadResult> result) {
    if (fileName.empty()) co_return;
    std::string address = FirstAddress(fileName);
    for (int attempt = 0; attempt < kTries && !result->clip; ++attempt) co_await RequestClip(address, fileName, result);
    // Skipped when the address already contains the file server's, since the loop above has then
    // used up its tries there.
    if (!result->clip && address.find(Define::FILE_URL()) == std::string::npos)
        co_await RequestClip(Define::FILE_URL() + fileName, fileName, result);
    if (!result->clip) engine::Log::Warning("AudioManager: the sound " + fileName + " could not be loaded");
}

engine::Routine AudioManager::RequestClip(std::string address, std::string fileName,
                                          std::shared_ptr<LoadResult> result) {
    if (address.starts_with(kLocalScheme)) {
        std::filesystem::path file = address.substr(kLocalScheme.size());
        result->clip = engine::AudioClip::LoadFile(file);
        std::error_code ec;
        // Only a file that exists but gave no clip is handed on as broken; one that has vanished
        // since the lookup is just a failed try.
        if (Utils* utils = Utils::Instance(); !result->clip && utils && std::filesystem::exists(file, ec))
            utils->ForgetBrokenDownload(file, "sound");
        co_return;
    }
    struct Reply {
        bool done = false;
        engine::HttpResponse response;
    };
    // Shared with the handler because CancelPreloads can stop this routine during the wait; a
    // reply arriving later then writes into an object the handler itself keeps alive.
    auto reply = std::make_shared<Reply>();
    auto arrive = [reply](const engine::HttpResponse& r) {
        reply->response = r;
        reply->done = true;
    };
    engine::HttpClient::Current()->GetBytes(DownloadAddress::Encoded(address), Define::DOWNLOAD_TIMEOUT, arrive);
    // A named awaiter: GCC 12 destroys a temporary one with a non-trivial predicate twice.
    engine::Until arrived{[reply] { return reply->done; }};
    co_await arrived;
    if (!reply->response.Succeeded()) {
        engine::Log::Warning("AudioManager: " + address + " failed: " +
                             (reply->response.error.empty() ? "status " + std::to_string(reply->response.status)
                                                            : reply->response.error));
        co_return;
    }
    const std::string& body = reply->response.body;
    result->clip = engine::AudioClip::FromBytes(std::vector<std::uint8_t>(body.begin(), body.end()), Stem(fileName));
}
