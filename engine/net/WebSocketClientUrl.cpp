#include "engine/net/WebSocketClientUrl.h"

#include <boost/asio/ip/address.hpp>

namespace engine {
namespace {

bool IsNameChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.';
}

// Bytes of 0x80 and above pass, so UTF-8 text in a path is kept as it is. The cast matters there:
// a negative char would fail the comparison with 0x20.
bool IsSafeTargetChar(char c) {
    auto u = static_cast<unsigned char>(c);
    return u > 0x20 && u != 0x7f;
}

std::optional<WebSocketClientUrl> Fail(std::string* error, std::string why) {
    if (error) *error = std::move(why);
    return std::nullopt;
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != prefix[i]) return false;
    }
    return true;
}

}  // namespace

std::optional<WebSocketClientUrl> WebSocketClientUrl::Parse(std::string_view url, std::string* error) {
    constexpr std::string_view scheme = "wss://";
    if (!StartsWithNoCase(url, scheme)) return Fail(error, "only wss:// addresses are allowed");
    std::string_view rest = url.substr(scheme.size());

    size_t authorityEnd = rest.find_first_of("/?#");
    std::string_view authority = rest.substr(0, authorityEnd);
    std::string_view target = authorityEnd == std::string_view::npos ? std::string_view{} : rest.substr(authorityEnd);
    // Checked on the authority alone, so an @ in the path or query is still accepted.
    if (authority.find('@') != std::string_view::npos) return Fail(error, "user information is not allowed");

    WebSocketClientUrl result;
    std::optional<std::string_view> portText;
    if (!authority.empty() && authority.front() == '[') {
        size_t close = authority.find(']');
        if (close == std::string_view::npos) return Fail(error, "unclosed IPv6 address");
        result.host = std::string(authority.substr(1, close - 1));
        std::string_view after = authority.substr(close + 1);
        if (!after.empty() && after.front() != ':') return Fail(error, "text after the IPv6 address");
        if (!after.empty()) portText = after.substr(1);
        boost::system::error_code ec;
        auto address = boost::asio::ip::make_address(result.host, ec);
        if (ec || !address.is_v6()) return Fail(error, "invalid IPv6 address");
        result.hostIsAddress = true;
    } else {
        // An IPv6 address without brackets is refused further down: fe80::1 splits into host fe80
        // and port :1, which is not all digits.
        size_t colon = authority.find(':');
        result.host = std::string(authority.substr(0, colon));
        if (colon != std::string_view::npos) portText = authority.substr(colon + 1);
        for (char c : result.host)
            if (!IsNameChar(c)) return Fail(error, "invalid host name");
        boost::system::error_code ec;
        boost::asio::ip::make_address(result.host, ec);
        result.hostIsAddress = !ec;
    }
    if (result.host.empty()) return Fail(error, "missing host");

    if (!portText) {
        result.port = "443";
    } else {
        // At most five digits keep value at 99999 or less, so it cannot overflow before the range
        // check.
        if (portText->empty() || portText->size() > 5) return Fail(error, "invalid port");
        unsigned value = 0;
        for (char c : *portText) {
            if (c < '0' || c > '9') return Fail(error, "invalid port");
            value = value * 10 + static_cast<unsigned>(c - '0');
        }
        if (value == 0 || value > 65535) return Fail(error, "invalid port");
        // Written back from the number, so 0443 becomes 443 and HostHeader recognises it as the
        // default.
        result.port = std::to_string(value);
    }

    if (target.find('#') != std::string_view::npos) return Fail(error, "fragments are not allowed");
    for (char c : target)
        if (!IsSafeTargetChar(c)) return Fail(error, "invalid character in the path");
    result.target = target.empty() || target.front() != '/' ? "/" + std::string(target) : std::string(target);
    return result;
}

std::string WebSocketClientUrl::HostHeader() const {
    bool v6 = host.find(':') != std::string::npos;
    std::string header = v6 ? "[" + host + "]" : host;
    if (port != "443") header += ":" + port;
    return header;
}

std::string WebSocketClientUrl::ForLog() const {
    bool v6 = host.find(':') != std::string::npos;
    std::string path = target.substr(0, target.find('?'));
    return "wss://" + (v6 ? "[" + host + "]" : host) + ":" + port + path;
}

}  // namespace engine
