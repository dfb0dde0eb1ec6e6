#include "app/network/RestfulReply.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "app/utils/LanguageService.h"

namespace {

// The language's text for the key; empty when it has none.
std::string Localized(const std::string& key) {
    const auto& strings = Language::LanguageService::Instance()->Strings;
    auto it = strings.find(key);
    return it == strings.end() ? std::string() : it->second;
}

JsonValue Failure(int errcode, std::string msg) {
    JsonValue reply = JsonValue::Object();
    reply["errcode"] = errcode;
    reply["msg"] = std::move(msg);
    return reply;
}

int Errcode(const JsonValue& json) { return json.Get("errcode").ToInt(); }

// Whether a body that read as null is empty or JSON's own null, not a text that is no JSON at all.
bool IsEmptyOrNull(std::string_view body) {
    const size_t start = body.find_first_not_of(" \t\r\n");
    if (start == std::string_view::npos) return true;
    const size_t end = body.find_last_not_of(" \t\r\n");
    return body.substr(start, end - start + 1) == "null";
}

// The convention's value of a reply that arrived, and whether it is the server's own.
RestfulReply Arrived(const engine::HttpResponse& response) {
    const bool success = response.Succeeded();
    RestfulReply reply{RestfulOrigin::HttpStatus, response.status, {}};
    if (!success && response.status == 408) {
        reply.json = Failure(408, Localized("timeout"));
        return reply;
    }
    std::string readError;
    reply.json = JsonValue::Parse(response.body, readError);
    if (!readError.empty()) {
        reply.json = success ? Failure(500, readError) : Failure(response.status, Localized("server_timeout"));
        return reply;
    }
    const bool readable = !reply.json.IsNull() || IsEmptyOrNull(response.body);
    if (success ? readable : Errcode(reply.json) > 0) reply.origin = RestfulOrigin::Server;
    return reply;
}

}  // namespace

RestfulReply RestfulReply::From(const engine::HttpResponse& response) {
    if (!response.error.empty() || response.status == 0) return RestfulReply{};
    return Arrived(response);
}

bool RestfulReply::Succeeded() const { return origin == RestfulOrigin::Server && Errcode(json) <= 0; }

int RestfulReply::ServerErrcode() const {
    return origin == RestfulOrigin::Server ? std::max(Errcode(json), 0) : 0;
}

std::string RestfulReply::Message() const {
    if (Succeeded()) return {};
    if (json.Has("msg")) return json.Get("msg").ToString();
    return Localized(origin == RestfulOrigin::NoReply ? "timeout" : "server_timeout");
}
