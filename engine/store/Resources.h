#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The read-only packed files of the app, found by a relative path without
// extension ("Sounds/click", "Localization/Chinese/ui") under the assets
// folder. A missing resource gives nothing and logs a warning; an absolute
// path or one with a ".." segment is refused with a logged error.
class Resources {
public:
    // The assets folder: the one set by SetRoot, else $ZG_ASSETS_DIR, else
    // ../share/zhuyin-garden/assets or ./assets beside the executable, else
    // the source tree's assets folder.
    static std::filesystem::path Root();
    // Replaces the assets folder (tests); an empty path goes back to the search above.
    static void SetRoot(std::filesystem::path root);

    // The first regular file among `path` + each extension, tried in order.
    // Extensions carry their dot (".wav"); "" tries the path as given.
    static std::optional<std::filesystem::path> FindFile(std::string_view path,
                                                         const std::vector<std::string>& extensions);
    // A text resource (.json, .txt or .bytes), without a leading UTF-8 byte-order mark.
    static std::optional<std::string> LoadText(std::string_view path);
    // The raw bytes of the first file found among the extensions.
    static std::optional<std::vector<std::uint8_t>> LoadBytes(
        std::string_view path, const std::vector<std::string>& extensions = TextExtensions());

    // The extensions of text resources, in the order they are tried.
    static const std::vector<std::string>& TextExtensions();
};

}  // namespace engine
