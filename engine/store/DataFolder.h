#pragma once
#include <filesystem>

namespace engine {

// The app's writable data folder: the override when one is set, else
// $ZG_DATA_DIR, else $XDG_DATA_HOME/zhuyin-garden, else
// ~/.local/share/zhuyin-garden. Created on demand.
class DataFolder {
public:
    // The folder, created if missing (a failure is logged and the path still returned).
    static std::filesystem::path Path();
    // Replaces the folder (tests); an empty path goes back to the environment's.
    static void SetOverride(std::filesystem::path folder);
};

}  // namespace engine
