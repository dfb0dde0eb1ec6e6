/*
 * Checks what SettingsStore does when a healthy database cannot be used for reasons outside it.
 * Each test first makes a good store through the system's file system, then brings in the trouble,
 * by FaultyVfs or by file permissions, and opens the store again. The store must admit that it
 * cannot save, keep the old values readable where the fault allows, and leave the files on disk as
 * they were.
 */
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

#include "engine/store/SettingsStore.h"
#include "tests/engine/store/FaultyVfs.h"
#include "tests/engine/store/LogCapture.h"
#include "tests/engine/store/TempFolder.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

const char* kLearners = R"([{"name":"小明"},{"name":"小華"},{"name":"小美"}])";

// A file that cannot be opened reads as an empty string.
std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The files of a folder but SQLite's own shared-memory index and empty
// journals, which any reader may make beside a database.
std::set<std::string> Names(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        // A journal with content stays in the set, since it may hold writes that are not yet in
        // the main file.
        if (name.ends_with("-shm") || (name.ends_with("-wal") && entry.file_size() == 0)) continue;
        names.insert(name);
    }
    return names;
}

// A store holding three learners, closed as the app leaves it.
fs::path MakeStoreOfThree(const fs::path& folder) {
    const fs::path file = folder / "settings.db";
    auto store = SettingsStore::Open(file);
    // EXPECT rather than ASSERT, because ASSERT returns without a value and cannot stand in a
    // function that returns one.
    EXPECT_TRUE(store->SetString("users", kLearners));
    EXPECT_TRUE(store->SetInt("current_user_index", 2));
    return file;
}

struct FaultCase {
    const char* name;
    test::FaultyVfs::Faults faults;
    bool readable;  // whether the learners can still be read
};

// Only the failing reads make the learners unreadable; the other faults hit writing, opening for
// writing or the shared memory. Fields not named keep their harmless defaults.
const FaultCase kFaultCases[] = {
    {"full disk", {.writeCode = SQLITE_FULL}, true},
    {"I/O error", {.readCode = SQLITE_IOERR_READ}, false},
    {"cannot open for writing", {.unwritableSuffix = "settings.db"}, true},
    {"read-only mount", {.readOnlyMount = true}, true},
    {"unwritable -shm", {.shmCode = SQLITE_CANTOPEN}, true},
};

// Only damage sets a store aside: a healthy one that cannot be written now
// stays where it is, untouched, its learners read, and nothing claims a save.
TEST(SettingsStoreFault, AHealthyStoreThatCannotBeUsedIsKeptAndNothingIsSavedOverIt) {
    for (const FaultCase& c : kFaultCases) {
        SCOPED_TRACE(c.name);
        test::TempFolder temp;
        const fs::path file = MakeStoreOfThree(temp.Path());
        const std::string bytes = ReadAll(file);
        const std::set<std::string> files = Names(temp.Path());
        {
            // Declared before the store, so destroyed after it: the store closes its files while
            // this file system still exists.
            test::FaultyVfs vfs(c.faults);
            test::LogCapture log;
            auto store = SettingsStore::Open(file);
            // Proves that the fault was really met; without it the case could pass on a store that
            // ran undisturbed.
            EXPECT_GT(vfs.Injected(), 0);
            EXPECT_FALSE(store->IsPersistent());
            EXPECT_GE(log.Count(LogType::Warning), 1);
            EXPECT_EQ(log.Count(LogType::Error), 0);
            if (c.readable) {
                EXPECT_EQ(store->GetString("users"), kLearners);
                EXPECT_EQ(store->GetInt("current_user_index", -1), 2);
            }
            // These attempts would replace the learners if one got through; the byte comparison
            // after the block shows that none did.
            EXPECT_FALSE(store->SetString("users", "[]"));
            EXPECT_FALSE(store->SetInt("current_user_index", -1));
            EXPECT_FALSE(store->Save());
        }
        EXPECT_EQ(Names(temp.Path()), files) << "a file was moved, added or removed";
        // Compared inside EXPECT_TRUE so that a failure does not print the whole binary file.
        EXPECT_TRUE(ReadAll(file) == bytes) << "the store was written over";
        // With the fault gone the same file opens as a normal store again.
        auto healthy = SettingsStore::Open(file);
        EXPECT_TRUE(healthy->IsPersistent());
        EXPECT_EQ(healthy->GetString("users"), kLearners);
    }
}

TEST(SettingsStoreFault, AStoreThatFillsTheDiskLaterReportsItsWritesAsFailed) {
    test::TempFolder temp;
    const fs::path file = MakeStoreOfThree(temp.Path());
    // Starts without faults but must be in place before Open, so that the store's files go through
    // it and Set can break them later.
    test::FaultyVfs vfs({});
    auto store = SettingsStore::Open(file);
    ASSERT_TRUE(store->IsPersistent());
    vfs.Set({.writeCode = SQLITE_FULL});
    test::LogCapture log;
    EXPECT_FALSE(store->SetString("users", "[]"));
    EXPECT_GT(vfs.Injected(), 0);
    // The refused write must not show in reads either: the old learners come back, not "[]".
    EXPECT_EQ(store->GetString("users"), kLearners);
    EXPECT_EQ(log.Count(LogType::Error), 0) << "a full disk is no fault of the program";
}

TEST(SettingsStoreFault, AReadOnlyFileKeepsItsMode) {
    test::TempFolder temp;
    const fs::path file = MakeStoreOfThree(temp.Path());
    // Leaves the file with mode 0400 exactly, which opening must not widen to make it writable.
    fs::permissions(file, fs::perms::owner_read, fs::perm_options::replace);
    auto store = SettingsStore::Open(file);
    EXPECT_EQ(store->GetString("users"), kLearners);
    struct stat info{};
    ASSERT_EQ(stat(file.c_str(), &info), 0);
    // The mask drops the file type bits that st_mode also holds.
    EXPECT_EQ(info.st_mode & 0777, 0400u);
}

}  // namespace
}  // namespace engine
