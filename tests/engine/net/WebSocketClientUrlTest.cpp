/*
 * Feeds address strings to WebSocketClientUrl::Parse and checks both outcomes. Accepted ones must
 * yield the expected parts, from which HostHeader and ForLog build their text; refused ones must
 * yield nothing and leave a message in the error string. Both tests run from tables, and
 * SCOPED_TRACE names the row that failed.
 */
#include <gtest/gtest.h>

#include "engine/net/WebSocketClientUrl.h"

namespace engine {
namespace {

struct Accepted {
    const char* url;
    const char* host;
    const char* port;
    const char* target;
    // True for literal IPv4 and IPv6 addresses. The brackets of [::1] are dropped from host but
    // come back in both built strings.
    bool hostIsAddress;
    // The port is left out when it is 443, the default: "host:0443" becomes port "443" and the
    // header is just "host".
    const char* hostHeader;
    // The port is written even when it is the default, while the query is dropped, so
    // "?token=secret" stays out of the log.
    const char* forLog;
};

TEST(WebSocketClientUrl, TakesApartUsableAddresses) {
    const Accepted cases[] = {
        {"wss://localhost:8010/train", "localhost", "8010", "/train", false, "localhost:8010",
         "wss://localhost:8010/train"},
        {"WSS://example.org", "example.org", "443", "/", false, "example.org", "wss://example.org:443/"},
        {"wss://127.0.0.1:8010/train?token=secret", "127.0.0.1", "8010", "/train?token=secret", true,
         "127.0.0.1:8010", "wss://127.0.0.1:8010/train"},
        {"wss://[::1]:9000/a", "::1", "9000", "/a", true, "[::1]:9000", "wss://[::1]:9000/a"},
        {"wss://host?x=1", "host", "443", "/?x=1", false, "host", "wss://host:443/"},
        {"wss://host:0443/", "host", "443", "/", false, "host", "wss://host:443/"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        std::string error;
        auto url = WebSocketClientUrl::Parse(c.url, &error);
        // ASSERT rather than EXPECT, because the lines below dereference the result.
        ASSERT_TRUE(url) << error;
        EXPECT_EQ(url->host, c.host);
        EXPECT_EQ(url->port, c.port);
        EXPECT_EQ(url->target, c.target);
        EXPECT_EQ(url->hostIsAddress, c.hostIsAddress);
        EXPECT_EQ(url->HostHeader(), c.hostHeader);
        EXPECT_EQ(url->ForLog(), c.forLog);
    }
}

TEST(WebSocketClientUrl, RefusesUnusableOrUnsafeAddresses) {
    // Port 0 and 65536 lie just outside the usable range 1 to 65535. The row with \r\n would add a
    // header line of its own if the target were copied into the HTTP request.
    const char* cases[] = {
        "ws://localhost/train",  // no TLS
        "https://localhost/",
        "wss://",
        "wss://:8010/train",
        "wss://user:pw@host/",
        "wss://host:0/",
        "wss://host:65536/",
        "wss://host:/",
        "wss://host:12a/",
        "wss://ho st/",
        "wss://host/a b",
        "wss://host/a\r\nX-Injected: 1",
        "wss://host/#fragment",
        "wss://[::1/",
        "wss://[nothex]/",
        "wss://[::1]x/",
    };
    for (const char* text : cases) {
        SCOPED_TRACE(text);
        std::string error;
        EXPECT_FALSE(WebSocketClientUrl::Parse(text, &error));
        EXPECT_FALSE(error.empty());
    }
}

}  // namespace
}  // namespace engine
