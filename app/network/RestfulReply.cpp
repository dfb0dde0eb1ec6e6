#include "app/network/RestfulReply.h"

#include <string>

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

}  // namespace

JsonValue RestfulReply(const engine::HttpResponse& response) {
    bool success = response.Succeeded();
    if (!success && response.status == 408) return Failure(408, Localized("timeout"));
    std::string readError;
    JsonValue read = JsonValue::Parse(response.body, readError);
    if (readError.empty()) return read;
    if (success) return Failure(500, readError);
    return Failure(response.status != 0 ? response.status : 408, Localized("server_timeout"));
}
