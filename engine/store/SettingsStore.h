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
// write. A file that SQLite finds corrupt, or not a database, is moved aside
// and a fresh store starts. Any other failure to open (an I/O error, cannot
// open, a read-only file or mount, a full disk, an unwritable journal) leaves
// the file as it is: the store then works on a copy of it in memory, reads
// what the file held, and saves nothing (IsPersistent is false, every write
// returns false) until it is opened again. Callable from any thread.
class SettingsStore {
public:
    // Always returns a usable store: when no file can be opened or made at
    // `file`, the store lives in memory only (logged as a warning).
    static std::shared_ptr<SettingsStore> Open(const std::filesystem::path& file);

    // The app-wide store; opened on first use as "settings.db" in the data
    // folder unless one was set.
    static std::shared_ptr<SettingsStore> Current();
    // Replaces the app-wide store; nullptr makes the next Current() open the default.
    static void SetCurrent(std::shared_ptr<SettingsStore> store);
    // Starts opening the app-wide store on a worker, so that it opens while
    // the app does other things; Current() waits for it. The data folder
    // must be settled before.
    static void OpenCurrentAhead();

    ~SettingsStore();
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    // Each setter returns whether the value was committed to the file; a
    // failed write leaves the stored value as it was. A store in memory keeps
    // the value for reads and returns false: it was not saved.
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
    // False when the store fell back to memory because the file could not be
    // used: nothing can be saved; the user should be told.
    bool IsPersistent() const { return persistent_; }

private:
    enum class Statement { Upsert, Select, Exists, Delete, DeleteAll, Count };
    struct OpenOutcome;

    explicit SettingsStore(std::filesystem::path file);

    OpenOutcome OpenAt(const std::string& target);
    // Checks the open database and makes its table and statements; `journal`
    // also sets a file's journal mode.
    OpenOutcome Prepare(bool journal);
    OpenOutcome Failed(int code) const;
    // The fall-back: an in-memory store holding what can be read of `file`.
    void OpenMemoryCopyOf(const std::filesystem::path& file, const OpenOutcome& why);
    void Close();
    // Closes a database that failed to open without changing its files.
    void Abandon();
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
