/*
 * Examines a request or download without changing it and returns a text for the first problem
 * found, or an empty string when there is none.
 */
#include "engine/net/HttpChecks.h"

namespace engine {
namespace {

bool HasLineBreakOrNul(const std::string& text) {
    // The length 3 puts the NUL into the set; without it the string would end there.
    return text.find_first_of(std::string("\r\n\0", 3)) != std::string::npos;
}

}  // namespace

std::string HttpRequestProblem(const HttpRequest& request) {
    if (request.url.empty()) return "empty address";
    for (const HttpHeader& header : request.headers) {
        if (header.name.empty() || header.name.find(':') != std::string::npos || HasLineBreakOrNul(header.name) ||
            header.name.find_first_of(" \t") != std::string::npos)
            return "invalid header name \"" + header.name + "\"";
        // The value is not quoted back: it may be a credential.
        if (HasLineBreakOrNul(header.value)) return "invalid value of header \"" + header.name + "\"";
    }
    return {};
}

std::string HttpDownloadProblem(const HttpDownload& download) {
    if (download.url.empty()) return "empty address";
    const std::string& name = download.fileName;
    // Only the exact names "." and ".." are refused, so "a..b" passes while "a/b" fails on its
    // separator.
    if (name.empty() || name == "." || name == ".." ||
        name.find_first_of(std::string("/\\\0", 3)) != std::string::npos)
        return "invalid file name \"" + name + "\"";
    return {};
}

std::string HttpStatusError(int status) { return "HTTP status " + std::to_string(status); }

}  // namespace engine
