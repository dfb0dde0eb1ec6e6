#pragma once
#include <filesystem>
#include <string_view>

namespace engine {

// Opens web addresses in the desktop's browser through its opener
// (xdg-open), started with an argument vector and never through a shell, so
// no character of an address can become a command. Only http and https
// addresses are opened.
class Browser {
public:
    // True once the opener has started; false, with a logged error, for an
    // address that is not http(s) or when the opener cannot start.
    static bool OpenURL(std::string_view url);
    // Whether OpenURL accepts the address: http:// or https://, a host, and no
    // spaces or control characters.
    static bool IsWebAddress(std::string_view url);
    // The opener program (tests); empty goes back to xdg-open on the PATH.
    static void SetOpener(std::filesystem::path program);
};

}  // namespace engine
