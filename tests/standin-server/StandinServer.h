#pragma once
#include <condition_variable>
#include <cstddef>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace httplib {
struct Request;
struct Response;
class SSLServer;
}  // namespace httplib

namespace standin {

// How the stand-in answers one path.
struct Route {
    int status = 200;
    std::string body;
    std::string contentType = "application/json";
    std::vector<std::pair<std::string, std::string>> headers;  // extra reply headers
    // Waits this long before answering; Stop and ReleaseDelayed end the wait early.
    double delaySeconds = 0;
    // Drops the connection without sending anything.
    bool closeWithoutReply = false;
    // Announces the whole body but sends only this many bytes, then drops the connection.
    std::optional<size_t> cutAfterBytes;

    static Route Json(std::string body, int status = 200);
    static Route Text(int status, std::string body, std::string contentType = "text/html");
    static Route Close();
    Route Delayed(double seconds) const;
    Route CutAfter(size_t bytes) const;
    Route WithHeader(std::string name, std::string value) const;
};

// One request as the stand-in received it.
struct RecordedRequest {
    std::string method;
    std::string path;  // percent-decoded, without the query
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;

    // The first header of that name (any letter case); empty when absent.
    std::string Header(const std::string& name) const;
    bool HasHeader(const std::string& name) const;
};

// A research-server stand-in for tests: HTTPS on a loopback port chosen at
// start, with the fixture certificate (localhost, 127.0.0.1, ::1) signed by
// the fixture authority CaFile(). GET and POST of a path get its route;
// otherwise a GET under a served folder gets that file; anything else a 404.
// Every request is recorded before it is answered.
class StandinServer {
public:
    StandinServer();
    StandinServer(const StandinServer&) = delete;
    StandinServer& operator=(const StandinServer&) = delete;
    ~StandinServer();

    // Sets (or replaces) the route of a path such as "/update".
    void On(const std::string& path, Route route);
    // Serves the files of a folder under a path prefix such as "/files/".
    void ServeFolder(const std::string& pathPrefix, const std::string& folder);

    // Before Start: keeps a connection open for further requests (up to one
    // idle second, which Stop then waits out) instead of closing it after one.
    void KeepConnectionsAlive() { keepAlive_ = true; }
    // Listens on a free port of host (any 127.x.x.x address); false when it cannot.
    bool Start(const std::string& host = "127.0.0.1");
    // Ends delays at once and stops; the port is then closed.
    void Stop();
    // Answers the requests now waiting out a delay.
    void ReleaseDelayed();

    int Port() const { return port_; }
    // "https://" + host + ":" + port + "/".
    std::string BaseUrl() const;

    std::vector<RecordedRequest> Requests() const;
    std::vector<RecordedRequest> RequestsTo(const std::string& path) const;
    // Waits (up to the time given) until at least `count` requests have arrived.
    bool WaitForRequests(size_t count, double timeoutSeconds) const;

    // The fixture files: the authority clients should trust, and the server's certificate and key.
    static std::string CaFile();
    static std::string CertFile();
    static std::string KeyFile();

private:
    void Handle(const httplib::Request& request, httplib::Response& response);
    bool ServeFile(const std::string& path, httplib::Response& response) const;
    void Answer(const Route& route, const httplib::Request& request, httplib::Response& response);

    std::unique_ptr<httplib::SSLServer> server_;
    std::thread thread_;
    std::string host_;
    int port_ = 0;
    bool keepAlive_ = false;

    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    std::map<std::string, Route> routes_;
    std::vector<std::pair<std::string, std::string>> folders_;  // prefix, folder
    std::vector<RecordedRequest> requests_;
    bool stopping_ = false;
    unsigned releases_ = 0;
};

}  // namespace standin
