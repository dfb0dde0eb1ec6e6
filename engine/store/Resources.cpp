/*
 * Finds and reads the app's packed files under one root folder. LoadText and LoadBytes both go
 * through FindFile, which checks the path, asks Root() for the folder and tries the extensions in
 * turn; ReadFile then takes in the whole file. The root is searched for once and kept behind a
 * mutex until SetRoot replaces it. Failures are logged where they occur and come back as an empty
 * optional, so callers need not log them again.
 */
#include "engine/store/Resources.h"

#include <cstdlib>
#include <fstream>
#include <mutex>
#include <system_error>

#include "engine/core/Log.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

std::mutex& RootMutex() {
    static std::mutex mutex;
    return mutex;
}

// The resolved folder, kept once found; empty until then.
fs::path& CachedRoot() {
    static fs::path root;
    return root;
}

// A path that cannot be examined counts as no folder, without throwing.
bool IsFolder(const fs::path& path) {
    std::error_code ec;
    return fs::is_directory(path, ec);
}

fs::path SearchRoot() {
    // A value that names no folder is only warned about, and the search goes on.
    if (const char* env = std::getenv("ZG_ASSETS_DIR"); env && *env) {
        if (IsFolder(env)) return env;
        Log::Warning(std::string("Resources: ZG_ASSETS_DIR is not a folder: ") + env);
    }
    std::error_code ec;
    fs::path exeFolder = fs::read_symlink("/proc/self/exe", ec).parent_path();
    if (!ec) {
        // For an executable in /opt/app/bin the first candidate normalises to
        // /opt/app/share/zhuyin-garden/assets.
        for (const fs::path& candidate : {exeFolder / ".." / "share" / "zhuyin-garden" / "assets", exeFolder / "assets"})
            if (IsFolder(candidate)) return candidate.lexically_normal();
    }
    // This is a macro set at build time, not the environment variable of the same name. It is
    // returned even when the folder is missing, so Root() then keeps it.
    fs::path built = ZG_ASSETS_DIR;
    if (!IsFolder(built)) Log::Error("Resources: no assets folder found; tried " + built.string() + " last");
    return built;
}

// Resource paths come from content and code alike; none may leave the assets folder.
bool IsSafe(std::string_view path) {
    const char* problem = nullptr;
    if (path.empty()) problem = "empty";
    else if (path.find('\0') != std::string_view::npos) problem = "contains a NUL byte";
    else if (path.front() == '/') problem = "absolute";
    else {
        // Whole segments are compared: "a/../b" is refused at its second segment, while "a..b"
        // passes. Without a further slash, end becomes the path's size and start goes one past it,
        // which ends the loop.
        for (size_t start = 0; start <= path.size();) {
            size_t end = path.find('/', start);
            if (end == std::string_view::npos) end = path.size();
            if (path.substr(start, end - start) == "..") problem = "has a \"..\" segment";
            start = end + 1;
        }
    }
    if (!problem) return true;
    std::string shown(path);
    for (char& c : shown)
        if (static_cast<unsigned char>(c) < 0x20) c = '?';  // keep control bytes out of the log
    Log::Error("Resources: refused path '" + shown + "' (" + problem + ")");
    return false;
}

std::string JoinExtensions(const std::vector<std::string>& extensions) {
    std::string text;
    for (const auto& extension : extensions) {
        if (!text.empty()) text += ", ";
        text += extension.empty() ? std::string("no extension") : extension;
    }
    return text;
}

std::optional<std::string> ReadFile(const fs::path& file) {
    std::error_code ec;
    auto size = fs::file_size(file, ec);
    std::ifstream in(file, std::ios::binary);
    // On error file_size gives the largest possible value, so the size is used only when ec is
    // clear. An empty file reads zero bytes successfully and gives an empty string, not a failure.
    std::string data(ec ? 0 : size, '\0');
    if (ec || !in || !in.read(data.data(), static_cast<std::streamsize>(data.size()))) {
        Log::Error("Resources: cannot read " + file.string());
        return std::nullopt;
    }
    return data;
}

}  // namespace

fs::path Resources::Root() {
    // Held during the search too, so threads arriving together wait for one result.
    std::lock_guard<std::mutex> lock(RootMutex());
    fs::path& root = CachedRoot();
    if (root.empty()) root = SearchRoot();
    return root;
}

void Resources::SetRoot(fs::path root) {
    std::lock_guard<std::mutex> lock(RootMutex());
    CachedRoot() = std::move(root);
}

const std::vector<std::string>& Resources::TextExtensions() {
    static const std::vector<std::string> extensions{".json", ".txt", ".bytes"};
    return extensions;
}

std::optional<fs::path> Resources::FindFile(std::string_view path, const std::vector<std::string>& extensions) {
    if (!IsSafe(path)) return std::nullopt;
    fs::path root = Root();
    for (const auto& extension : extensions) {
        // The extension is appended, never substituted: "ui.v2" with ".json" becomes "ui.v2.json".
        fs::path candidate = root / (std::string(path) + extension);
        std::error_code ec;
        if (fs::is_regular_file(candidate, ec)) return candidate;
    }
    Log::Warning("Resources: missing '" + std::string(path) + "' (" + JoinExtensions(extensions) + ") in " +
                 root.string());
    return std::nullopt;
}

std::optional<std::string> Resources::LoadText(std::string_view path) {
    auto file = FindFile(path, TextExtensions());
    if (!file) return std::nullopt;
    auto text = ReadFile(*file);
    if (text && text->starts_with("\xEF\xBB\xBF")) text->erase(0, 3);
    return text;
}

std::optional<std::vector<std::uint8_t>> Resources::LoadBytes(std::string_view path,
                                                              const std::vector<std::string>& extensions) {
    auto file = FindFile(path, extensions);
    if (!file) return std::nullopt;
    auto data = ReadFile(*file);
    if (!data) return std::nullopt;
    return std::vector<std::uint8_t>(data->begin(), data->end());
}

}  // namespace engine
