#pragma once
#include <string>
#include <string_view>

namespace engine {

// The operating system the app runs on.
class SystemInfo {
public:
    // The kernel's name and release ("Linux", "6.1.0-18-amd64").
    static std::string osName();
    static std::string osVersion();
    // The distribution's own name ("Debian GNU/Linux 12 (bookworm)"), "" when it tells none.
    static std::string distribution();
    // All of it in one text: "Linux 6.1.0-18-amd64 (Debian GNU/Linux 12 (bookworm))".
    static std::string operatingSystem();

    // PRETTY_NAME of an os-release text, unquoted; "" when absent.
    static std::string PrettyNameIn(std::string_view osRelease);
};

}  // namespace engine
