#pragma once
#include <functional>
#include <string>

#include "app/network/RestfulReply.h"
#include "app/utils/JsonValue.h"
#include "app/utils/Singleton.h"
#include "engine/core/Routine.h"

// The handler of a request: gets the reply (its origin, status and value; see
// RestfulReply.h), at most once, on the main thread.
using RestfulHandler = std::function<void(const RestfulReply& reply)>;

// The research server's REST client. Every request is an HTTPS POST to the
// base address + a path, with the headers "Authorization" and
// "Accept-Language"; its reply reaches the handler through the main-thread
// queue under the reply convention (see RestfulReply.h). Nothing is retried
// and nothing is thrown: every failure arrives as a reply.
//
// The client never logs a request's body, its headers or a reply's text, so
// tokens, passwords and learners' codes stay out of the log and out of the
// error reports made from it; a failed request is logged as a warning (an
// error would itself be posted to the server, and fail again).
class Restful : public Singleton<Restful> {
public:
    // Posts `json` as JSON text to the base address + `url`; a null `json` is
    // posted as an empty form. The request runs as a routine of this client;
    // the call returns at once. A null handler drops the reply.
    void RequestAsync(const std::string& url, JsonValue json, RestfulHandler handler);

    // The "Authorization" value ("Bearer " + access token); setting it also stores it.
    const std::string& Authorization() const { return _authorization; }
    void Authorization(const std::string& value);
    // The "Accept-Language" value: "zh-TW", or "en" for another language.
    const std::string& AcceptLanguage() const { return _language; }
    void AcceptLanguage(const std::string& value) { _language = value; }
    // The request time-out in seconds; requests wait whole seconds, at least one.
    float Timeout() const { return _timeoutSecond; }
    void Timeout(float seconds) { _timeoutSecond = seconds; }

    // The REST base address, ending in "/", and the file server base under
    // it. Define::RESTFUL_URL() unless another is set; setting "" returns to it.
    static std::string BaseUrl();
    static void SetBaseUrl(const std::string& baseUrl);
    static std::string FileUrl() { return BaseUrl() + "files/"; }

    // Settings key of the stored authorization.
    static inline const std::string kAuthorizationKey = "authorization";

    void Awake() override;

private:
    engine::Routine IERequest(std::string url, JsonValue json, RestfulHandler handler);

    std::string _authorization;
    std::string _language = "zh-TW";
    float _timeoutSecond = 30;
};
