#pragma once
#include <string>

#include "engine/net/HttpClient.h"

namespace engine {

// Checks shared by every HttpClient, so the fake refuses what the real one refuses.

// Why the request cannot be sent as given (empty when it can): a header name
// or value that could split the header block, or an empty address.
std::string HttpRequestProblem(const HttpRequest& request);

// Why the download cannot be started: a file name that is not one plain path
// segment (empty, ".", "..", or holding a separator or NUL), or an empty address.
std::string HttpDownloadProblem(const HttpDownload& download);

// The error text of a download answered with a status outside 2xx.
std::string HttpStatusError(int status);

}  // namespace engine
