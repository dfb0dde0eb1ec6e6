#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// A wss:// address taken apart for connecting. Only TLS addresses are
// accepted; characters that could change the upgrade request (spaces,
// control characters) and user information are refused.
struct WebSocketClientUrl {
    std::string host;     // without the brackets of an IPv6 literal
    std::string port;     // "443" when the address names none
    std::string target;   // path and query, at least "/"
    bool hostIsAddress = false;  // an IP literal: verified as an address, sent without SNI

    // Nothing when the text is not a usable wss:// address; *error then says why.
    static std::optional<WebSocketClientUrl> Parse(std::string_view url, std::string* error = nullptr);

    // The value of the upgrade request's Host header.
    std::string HostHeader() const;
    // The address without its query, for logs (a query may carry a token).
    std::string ForLog() const;
};

}  // namespace engine
