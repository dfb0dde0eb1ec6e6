/*
 * Checks what SettingsStore does with a path that holds no usable store. A damaged or foreign
 * database is moved aside under a "settings.db.corrupt-" name with its contents intact, and a
 * fresh store takes its place. An empty file counts as a new store, and a path that cannot hold a
 * file gives a store that lives in memory only. The tests tell these outcomes apart by the log, by
 * IsPersistent and by the files left in the folder.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fstream>
#include <algorithm>
#include <functional>
#include <iterator>
#include <vector>

#include "engine/store/SettingsStore.h"
#include "tests/engine/store/LogCapture.h"
#include "tests/engine/store/TempFolder.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteAll(const fs::path& file, const std::string& data) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << data;
}

// A real store of several pages, closed and folded into its main file.
void MakeFilledStore(const fs::path& file) {
    auto store = SettingsStore::Open(file);
    // 200 values of 900 bytes make about 180,000 bytes, so cutting the file in half or spoiling
    // its later pages hits stored data.
    for (int i = 0; i < 200; ++i) ASSERT_TRUE(store->SetString("key" + std::to_string(i), std::string(900, 'x')));
    ASSERT_TRUE(store->Save());
}

// Finds journals moved aside as well as main files, since both carry the prefix. The order is
// whatever the folder gives.
std::vector<fs::path> MovedAside(const fs::path& folder) {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().filename().string().starts_with("settings.db.corrupt-")) found.push_back(entry.path());
    return found;
}

// Each damage function creates the file itself, given a path where nothing exists yet.
struct DamageCase {
    const char* name;
    std::function<void(const fs::path&)> damage;
};

const DamageCase kDamageCases[] = {
    {"garbage text", [](const fs::path& f) { WriteAll(f, "this is not a database, just some words\n"); }},
    {"truncated", [](const fs::path& f) { MakeFilledStore(f); fs::resize_file(f, fs::file_size(f) / 2); }},
    {"overwritten pages",
     [](const fs::path& f) {
         MakeFilledStore(f);
         std::string data = ReadAll(f);
         // Starts past the first 4096 bytes, SQLite's default page size, so the header stays valid
         // and the file still looks like a database. A step of 97 then spoils about 42 bytes in
         // each following page.
         for (size_t i = 4096 + 8; i < data.size(); i += 97) data[i] = static_cast<char>(0xA5);
         WriteAll(f, data);
     }},
    {"foreign table of the same name",
     [](const fs::path& f) {
         // This file is sound as far as SQLite is concerned; only the columns of its settings
         // table are wrong.
         sqlite3* db = nullptr;
         ASSERT_EQ(sqlite3_open(f.c_str(), &db), SQLITE_OK);
         EXPECT_EQ(sqlite3_exec(db, "CREATE TABLE settings(name TEXT, data BLOB); INSERT INTO settings VALUES('a', x'00')",
                                nullptr, nullptr, nullptr),
                   SQLITE_OK);
         sqlite3_close(db);
     }},
};

TEST(SettingsStoreRecovery, DamagedFileIsMovedAsideAndAFreshStoreWorks) {
    for (const auto& c : kDamageCases) {
        SCOPED_TRACE(c.name);
        test::TempFolder temp;
        const fs::path file = temp.Path() / "settings.db";
        c.damage(file);
        const bool wasFile = fs::is_regular_file(file);
        // Read before Open, which moves the file away.
        const std::string original = wasFile ? ReadAll(file) : std::string();

        test::LogCapture log;
        auto store = SettingsStore::Open(file);
        EXPECT_GE(log.Count(LogType::Warning), 1);
        EXPECT_EQ(log.Count(LogType::Error), 0) << "a damaged file is outside data, not a fault of the program";
        auto moved = MovedAside(temp.Path());
        ASSERT_EQ(moved.size(), 1u);
        if (wasFile) {
            EXPECT_TRUE(ReadAll(moved[0]) == original) << "the moved file differs from the damaged one";
        }

        ASSERT_TRUE(store->IsPersistent());
        // Two of the cases had "key0" in the store they damaged, so its absence shows a new store
        // rather than a partly rescued one.
        EXPECT_FALSE(store->HasKey("key0"));
        ASSERT_TRUE(store->SetInt("pp_music", 0));
        // Closes the store, so that the value read below comes from the file.
        store.reset();

        test::LogCapture reopenLog;
        auto reopened = SettingsStore::Open(file);
        // The default 1 differs from the stored 0, so a lost value would be noticed.
        EXPECT_EQ(reopened->GetInt("pp_music", 1), 0);
        EXPECT_EQ(reopenLog.Count(LogType::Warning), 0);
        // Still one: the second opening neither moves the fresh store aside nor deletes the
        // damaged file kept earlier.
        EXPECT_EQ(MovedAside(temp.Path()).size(), 1u);
    }
}

// The journal of a damaged file may hold its last writes; it is kept with
// the file, as it was, not folded into it or deleted.
TEST(SettingsStoreRecovery, JournalBesideADamagedFileIsKeptWithIt) {
    test::TempFolder temp;
    const fs::path file = temp.Path() / "settings.db";
    {
        // A database, but not a store: its table has another shape. Copied
        // while open, its journal still holds the rows.
        const fs::path source = temp.Path() / "source.db";
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(source.c_str(), &db), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(db, "PRAGMA journal_mode=WAL; CREATE TABLE settings(name TEXT, data BLOB); "
                                   "INSERT INTO settings VALUES('ghost', x'00')",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        // Both copies must come before sqlite3_close, which as the last connection would fold the
        // journal into source.db and delete it.
        fs::copy_file(source, file);
        fs::copy_file(source.string() + "-wal", file.string() + "-wal");
        sqlite3_close(db);
    }
    const std::string journal = ReadAll(file.string() + "-wal");
    ASSERT_FALSE(journal.empty());

    auto store = SettingsStore::Open(file);
    auto moved = MovedAside(temp.Path());
    // A folder is listed in no fixed order; sorting puts the file first and its journal second, as
    // moved[1] below expects.
    std::sort(moved.begin(), moved.end());
    ASSERT_EQ(moved.size(), 2u);  // the file and its journal
    EXPECT_TRUE(ReadAll(moved[1]) == journal) << "the journal was not kept intact";
    ASSERT_TRUE(store->IsPersistent());
    // The row existed only in the old database and its journal, so finding it would mean that the
    // fresh store had picked up the old journal.
    EXPECT_FALSE(store->HasKey("ghost"));
    EXPECT_TRUE(store->SetString("lab_code", "A1"));
    EXPECT_EQ(store->GetString("lab_code"), "A1");
}

TEST(SettingsStoreRecovery, EmptyFileIsAFreshStoreNotDamage) {
    test::TempFolder temp;
    const fs::path file = temp.Path() / "settings.db";
    // SQLite takes a file of zero bytes as a new, empty database.
    WriteAll(file, "");
    test::LogCapture log;
    auto store = SettingsStore::Open(file);
    EXPECT_EQ(log.Count(LogType::Warning), 0);
    EXPECT_TRUE(MovedAside(temp.Path()).empty());
    EXPECT_TRUE(store->SetInt("offline", 1));
    EXPECT_EQ(store->GetInt("offline"), 1);
}

TEST(SettingsStoreRecovery, UnusablePathFallsBackToMemoryAndSaysSo) {
    test::TempFolder temp;
    WriteAll(temp.Path() / "blocker", "a file where a folder should be");
    fs::create_directories(temp.Path() / "settings.db" / "inside");
    // The first path has a file where its parent folder should be; the second is itself a folder,
    // and not an empty one.
    for (const fs::path& file : {temp.Path() / "blocker" / "settings.db", temp.Path() / "settings.db"}) {
        SCOPED_TRACE(file);
        test::LogCapture log;
        auto store = SettingsStore::Open(file);
        EXPECT_GE(log.Count(LogType::Warning), 1);
        EXPECT_FALSE(store->IsPersistent());
        // The two results differ on purpose: false says that nothing reached the disk, while the
        // value can still be read for as long as this store lives.
        EXPECT_FALSE(store->SetString("users", "[]")) << "nothing was saved";
        EXPECT_EQ(store->GetString("users"), "[]") << "the run goes on with the value";
        EXPECT_FALSE(store->Save());
    }
    EXPECT_EQ(ReadAll(temp.Path() / "blocker"), "a file where a folder should be");
    EXPECT_TRUE(fs::is_directory(temp.Path() / "settings.db" / "inside")) << "a folder in the way is no damaged file";
    EXPECT_TRUE(MovedAside(temp.Path()).empty());
}

}  // namespace
}  // namespace engine
