/*
 * Carries one request from its options to its callback. The constructors reduce a request and a
 * download to the same fields and fix the deadline; Prepare turns them into a configured easy
 * handle, OnBody collects the reply while libcurl runs it, and Complete or Fail builds the
 * response and returns the callback as a closure. libcurl holds pointers into this object, so it
 * must stay at its address until the transfer has ended.
 */
#include "engine/net/CurlTransfer.h"

#include <algorithm>

#include "engine/net/CurlLibrary.h"
#include "engine/net/HttpChecks.h"

namespace engine {
namespace {

CurlTransfer::Clock::time_point DeadlineFromNow(double timeoutSeconds) {
    // Written as a negated test so that NaN, like zero and negative values, means no deadline.
    if (!(timeoutSeconds > 0)) return CurlTransfer::Clock::time_point::max();
    return CurlTransfer::Clock::now() +
           std::chrono::duration_cast<CurlTransfer::Clock::duration>(std::chrono::duration<double>(timeoutSeconds));
}

}  // namespace

CurlTransfer::CurlTransfer(HttpRequest request, HttpClient::ResponseCallback done)
    : request_(std::move(request)), deadline_(DeadlineFromNow(request_.timeoutSeconds)), done_(std::move(done)) {}

CurlTransfer::CurlTransfer(HttpDownload download, HttpClient::DownloadCallback done)
    : request_{HttpMethod::Get, std::move(download.url), {}, {}, download.timeoutSeconds},
      deadline_(DeadlineFromNow(download.timeoutSeconds)),
      toFile_(true),
      folder_(std::move(download.folder)),
      fileName_(std::move(download.fileName)) {
    // Wrapping an empty callback would give a non-empty done_ that throws when called, so done_ is
    // left empty for Deliver to see.
    if (done) done_ = [done = std::move(done)](const HttpResponse& response) { done(response.error); };
}

CurlTransfer::~CurlTransfer() {
    // Only a prepared transfer holds libcurl's things, and it was prepared with the library loaded.
    if (!easy_ && !headers_) return;
    const CurlLibrary* curl = CurlLibrary::Get();
    if (easy_) curl->easy_cleanup(easy_);
    curl->slist_free_all(headers_);
}

std::string CurlTransfer::Prepare(const std::string& caFile, Clock::time_point now) {
    const CurlLibrary* curl = CurlLibrary::Get();
    easy_ = curl ? curl->easy_init() : nullptr;
    if (!easy_) return "cannot start a transfer";
    if (toFile_) {
        std::string error = file_.Open(folder_, fileName_);
        if (!error.empty()) return error;
    }

    for (const HttpHeader& header : request_.headers) {
        // "Name;" is libcurl's way to send an empty value ("Name:" would drop the header).
        std::string line = header.value.empty() ? header.name + ";" : header.name + ": " + header.value;
        // A failed append returns null and leaves the old list intact, so headers_ is replaced
        // after the check and the destructor can still free it.
        curl_slist* more = curl->slist_append(headers_, line.c_str());
        if (!more) return "out of memory for headers";
        headers_ = more;
    }

    curl->easy_setopt(easy_, CURLOPT_URL, request_.url.c_str());
    curl->easy_setopt(easy_, CURLOPT_PROTOCOLS_STR, "http,https");
    // A redirect is handed back as it is: the Authorization header must not follow it elsewhere.
    curl->easy_setopt(easy_, CURLOPT_FOLLOWLOCATION, 0L);
    curl->easy_setopt(easy_, CURLOPT_SSL_VERIFYPEER, 1L);
    curl->easy_setopt(easy_, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!caFile.empty()) curl->easy_setopt(easy_, CURLOPT_CAINFO, caFile.c_str());
    // Keeps libcurl from using signals for its time-outs, which do not mix with a multi-threaded
    // program.
    curl->easy_setopt(easy_, CURLOPT_NOSIGNAL, 1L);
    if (deadline_ != Clock::time_point::max()) {
        // A time-out of 10 s that spent 4 s waiting for a place leaves 6000 ms. Zero would switch
        // libcurl's total limit off, so a deadline already passed, or less than a millisecond
        // away, becomes 1 ms.
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline_ - now).count();
        long ms = std::max(1L, static_cast<long>(left));
        curl->easy_setopt(easy_, CURLOPT_TIMEOUT_MS, ms);
        curl->easy_setopt(easy_, CURLOPT_CONNECTTIMEOUT_MS, ms);
    }
    curl->easy_setopt(easy_, CURLOPT_ERRORBUFFER, errorText_);
    curl->easy_setopt(easy_, CURLOPT_WRITEFUNCTION, &CurlTransfer::OnBody);
    curl->easy_setopt(easy_, CURLOPT_WRITEDATA, this);
    if (request_.method == HttpMethod::Post) {
        curl->easy_setopt(easy_, CURLOPT_POST, 1L);
        // libcurl sends a request again, on its own, when a reused connection
        // closes before a reply, and the server may have acted on the first
        // one. A POST on a connection of its own is never sent twice.
        curl->easy_setopt(easy_, CURLOPT_FRESH_CONNECT, 1L);
        curl->easy_setopt(easy_, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request_.body.size()));
        // libcurl does not copy this buffer, so request_.body must stay unchanged until the
        // transfer ends. The size set above lets the body contain zero bytes.
        curl->easy_setopt(easy_, CURLOPT_POSTFIELDS, request_.body.data());
        // No "Expect: 100-continue" round trip before larger bodies.
        curl_slist* more = curl->slist_append(headers_, "Expect:");
        if (!more) return "out of memory for headers";
        headers_ = more;
    } else {
        curl->easy_setopt(easy_, CURLOPT_HTTPGET, 1L);
    }
    // Handed over after the last append, because the first append to an empty list changes the
    // head pointer.
    curl->easy_setopt(easy_, CURLOPT_HTTPHEADER, headers_);
    return {};
}

size_t CurlTransfer::OnBody(char* data, size_t size, size_t count, void* self) {
    auto* transfer = static_cast<CurlTransfer*>(self);
    size_t bytes = size * count;
    // Returning a count other than `bytes` makes libcurl stop with CURLE_WRITE_ERROR; Complete
    // then reports the writer's own message.
    if (transfer->toFile_) return transfer->file_.Write(data, bytes) ? bytes : 0;
    transfer->body_.append(data, bytes);
    return bytes;
}

std::function<void()> CurlTransfer::Complete(CURLcode code) {
    HttpResponse response;
    if (code == CURLE_OK) {
        long status = 0;
        CurlLibrary::Get()->easy_getinfo(easy_, CURLINFO_RESPONSE_CODE, &status);
        response.status = static_cast<int>(status);
        response.body = std::move(body_);
        if (response.status == 0) response = HttpResponse{0, {}, "no reply"};
    } else if (code == CURLE_WRITE_ERROR && !file_.Error().empty()) {
        response.error = file_.Error();
    } else {
        response.error = errorText_[0] ? errorText_ : CurlLibrary::Get()->easy_strerror(code);
    }
    if (toFile_) {
        // The body of an unsuccessful status went into the temporary file like any other. Turning
        // the status into an error here sends that file to Abandon instead of Commit.
        if (response.error.empty() && !response.Succeeded()) response.error = HttpStatusError(response.status);
        if (response.error.empty())
            response.error = file_.Commit();
        else
            file_.Abandon();
    }
    return Deliver(std::move(response));
}

std::function<void()> CurlTransfer::Fail(std::string error) {
    // Prepare may have opened the temporary file before a later step failed.
    file_.Abandon();
    HttpResponse response;
    response.error = std::move(error);
    return Deliver(std::move(response));
}

std::function<void()> CurlTransfer::Deliver(HttpResponse response) {
    if (!done_) return {};
    // The closure owns both the callback and the response and does not refer to the transfer,
    // which may be destroyed before it runs. Moving done_ out means a transfer gives its callback
    // away once.
    return [done = std::move(done_), response = std::move(response)] { done(response); };
}

}  // namespace engine
