#pragma once
#include "app/utils/JsonValue.h"
#include "engine/net/HttpClient.h"

// The reply convention: what a request's handler receives for its outcome.
// A success is a 2xx status with a complete reply; anything else (an error
// status, or no reply at all: status 0) is not.
//
// - success, the text reads (an empty or non-JSON text reads as null): the value
// - success, the text is malformed JSON: {"errcode": 500, "msg": the reader's message}
// - no success, status 408: {"errcode": 408, "msg": the text "timeout"}; the body is not read
// - no success, the text reads: the value (the server's own error object, or null)
// - no success, malformed JSON: {"errcode": the status, or 408 for none, "msg": the text "server_timeout"}
//
// The texts are the localized ones, empty when the language has none.
JsonValue RestfulReply(const engine::HttpResponse& response);
