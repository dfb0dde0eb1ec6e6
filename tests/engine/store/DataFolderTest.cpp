/*
 * Checks where DataFolder puts its folder: first by a table of environment settings, then with an
 * override set in code. The tests work inside temporary folders and set the variables through
 * scoped helpers. Asking for the path also creates the folder, so both tests look at the disk as
 * well as at the returned value.
 */
#include "engine/store/DataFolder.h"

#include <gtest/gtest.h>

#include "tests/engine/store/ScopedEnv.h"
#include "tests/engine/store/TempFolder.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Environment values are relative to the temp folder; "" leaves the variable unset.
struct FolderCase {
    const char* name;
    const char* dataDir;
    const char* xdgDataHome;
    const char* home;
    const char* expected;
};

// The explicit folder is used as it stands, while the other two sources get the app's own folder
// name added.
const FolderCase kFolderCases[] = {
    {"explicit folder wins", "mine", "xdg", "home", "mine"},
    {"XDG data home", "", "xdg", "home", "xdg/zhuyin-garden"},
    {"home", "", "", "home", "home/.local/share/zhuyin-garden"},
    {"relative XDG value is ignored", "", "relative", "home", "home/.local/share/zhuyin-garden"},
};

TEST(DataFolder, FollowsTheEnvironmentAndIsCreatedOnDemand) {
    for (const auto& c : kFolderCases) {
        SCOPED_TRACE(c.name);
        // A fresh folder for each row: the last two rows expect the same path, which must not
        // exist beforehand.
        test::TempFolder temp;
        auto inTemp = [&](const char* value) -> std::string {
            if (!*value) return {};
            // Passed on without the temp folder in front, since an absolute path would not test
            // the relative case.
            if (std::string(value) == "relative") return value;
            return (temp.Path() / value).string();
        };
        const std::string dataDir = inTemp(c.dataDir), xdg = inTemp(c.xdgDataHome), home = inTemp(c.home);
        test::ScopedEnv dataEnv("ZG_DATA_DIR", dataDir.empty() ? nullptr : dataDir.c_str());
        test::ScopedEnv xdgEnv("XDG_DATA_HOME", xdg.empty() ? nullptr : xdg.c_str());
        test::ScopedEnv homeEnv("HOME", home.c_str());

        const fs::path expected = temp.Path() / c.expected;
        // Shows that the call to Path() below is what creates the folder.
        ASSERT_FALSE(fs::exists(expected));
        EXPECT_EQ(DataFolder::Path(), expected);
        EXPECT_TRUE(fs::is_directory(expected));
    }
}

TEST(DataFolder, OverrideBeatsTheEnvironmentUntilCleared) {
    test::TempFolder temp;
    const std::string fromEnv = (temp.Path() / "env").string();
    test::ScopedEnv dataEnv("ZG_DATA_DIR", fromEnv.c_str());

    DataFolder::SetOverride(temp.Path() / "override" / "nested");
    EXPECT_EQ(DataFolder::Path(), temp.Path() / "override" / "nested");
    EXPECT_TRUE(fs::is_directory(temp.Path() / "override" / "nested"));

    // An empty path clears the override, so the environment counts again here and in later tests.
    DataFolder::SetOverride({});
    EXPECT_EQ(DataFolder::Path(), fromEnv);
}

}  // namespace
}  // namespace engine
