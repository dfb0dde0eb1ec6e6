/*
 * Describes the running system from two sources, the kernel's uname data and the os-release text,
 * both read afresh on each call. A source that fails gives empty text rather than an error, and
 * operatingSystem() leaves out an empty version or distribution.
 */
#include "engine/platform/SystemInfo.h"

#include <sys/utsname.h>

#include <fstream>
#include <sstream>

namespace engine {

namespace {

utsname Kernel() {
    utsname u{};
    // A failed call gives empty strings, so osName() falls back to "Linux" and osVersion() returns
    // "".
    if (uname(&u) != 0) return utsname{};
    return u;
}

std::string ReadText(const char* path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

std::string SystemInfo::osName() {
    std::string name = Kernel().sysname;
    return name.empty() ? "Linux" : name;
}

std::string SystemInfo::osVersion() { return Kernel().release; }

std::string SystemInfo::distribution() {
    std::string name = PrettyNameIn(ReadText("/etc/os-release"));
    return name.empty() ? PrettyNameIn(ReadText("/usr/lib/os-release")) : name;
}

std::string SystemInfo::operatingSystem() {
    std::string text = osName();
    if (std::string version = osVersion(); !version.empty()) text += " " + version;
    if (std::string distro = distribution(); !distro.empty()) text += " (" + distro + ")";
    return text;
}

std::string SystemInfo::PrettyNameIn(std::string_view osRelease) {
    constexpr std::string_view kKey = "PRETTY_NAME=";
    for (size_t start = 0; start < osRelease.size();) {
        size_t end = osRelease.find('\n', start);
        if (end == std::string_view::npos) end = osRelease.size();
        std::string_view line = osRelease.substr(start, end - start);
        // Advanced before the prefix test, so a skipped line is not scanned again; past the last
        // line, start exceeds the size and the loop ends.
        start = end + 1;
        if (!line.starts_with(kKey)) continue;
        std::string_view value = line.substr(kKey.size());
        // The length check keeps a lone quote from counting as both ends.
        if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
            value = value.substr(1, value.size() - 2);
        // Shell-style escapes of the quoted form: \" \\ \$ \`.
        std::string out;
        for (size_t i = 0; i < value.size(); ++i) {
            // A backslash in last place has nothing to escape and is kept.
            if (value[i] == '\\' && i + 1 < value.size()) ++i;
            out += value[i];
        }
        return out;
    }
    return "";
}

}  // namespace engine
