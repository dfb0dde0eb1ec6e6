/*
 * Checks that a store's files can be read and written by their owner alone. One test looks at the
 * files a new store creates, the other at files that already exist with wider permissions and must
 * be narrowed on opening.
 */
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/store/SettingsStore.h"
#include "tests/engine/store/TempFolder.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// The permission bits of a file, or -1 when it does not exist.
int ModeOf(const fs::path& file) {
    struct stat info{};
    return stat(file.c_str(), &info) == 0 ? static_cast<int>(info.st_mode & 0777) : -1;
}

TEST(SettingsStorePrivacyTest, FileAndJournalsAreTheOwnersOnly) {
    test::TempFolder folder;
    const fs::path file = folder.Path() / "settings.db";
    auto store = SettingsStore::Open(file);
    ASSERT_TRUE(store->IsPersistent());
    // A write comes first so that the journal files exist. The store then stays open during the
    // checks, because SQLite removes -wal and -shm when the last connection closes cleanly.
    ASSERT_TRUE(store->SetString("access_token", "secret"));

    EXPECT_EQ(ModeOf(file), 0600);
    EXPECT_EQ(ModeOf(file.string() + "-wal"), 0600);
    EXPECT_EQ(ModeOf(file.string() + "-shm"), 0600);
}

TEST(SettingsStorePrivacyTest, AnOpenFileOfAnEarlierVersionIsMadePrivate) {
    test::TempFolder folder;
    const fs::path file = folder.Path() / "settings.db";
    {
        auto store = SettingsStore::Open(file);
        ASSERT_TRUE(store->SetString("account", "teacher"));
    }
    // Widened only after the block has closed the store, so the next Open is what has to narrow
    // it.
    fs::permissions(file, fs::perms(0644), fs::perm_options::replace);
    // A journal left by a crash, readable by all.
    std::ofstream(file.string() + "-journal") << "";
    fs::permissions(file.string() + "-journal", fs::perms(0644), fs::perm_options::replace);

    auto store = SettingsStore::Open(file);
    EXPECT_EQ(store->GetString("account"), "teacher");
    EXPECT_EQ(ModeOf(file), 0600);
    // ModeOf gives -1 for a missing file, so this also shows that the journal is still there.
    EXPECT_EQ(ModeOf(file.string() + "-journal"), 0600);
}

}  // namespace
}  // namespace engine
