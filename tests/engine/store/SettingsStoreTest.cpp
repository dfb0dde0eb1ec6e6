/*
 * Checks the everyday behaviour of SettingsStore: typed reads and writes, deletion, saving, use
 * from several threads and the choice of the current store. Many tests close a store by leaving a
 * block and open the same file again, which shows that a value came from disk and not from memory.
 * A table of typed values drives the main round trip, with Write and ExpectReads applying one row
 * each. The last two tests change global state, the current store and the data folder override,
 * and put it back at the end.
 */
#include "engine/store/SettingsStore.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <thread>
#include <variant>
#include <vector>

#include "engine/store/DataFolder.h"
#include "tests/engine/store/LogCapture.h"
#include "tests/engine/store/TempFolder.h"

namespace engine {
namespace {

using namespace std::string_literals;
using Stored = std::variant<std::monostate, std::string, int, float>;

// A monostate marks a key that is never written, for which each reader must give its default.
struct TypedCase {
    const char* key;
    Stored stored;
};

// Values that a loose conversion would change: "12" must stay text, 1.0f must not turn into an
// integer, and "a\0b" must keep its three bytes, which the s suffix makes possible.
const TypedCase kTypedCases[] = {
    {"missing", std::monostate{}},
    {"empty_text", ""s},
    {"bopomofo", "ㄅㄆㄇㄈ ˊˇˋ˙"s},
    {"text_with_nul", "a\0b"s},
    {"numeric_text", "12"s},
    {"json_text", R"([{"name":"click","url":"https://example.org/a.mp3"}])"s},
    {"int_zero", 0},
    {"int_min", INT_MIN},
    {"int_max", INT_MAX},
    {"int_negative", -1},
    {"float_tenth", 0.1f},
    {"float_whole", 1.0f},
    {"float_negative", -2.5f},
    {"float_huge", 3.0e38f},
    {"float_infinity", std::numeric_limits<float>::infinity()},
    {"", "the empty key is a key"s},
};

// None of these defaults appears among the stored values, so a default can never pass for a stored
// one.
constexpr const char* kTextDefault = "default text";
constexpr int kIntDefault = -77;
constexpr float kFloatDefault = 42.5f;

// At most one branch runs, since get_if gives null for the types not held. For a monostate nothing
// is written and the check passes.
void Write(SettingsStore& store, const TypedCase& c) {
    bool written = true;
    if (auto* text = std::get_if<std::string>(&c.stored)) written = store.SetString(c.key, *text);
    if (auto* number = std::get_if<int>(&c.stored)) written = store.SetInt(c.key, *number);
    if (auto* number = std::get_if<float>(&c.stored)) written = store.SetFloat(c.key, *number);
    EXPECT_TRUE(written) << c.key;
}

// Each read gives the stored value when it has the reader's type, else the reader's default.
void ExpectReads(const SettingsStore& store, const TypedCase& c) {
    SCOPED_TRACE(std::string("key '") + c.key + "'");
    auto* text = std::get_if<std::string>(&c.stored);
    auto* integer = std::get_if<int>(&c.stored);
    auto* real = std::get_if<float>(&c.stored);
    EXPECT_EQ(store.GetString(c.key, kTextDefault), text ? *text : kTextDefault);
    EXPECT_EQ(store.GetInt(c.key, kIntDefault), integer ? *integer : kIntDefault);
    EXPECT_EQ(store.GetFloat(c.key, kFloatDefault), real ? *real : kFloatDefault);
    // HasKey ignores the type: it is true for an integer key even where GetString falls back to
    // its default.
    EXPECT_EQ(store.HasKey(c.key), !std::holds_alternative<std::monostate>(c.stored));
}

TEST(SettingsStore, TypedReadsGiveTheStoredValueOrTheDefaultAndSurviveReopening) {
    test::TempFolder temp;
    const auto file = temp.Path() / "settings.db";
    {
        auto store = SettingsStore::Open(file);
        ASSERT_TRUE(store->IsPersistent());
        // The whole table is written before the first read, so a write that disturbed another key
        // would show.
        for (const auto& c : kTypedCases) Write(*store, c);
        for (const auto& c : kTypedCases) ExpectReads(*store, c);
    }
    test::LogCapture log;
    auto reopened = SettingsStore::Open(file);
    for (const auto& c : kTypedCases) ExpectReads(*reopened, c);
    EXPECT_EQ(log.Count(LogType::Error), 0);
}

TEST(SettingsStore, ReadersWithoutAnExplicitDefaultGetZeroOrEmpty) {
    test::TempFolder temp;
    auto store = SettingsStore::Open(temp.Path() / "settings.db");
    ASSERT_TRUE(store->SetString("pp_sound", "[]"));
    // The key exists but holds text, so the number readers treat it like a missing one.
    EXPECT_EQ(store->GetInt("pp_sound"), 0);
    EXPECT_EQ(store->GetFloat("pp_sound"), 0.0f);
    EXPECT_EQ(store->GetString("absent"), "");
}

TEST(SettingsStore, WritingAnotherTypeReplacesTheValue) {
    test::TempFolder temp;
    auto store = SettingsStore::Open(temp.Path() / "settings.db");
    ASSERT_TRUE(store->SetString("key", "text"));
    ASSERT_TRUE(store->SetInt("key", 5));
    // A key holds one value of one type; the text is gone once the integer is written.
    EXPECT_EQ(store->GetString("key", "none"), "none");
    EXPECT_EQ(store->GetInt("key", 0), 5);
    ASSERT_TRUE(store->SetFloat("key", 0.5f));
    // A float is not rounded for an integer reader: with 0.5 stored the result is the default -1,
    // not 0.
    EXPECT_EQ(store->GetInt("key", -1), -1);
    EXPECT_EQ(store->GetFloat("key", 0.0f), 0.5f);
}

TEST(SettingsStore, NaNIsRefusedAndTheOldValueKept) {
    test::TempFolder temp;
    auto store = SettingsStore::Open(temp.Path() / "settings.db");
    ASSERT_TRUE(store->SetFloat("volume", 0.75f));
    // Begins after the valid write, so the one error counted belongs to the refused NaN.
    test::LogCapture log;
    // NaN equals nothing, not even itself, so it could not be a row of the table above and is
    // tested here.
    EXPECT_FALSE(store->SetFloat("volume", std::nanf("")));
    EXPECT_EQ(store->GetFloat("volume", 0.0f), 0.75f);
    EXPECT_EQ(log.Count(LogType::Error), 1);
}

TEST(SettingsStore, DeleteKeyAndDeleteAllPersist) {
    test::TempFolder temp;
    const auto file = temp.Path() / "settings.db";
    {
        auto store = SettingsStore::Open(file);
        ASSERT_TRUE(store->SetString("users", "[]"));
        ASSERT_TRUE(store->SetInt("pp_music", 1));
        ASSERT_TRUE(store->SetFloat("ratio", 0.25f));
        EXPECT_TRUE(store->DeleteKey("pp_music"));
        // Deleting a key that does not exist counts as success.
        EXPECT_TRUE(store->DeleteKey("never_written"));
        EXPECT_FALSE(store->HasKey("pp_music"));
        EXPECT_EQ(store->GetInt("pp_music", 7), 7);
        EXPECT_TRUE(store->HasKey("users"));
    }
    {
        // A second opening shows that the single deletion reached the file and spared the other
        // keys; a third, below, does the same for DeleteAll.
        auto store = SettingsStore::Open(file);
        EXPECT_FALSE(store->HasKey("pp_music"));
        EXPECT_EQ(store->GetString("users"), "[]");
        EXPECT_EQ(store->GetFloat("ratio"), 0.25f);
        EXPECT_TRUE(store->DeleteAll());
        EXPECT_FALSE(store->HasKey("users"));
        EXPECT_FALSE(store->HasKey("ratio"));
    }
    auto store = SettingsStore::Open(file);
    EXPECT_FALSE(store->HasKey("users"));
    EXPECT_FALSE(store->HasKey("ratio"));
}

TEST(SettingsStore, SaveLeavesEverythingInTheDatabaseFileItself) {
    test::TempFolder temp;
    const auto file = temp.Path() / "settings.db";
    auto store = SettingsStore::Open(file);
    ASSERT_TRUE(store->SetString("account", "teacher"));
    ASSERT_TRUE(store->SetInt("current_user_index", 2));
    // The store is still open when the file is copied, so Save must have moved the values out of
    // the journal; otherwise the copy could lack them.
    ASSERT_TRUE(store->Save());

    // A copy of the main file alone, without its journal, holds every value.
    const auto copy = temp.Path() / "copy" / "settings.db";
    std::filesystem::create_directories(copy.parent_path());
    std::filesystem::copy_file(file, copy);
    auto copied = SettingsStore::Open(copy);
    EXPECT_EQ(copied->GetString("account"), "teacher");
    EXPECT_EQ(copied->GetInt("current_user_index", -1), 2);
}

TEST(SettingsStore, WritesFromManyThreadsAllLand) {
    test::TempFolder temp;
    auto store = SettingsStore::Open(temp.Path() / "settings.db");
    constexpr int kThreads = 4, kWrites = 25;
    std::vector<std::thread> threads;
    // t is captured by value because the loop changes it while threads start; store may be taken
    // by reference, as the threads are joined before it goes.
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&store, t] {
            for (int i = 0; i < kWrites; ++i) {
                std::string key = "t" + std::to_string(t) + "_" + std::to_string(i);
                // Key and value both name the writer: thread 3 at write 7 stores 3007 under
                // "t3_7", so a lost or mixed-up write can be traced.
                store->SetInt(key, t * 1000 + i);
                // The result is dropped; the call only makes reads run among the other threads'
                // writes.
                store->GetInt(key);
            }
        });
    for (auto& thread : threads) thread.join();
    for (int t = 0; t < kThreads; ++t)
        for (int i = 0; i < kWrites; ++i)
            EXPECT_EQ(store->GetInt("t" + std::to_string(t) + "_" + std::to_string(i), -1), t * 1000 + i);
}

TEST(SettingsStore, CurrentIsTheStoreSetElseTheDataFolderDefault) {
    test::TempFolder temp;
    auto mine = SettingsStore::Open(temp.Path() / "mine.db");
    SettingsStore::SetCurrent(mine);
    EXPECT_EQ(SettingsStore::Current(), mine);

    // Set before Current is called, since that call opens the default store in the data folder.
    DataFolder::SetOverride(temp.Path() / "data");
    SettingsStore::SetCurrent(nullptr);
    auto fallback = SettingsStore::Current();
    EXPECT_EQ(fallback->File(), temp.Path() / "data" / "settings.db");
    EXPECT_TRUE(fallback->IsPersistent());
    // The default is opened once and then kept: a second call gives the same object.
    EXPECT_EQ(SettingsStore::Current(), fallback);

    // Drops the store and the override, so that later tests do not go on using this temp folder.
    SettingsStore::SetCurrent(nullptr);
    DataFolder::SetOverride({});
}

// Opened on a worker ahead of its first use, the default store is the data folder's, with what it held.
TEST(SettingsStore, TheDefaultOpenedAheadIsTheDataFoldersStore) {
    test::TempFolder temp;
    // The store is held only by this statement, so it is closed before the default store opens the
    // same file.
    SettingsStore::Open(temp.Path() / "data" / "settings.db")->SetString("kept", "yes");
    DataFolder::SetOverride(temp.Path() / "data");
    SettingsStore::SetCurrent(nullptr);
    // Comes after the override and the reset, so the store opened ahead is the one in this temp
    // folder.
    SettingsStore::OpenCurrentAhead();
    auto ahead = SettingsStore::Current();
    EXPECT_EQ(ahead->File(), temp.Path() / "data" / "settings.db");
    EXPECT_EQ(ahead->GetString("kept"), "yes");
    EXPECT_TRUE(ahead->SetString("kept", "still"));
    // The store is not opened anew by later calls; the same object stays current.
    EXPECT_EQ(SettingsStore::Current(), ahead);

    SettingsStore::SetCurrent(nullptr);
    DataFolder::SetOverride({});
}

}  // namespace
}  // namespace engine
