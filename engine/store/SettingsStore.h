#pragma once
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// The persistent key-value store of strings, integers and floats, one SQLite
// database file. Each key holds one value of one type; a read as another type
// gives the reader's default. Every write is its own committed transaction
// (WAL journal, full sync), so a process killed mid-write loses at most that
// write. A corrupt or unreadable file is moved aside and a fresh store starts.
// Callable from any thread.
class SettingsStore {
public:
    // Always returns a usable store: when no file can be opened or made at
    // `file`, the store lives in memory only (logged as an error).
    static std::shared_ptr<SettingsStore> Open(const std::filesystem::path& file);

    // The app-wide store; opened on first use as "settings.db" in the data
    // folder unless one was set.
    static std::shared_ptr<SettingsStore> Current();
    // Replaces the app-wide store; nullptr makes the next Current() open the default.
    static void SetCurrent(std::shared_ptr<SettingsStore> store);

    ~SettingsStore();
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    // Each setter returns whether the value was committed; a failed write
    // leaves the stored value as it was.
    bool SetString(std::string_view key, std::string_view value);
    bool SetInt(std::string_view key, int value);
    // NaN is refused: SQLite would store it as NULL.
    bool SetFloat(std::string_view key, float value);

    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    int GetInt(std::string_view key, int defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;

    bool HasKey(std::string_view key) const;
    bool DeleteKey(std::string_view key);
    bool DeleteAll();

    // Writes are already durable; this folds the journal into the database file.
    bool Save();

    const std::filesystem::path& File() const { return file_; }
    // False when the store fell back to memory because no file could be used.
    bool IsPersistent() const { return persistent_; }

private:
    enum class Statement { Upsert, Select, Exists, Delete, DeleteAll, Count };
    struct OpenOutcome;

    explicit SettingsStore(std::filesystem::path file);

    OpenOutcome OpenAt(const std::string& target);
    void Close();
    // The prepared statement with the key bound as its first parameter.
    sqlite3_stmt* WithKey(Statement which, std::string_view key) const;
    // Runs a statement that returns no rows; logs and returns false on failure.
    bool Run(sqlite3_stmt* statement, std::string_view action, std::string_view key) const;

    std::filesystem::path file_;
    bool persistent_ = false;
    mutable std::mutex mutex_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* statements_[static_cast<int>(Statement::Count)] = {};
};

}  // namespace engine
