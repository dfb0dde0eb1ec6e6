#pragma once
#include <curl/curl.h>

#include <chrono>
#include <functional>
#include <string>

#include "engine/net/AtomicFileWriter.h"
#include "engine/net/HttpClient.h"

namespace engine {

// One libcurl transfer of CurlHttpClient: its easy handle, where the body
// goes (memory, or a file through AtomicFileWriter) and the callback it owes.
// Used on the client's worker thread only.
class CurlTransfer {
public:
    CurlTransfer(HttpRequest request, HttpClient::ResponseCallback done);
    CurlTransfer(HttpDownload download, HttpClient::DownloadCallback done);
    CurlTransfer(const CurlTransfer&) = delete;
    CurlTransfer& operator=(const CurlTransfer&) = delete;
    ~CurlTransfer();

    using Clock = std::chrono::steady_clock;

    // When the time-out, counted from the transfer's making (the request),
    // runs out; Clock::time_point::max() without a time-out.
    Clock::time_point Deadline() const { return deadline_; }

    // Makes and sets up the easy handle (and the download's temporary file),
    // with what is left of the time-out at `now`; returns an error text when
    // the transfer cannot start.
    std::string Prepare(const std::string& caFile, Clock::time_point now);
    CURL* Handle() const { return easy_; }

    // The callback call owed for a transfer that ended with this code; the
    // caller decides on which thread it runs.
    std::function<void()> Complete(CURLcode code);
    // The callback call owed for a transfer that could not start.
    std::function<void()> Fail(std::string error);

private:
    static size_t OnBody(char* data, size_t size, size_t count, void* self);
    std::function<void()> Deliver(HttpResponse response);

    HttpRequest request_;
    Clock::time_point deadline_;
    std::function<void(const HttpResponse&)> done_;
    bool toFile_ = false;
    std::string folder_;
    std::string fileName_;
    AtomicFileWriter file_;
    std::string body_;
    CURL* easy_ = nullptr;
    curl_slist* headers_ = nullptr;
    char errorText_[CURL_ERROR_SIZE] = {};
};

}  // namespace engine
