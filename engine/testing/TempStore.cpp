/*
 * Points the app-wide data folder and settings store at a temporary folder, and clears both
 * settings on destruction. As they are shared by the whole process, two of these alive at once
 * would replace each other's.
 */
#include "engine/testing/TempStore.h"

#include <cstdlib>
#include <string>

#include "engine/core/Log.h"
#include "engine/store/DataFolder.h"
#include "engine/store/SettingsStore.h"

namespace engine::testing {

TempStore::TempStore() {
    std::string pattern = (std::filesystem::temp_directory_path() / "zg-test-XXXXXX").string();
    // mkdtemp writes the final name over the X's, so it needs this writable buffer.
    if (char* made = mkdtemp(pattern.data())) {
        folder_ = made;
        madeFolder_ = true;
    } else {
        // The shared temp folder then holds the files, and is never removed.
        Log::Error("could not make a temporary test folder");
        folder_ = std::filesystem::temp_directory_path();
    }
    DataFolder::SetOverride(folder_ / "data");
    ReopenSettings();
}

TempStore::~TempStore() {
    SettingsStore::SetCurrent(nullptr);
    DataFolder::SetOverride({});
    // With an error code, a failed removal does not throw out of the destructor.
    std::error_code ignored;
    if (madeFolder_) std::filesystem::remove_all(folder_, ignored);
}

void TempStore::ReopenSettings() {
    // Let go first, so that the old store can close before Open runs on the same file.
    SettingsStore::SetCurrent(nullptr);
    SettingsStore::SetCurrent(SettingsStore::Open(settingsFile()));
}

}  // namespace engine::testing
