#pragma once
#include <memory>
#include <string>

#include "engine/net/HttpClient.h"

namespace engine {

// HttpClient on libcurl: one worker thread runs the transfers, all at once up
// to a limit no screen reaches, with certificate and host verification on and
// redirects never followed. A request's time-out counts from its sending,
// also while it waits for a place.
// Destruction stops the worker; the callbacks of unfinished requests, and of
// replies not yet taken from the main-thread queue, never run.
class CurlHttpClient : public HttpClient {
public:
    struct Options {
        std::string caFile;     // PEM file of trusted authorities; empty: the system's
        int maxConcurrent = 64;  // transfers running at once; later ones wait their turn
    };

    CurlHttpClient();
    explicit CurlHttpClient(Options options);
    ~CurlHttpClient() override;

    void Send(HttpRequest request, ResponseCallback done) override;
    void Download(HttpDownload download, DownloadCallback done) override;

private:
    class Worker;
    std::unique_ptr<Worker> worker_;
};

}  // namespace engine
