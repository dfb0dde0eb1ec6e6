/*
 * Works out the folder for the app's writable files and makes sure it is there. Each Path() call
 * starts afresh: it copies the override under a mutex, falls back to the environment search when
 * that is empty, then creates the folder. Nothing found by the search is cached, so a changed
 * environment variable shows at the next call.
 */
#include "engine/store/DataFolder.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <mutex>
#include <system_error>

#include "engine/core/Log.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

constexpr const char* kAppFolder = "zhuyin-garden";

std::mutex& FolderMutex() {
    static std::mutex mutex;
    return mutex;
}

// Read or replace this only with FolderMutex held, since it hands out the shared object itself.
fs::path& Override() {
    static fs::path folder;
    return folder;
}

fs::path Env(const char* name) {
    const char* value = std::getenv(name);
    return value ? fs::path(value) : fs::path();
}

// The XDG rule: a relative XDG_DATA_HOME (or HOME) is ignored.
fs::path AbsoluteEnv(const char* name) {
    fs::path path = Env(name);
    return path.is_absolute() ? path : fs::path();
}

fs::path HomeFolder() {
    if (fs::path home = AbsoluteEnv("HOME"); !home.empty()) return home;
    passwd entry{};
    passwd* found = nullptr;
    // The entry's strings live in this buffer, so pw_dir has to become a path of its own before
    // returning.
    char buffer[4096];
    if (getpwuid_r(getuid(), &entry, buffer, sizeof buffer, &found) == 0 && found && found->pw_dir)
        return found->pw_dir;
    return {};
}

fs::path DefaultFolder() {
    // Unlike the XDG and HOME values, a relative path is accepted here.
    if (fs::path dir = Env("ZG_DATA_DIR"); !dir.empty()) return dir;
    if (fs::path xdg = AbsoluteEnv("XDG_DATA_HOME"); !xdg.empty()) return xdg / kAppFolder;
    if (fs::path home = HomeFolder(); !home.empty()) return home / ".local" / "share" / kAppFolder;
    std::error_code ec;
    fs::path fallback = fs::temp_directory_path(ec) / kAppFolder;
    Log::Warning("Data folder: no home folder; using " + fallback.string());
    return fallback;
}

}  // namespace

fs::path DataFolder::Path() {
    fs::path folder;
    {
        std::lock_guard<std::mutex> lock(FolderMutex());
        folder = Override();
    }
    if (folder.empty()) folder = DefaultFolder();
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) Log::Error("Data folder: cannot create " + folder.string() + ": " + ec.message());
    return folder;
}

void DataFolder::SetOverride(fs::path folder) {
    std::lock_guard<std::mutex> lock(FolderMutex());
    Override() = std::move(folder);
}

}  // namespace engine
