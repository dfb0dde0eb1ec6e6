#pragma once
#include <filesystem>

namespace engine::testing {

// A fresh data folder and settings store for one test, removed afterwards.
class TempStore {
public:
    TempStore();
    ~TempStore();
    TempStore(const TempStore&) = delete;
    TempStore& operator=(const TempStore&) = delete;

    const std::filesystem::path& folder() const { return folder_; }
    std::filesystem::path settingsFile() const { return folder_ / "settings.db"; }
    // Closes and opens the settings store again, as a restart of the app would.
    void ReopenSettings();

private:
    std::filesystem::path folder_;
    bool madeFolder_ = false;  // only a folder of its own is removed
};

}  // namespace engine::testing
