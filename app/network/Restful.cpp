#include "app/network/Restful.h"

#include <cmath>
#include <memory>
#include <optional>
#include <utility>

#include "app/utils/Define.h"
#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/net/HttpClient.h"
#include "engine/store/SettingsStore.h"

namespace {

std::string& BaseUrlOverride() {
    static std::string baseUrl;
    return baseUrl;
}

// Whole seconds, at least one: the HTTP client takes 0 as "no limit", which
// would leave a request to a silent server waiting for ever.
double WholeSeconds(float seconds) {
    if (!(seconds >= 1)) return 1;
    return std::floor(seconds);
}

// Only the path and the outcome: a body, a header or a reply text may carry a secret.
void LogFailure(const std::string& url, const engine::HttpResponse& response) {
    std::string outcome = response.error.empty() ? "status " + std::to_string(response.status) : response.error;
    engine::Log::Warning("Restful: request \"" + url + "\" failed: " + outcome);
}

}  // namespace

std::string Restful::BaseUrl() {
    const std::string& set = BaseUrlOverride();
    return set.empty() ? Define::RESTFUL_URL() : set;
}

void Restful::SetBaseUrl(const std::string& baseUrl) { BaseUrlOverride() = baseUrl; }

void Restful::Awake() {
    _authorization = engine::SettingsStore::Current()->GetString(kAuthorizationKey, "");
}

void Restful::Authorization(const std::string& value) {
    // Every start sets the stored value again; a write is a synced transaction, so only a change is written.
    if (value == _authorization) return;
    _authorization = value;
    engine::SettingsStore::Current()->SetString(kAuthorizationKey, value);
}

void Restful::RequestAsync(const std::string& url, JsonValue json, RestfulHandler handler) {
    StartRoutine(IERequest(url, std::move(json), std::move(handler)));
}

engine::Routine Restful::IERequest(std::string url, JsonValue json, RestfulHandler handler) {
    auto outcome = std::make_shared<std::optional<engine::HttpResponse>>();
    auto done = [outcome](const engine::HttpResponse& response) { *outcome = response; };
    engine::HttpHeaders headers = {{"Authorization", _authorization}, {"Accept-Language", _language}};
    std::string address = BaseUrl() + url;
    double timeout = WholeSeconds(_timeoutSecond);
    std::shared_ptr<engine::HttpClient> client = engine::HttpClient::Current();
    if (json.IsNull())
        client->PostEmptyForm(std::move(address), std::move(headers), timeout, std::move(done));
    else
        client->PostJson(std::move(address), json.ToJson(), std::move(headers), timeout, std::move(done));

    // A named awaiter: GCC 12 destroys a temporary one holding a lambda twice.
    engine::Until replied{[outcome] { return outcome->has_value(); }};
    co_await replied;

    const engine::HttpResponse& response = **outcome;
    if (!response.Succeeded()) LogFailure(url, response);
    RestfulReply reply = RestfulReply::From(response);
    if (!handler) co_return;
    engine::MainThreadQueue::Enqueue(
        [handler = std::move(handler), reply = std::move(reply)] { handler(reply); });
}
