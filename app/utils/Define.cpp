/*
 * Builds the server addresses and the download folder anew on each call. HOST is the root of the
 * addresses: it takes the environment variable when IsPlainHost accepts it and the build's host
 * otherwise, and the other methods add scheme, port and path.
 */
#include "app/utils/Define.h"

#include <cctype>
#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/store/DataFolder.h"

#ifndef ZG_SERVER_HOST
// The host used when the build defines none.
#define ZG_SERVER_HOST "localhost"
#endif

namespace {

// A host name, an IPv4 address or a bracketed IPv6 address, and nothing that
// could carry a port, a path or credentials into the addresses built from it.
bool IsPlainHost(const std::string& host) {
    // 253 characters is the longest a DNS name can be when written out.
    if (host.empty() || host.size() > 253) return false;
    if (host.front() == '[') {
        // "[::]" is the shortest form let through. "[::1]" passes, while "[::1]:80" fails because
        // it does not end in the bracket.
        if (host.size() < 4 || host.back() != ']') return false;
        for (size_t i = 1; i + 1 < host.size(); ++i) {
            char c = host[i];
            // The cast is needed because the character tests are undefined for negative char
            // values.
            if (!(std::isxdigit(static_cast<unsigned char>(c)) || c == ':' || c == '.')) return false;
        }
        return true;
    }
    for (char c : host)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-')) return false;
    return host.front() != '-' && host.front() != '.';
}

}  // namespace

std::string Define::HOST() {
    // A variable set to an empty text counts as not set and logs nothing.
    if (const char* fromEnvironment = std::getenv("ZG_SERVER_HOST"); fromEnvironment && *fromEnvironment) {
        if (IsPlainHost(fromEnvironment)) return fromEnvironment;
        engine::Log::Error(std::string("ZG_SERVER_HOST is not a plain host name, so it is ignored: ") +
                           fromEnvironment);
    }
    return ZG_SERVER_HOST;
}

std::string Define::RESTFUL_URL_IPV4() { return "https://" + HOST() + ":" + RESTFUL_POST + "/"; }

std::string Define::WEBSOCKET_URL_IPV4() { return "wss://" + HOST() + ":" + WEBSOCKET_PORT + "/train"; }

std::string Define::FILE_URL_IPV4() { return RESTFUL_URL_IPV4() + "files/"; }

std::string Define::VERSION_CLIENT() { return engine::Application::version(); }

std::string Define::DOWNLOAD_PATH() { return engine::DataFolder::Path().string() + "/Downloads/"; }
