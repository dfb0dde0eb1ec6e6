/*
 * Checks that an address is an http or https one, then starts the opener program with it as a
 * single argument and returns without waiting for it to end. The opener path is shared under a
 * mutex; OpenURL copies it and spawns outside the lock. Each started opener gets a detached thread
 * that collects its exit status.
 */
#include "engine/platform/Browser.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>

#include "engine/core/Log.h"

extern char** environ;

namespace engine {

namespace {

constexpr size_t kMaxAddress = 8192;

std::mutex openerMutex;
std::filesystem::path opener;

// prefix must be lower case, as only text is folded. The cast is needed because std::tolower is
// undefined for negative char values.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), text.begin(), [](char p, char t) {
               return p == std::tolower(static_cast<unsigned char>(t));
           });
}

}  // namespace

bool Browser::IsWebAddress(std::string_view url) {
    if (url.size() > kMaxAddress) return false;
    // This covers NUL too, which would cut the address short when it is passed on as a C string.
    if (std::any_of(url.begin(), url.end(), [](char c) { return static_cast<unsigned char>(c) <= 0x20 || c == 0x7F; }))
        return false;
    std::string_view rest;
    if (StartsWithNoCase(url, "https://")) rest = url.substr(8);
    else if (StartsWithNoCase(url, "http://")) rest = url.substr(7);
    else return false;
    size_t hostEnd = rest.find_first_of("/?#");
    return hostEnd != 0 && !rest.empty();
}

void Browser::SetOpener(std::filesystem::path program) {
    std::lock_guard<std::mutex> lock(openerMutex);
    opener = std::move(program);
}

bool Browser::OpenURL(std::string_view url) {
    if (!IsWebAddress(url)) {
        Log::Error("Browser: refused to open an address that is not a plain http(s) address");
        return false;
    }
    std::string program;
    {
        std::lock_guard<std::mutex> lock(openerMutex);
        program = opener.empty() ? "xdg-open" : opener.string();
    }
    std::string address(url);
    char* argv[] = {program.data(), address.data(), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    pid_t pid = 0;
    int error = posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    // posix_spawnp returns the error number itself, so errno is not consulted.
    if (error != 0) {
        Log::Error("Browser: cannot start " + program + ": " + std::strerror(error));
        return false;
    }
    // The opener may outlive this call (some wait for the browser); a waiter reaps it whenever it ends.
    std::thread([pid] {
        int status = 0;
        // A signal can interrupt the wait; without the retry the ended child would stay a zombie.
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    Log::Info("Browser: opening a web address with " + program);
    return true;
}

}  // namespace engine
