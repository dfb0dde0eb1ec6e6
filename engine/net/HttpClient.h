#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

enum class HttpMethod { Get, Post };

struct HttpHeader {
    std::string name;
    std::string value;
};
using HttpHeaders = std::vector<HttpHeader>;

struct HttpRequest {
    HttpMethod method = HttpMethod::Get;
    std::string url;
    HttpHeaders headers;  // sent as given, in order
    std::string body;     // POST only
    double timeoutSeconds = 30;  // whole transfer; 0 or less means no limit
};

// The outcome of a request. Either a reply arrived (status > 0, error empty),
// or none did (connection failure, time-out, reply cut short, bad request):
// then status is 0, body empty and error says why.
struct HttpResponse {
    int status = 0;
    std::string body;
    std::string error;

    bool Succeeded() const { return error.empty() && status >= 200 && status < 300; }
};

// A GET saved as folder/fileName. The folder must exist; fileName must be a
// single path segment. The bytes go to a temporary file that is renamed over
// fileName only when the whole body arrived with a 2xx status, so a failed or
// cut download leaves no file and an earlier file of that name untouched.
struct HttpDownload {
    std::string url;
    std::string folder;
    std::string fileName;
    double timeoutSeconds = 30;
};

// Asynchronous HTTP(S). Every callback runs on the main thread through the
// main-thread queue, never inside the call that started the request, and at
// most once; none runs after the client is destroyed.
class HttpClient {
public:
    using ResponseCallback = std::function<void(const HttpResponse&)>;
    // Gets the error text; empty on success.
    using DownloadCallback = std::function<void(const std::string& error)>;

    static constexpr const char* kJsonContentType = "application/json";
    static constexpr const char* kFormContentType = "application/x-www-form-urlencoded";

    virtual ~HttpClient() = default;

    virtual void Send(HttpRequest request, ResponseCallback done) = 0;
    virtual void Download(HttpDownload download, DownloadCallback done) = 0;

    // POST of a JSON text; adds "Content-Type: application/json" to the headers.
    void PostJson(std::string url, std::string json, HttpHeaders headers, double timeoutSeconds,
                  ResponseCallback done);
    // POST of an empty form: no body, "Content-Type: application/x-www-form-urlencoded".
    void PostEmptyForm(std::string url, HttpHeaders headers, double timeoutSeconds, ResponseCallback done);
    // GET into memory; the response body holds the bytes.
    void GetBytes(std::string url, double timeoutSeconds, ResponseCallback done);

    // The process-wide client used by app code. Until one is set, a
    // CurlHttpClient with the system's certificate authorities is made on first use.
    static std::shared_ptr<HttpClient> Current();
    // Replaces the current client (a fake in tests); nullptr returns to the default.
    static void SetCurrent(std::shared_ptr<HttpClient> client);
};

}  // namespace engine
