#pragma once
#include <string>

#include "app/utils/JsonValue.h"
#include "engine/net/HttpClient.h"

// Where a request's reply came from.
enum class RestfulOrigin {
    // No reply at all: no connection, a time-out, a reply cut short (status 0).
    NoReply,
    // An HTTP status without the server's own reply: an error status whose
    // body carries no "errcode" above 0 (a proxy's page, an empty 5xx, a 401
    // without one, a 408), or a 2xx whose body is not readable JSON.
    HttpStatus,
    // The server's own reply: a 2xx with an empty or readable JSON body, or an
    // error status with a JSON body whose "errcode" is above 0.
    Server,
};

// What a request's handler receives: the origin, the HTTP status, and the
// reply value of the reply convention:
//
// - success, the text reads (an empty or non-JSON text reads as null): the value
// - success, the text is malformed JSON: {"errcode": 500, "msg": the reader's message}
// - no success, status 408: {"errcode": 408, "msg": the text "timeout"}; the body is not read
// - no success, the text reads: the value (the server's own error object, or null)
// - no success, malformed JSON: {"errcode": the status, or 408 for none, "msg": the text "server_timeout"}
//
// A success is a 2xx status with a complete reply. The texts are the
// localized ones, empty when the language has none.
//
// Only the server's own reply carries the server's meaning: Succeeded() when
// the server took the request, ServerErrcode() > 0 when it refused it (a
// sign-out, a refusal). Any other origin is "try again later": a handler
// changes no stored data then, and shows Message().
struct RestfulReply {
    RestfulOrigin origin = RestfulOrigin::NoReply;
    int status = 0;  // the HTTP status; 0 without a reply
    JsonValue json;

    static RestfulReply From(const engine::HttpResponse& response);

    // The server's own reply without an "errcode" above 0.
    bool Succeeded() const;
    // The server's own "errcode" when it is above 0; 0 otherwise, also for a
    // code the client made (408, 500) or any reply not the server's own.
    int ServerErrcode() const;
    // The text to show for a failure: the reply's "msg" when it has one,
    // otherwise the localized "timeout" without a reply and "server_timeout"
    // for an HTTP status; empty for a success.
    std::string Message() const;
};
