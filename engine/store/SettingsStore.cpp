#include "engine/store/SettingsStore.h"

#include <sqlite3.h>

#include <climits>
#include <cstdio>
#include <cmath>
#include <ctime>
#include <optional>
#include <thread>
#include <system_error>
#include <vector>

#include "engine/core/Log.h"
#include "engine/store/DataFolder.h"

namespace engine {

namespace fs = std::filesystem;

// Why a database could not be opened: a file that SQLite finds corrupt, or
// not a database, is moved aside and replaced; anything else (an I/O error,
// cannot open, read-only, disk full, locked) leaves the file as it is, and
// the store works on a copy of it in memory.
enum class OpenStatus { Ok, Damaged, Unavailable };

struct SettingsStore::OpenOutcome {
    OpenStatus status;
    std::string reason;
};

namespace {

constexpr const char* kStatementSql[] = {
    "INSERT INTO settings(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value",
    "SELECT value FROM settings WHERE key = ?1",
    "SELECT 1 FROM settings WHERE key = ?1",
    "DELETE FROM settings WHERE key = ?1",
    "DELETE FROM settings",
};

// SQLite files that belong to a database and travel with it when it is moved
// aside: its journal may hold its last committed writes, and SQLite would
// delete a journal it finds beside the fresh database.
constexpr const char* kCompanionSuffixes[] = {"-wal", "-shm", "-journal"};

// A string_view of an empty string may carry a null pointer, which SQLite
// would bind as NULL instead of as empty text.
const char* TextOf(std::string_view text) { return text.data() ? text.data() : ""; }

int BindText(sqlite3_stmt* statement, int index, std::string_view text) {
    return sqlite3_bind_text64(statement, index, TextOf(text), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
}

// Resets a statement when its use ends, so a read holds no lock afterwards
// and the next use starts from clean bindings.
class StatementUse {
public:
    explicit StatementUse(sqlite3_stmt* statement) : statement_(statement) {}
    ~StatementUse() {
        if (!statement_) return;
        sqlite3_reset(statement_);
        sqlite3_clear_bindings(statement_);
    }
    StatementUse(const StatementUse&) = delete;
    StatementUse& operator=(const StatementUse&) = delete;

private:
    sqlite3_stmt* statement_;
};

OpenStatus Classify(int code) {
    switch (code & 0xff) {
        case SQLITE_OK: return OpenStatus::Ok;
        case SQLITE_CORRUPT:
        case SQLITE_NOTADB: return OpenStatus::Damaged;
        default: return OpenStatus::Unavailable;
    }
}

std::string TimestampSuffix() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

// Renames a damaged database and its companions to "<file>.corrupt-<time>";
// returns the new name, or nothing when the file could not be moved.
std::optional<fs::path> MoveAside(const fs::path& file) {
    std::string base = file.string() + ".corrupt-" + TimestampSuffix();
    fs::path target = base;
    std::error_code ec;
    for (int n = 2; fs::exists(target, ec) || fs::exists(target.string() + "-wal", ec); ++n)
        target = base + "-" + std::to_string(n);

    fs::rename(file, target, ec);
    if (ec && ec != std::errc::no_such_file_or_directory) {
        Log::Warning("Settings store: cannot move the damaged file " + file.string() + " aside: " + ec.message());
        return std::nullopt;
    }
    for (const char* suffix : kCompanionSuffixes) {
        fs::path companion = file.string() + suffix;
        if (!fs::exists(companion, ec)) continue;
        // The shared-memory index is rebuilt from the journal, and an empty journal holds nothing.
        if ((std::string_view(suffix) == "-shm" || fs::file_size(companion, ec) == 0) && fs::remove(companion, ec))
            continue;
        fs::rename(companion, target.string() + suffix, ec);
        if (ec && !fs::remove(companion, ec)) {
            Log::Warning("Settings store: cannot move " + companion.string() + " aside: " + ec.message());
            return std::nullopt;
        }
    }
    return target;
}

// The store holds account tokens and learners' codes, so its file and the
// journals beside it are the owner's only. SQLite gives the journals it makes
// later the database file's mode. Only others' rights are taken away: the
// owner's, read-only ones included, stay as they were.
void RestrictToOwner(const fs::path& file) {
    std::vector<fs::path> files{file};
    for (const char* suffix : kCompanionSuffixes) files.emplace_back(file.string() + suffix);
    for (const fs::path& path : files) {
        std::error_code ec;
        if (!fs::exists(path, ec)) continue;
        fs::permissions(path, fs::perms::group_all | fs::perms::others_all, fs::perm_options::remove, ec);
        if (ec) Log::Warning("Settings store: cannot make " + path.string() + " private: " + ec.message());
    }
}

// "file:" address of a path, for SQLite's URI parameters.
std::string FileUri(const fs::path& file) {
    std::string uri = "file:";
    for (unsigned char c : file.string()) {
        if (c == '?' || c == '#' || c == '%' || c < 0x21) {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", c);
            uri += escaped;
        } else {
            uri += static_cast<char>(c);
        }
    }
    return uri;
}

// Copies the database at `address` (opened read-only) into `memory`; false when nothing could be read.
bool CopyInto(sqlite3* memory, const std::string& address, int flags) {
    sqlite3* source = nullptr;
    bool copied = false;
    if (sqlite3_open_v2(address.c_str(), &source, flags | SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_backup* backup = sqlite3_backup_init(memory, "main", source, "main");
        if (backup) {
            copied = sqlite3_backup_step(backup, -1) == SQLITE_DONE;
            copied = sqlite3_backup_finish(backup) == SQLITE_OK && copied;
        }
    }
    sqlite3_close_v2(source);
    return copied;
}

std::mutex& CurrentMutex() {
    static std::mutex mutex;
    return mutex;
}

std::shared_ptr<SettingsStore>& CurrentStore() {
    static std::shared_ptr<SettingsStore> store;
    return store;
}

// The worker opening the app-wide store ahead; joined by the first use, or at exit.
struct OpeningAhead {
    std::mutex mutex;
    std::thread worker;
    ~OpeningAhead() { Await(); }
    void Await() {
        std::lock_guard<std::mutex> lock(mutex);
        if (worker.joinable() && worker.get_id() != std::this_thread::get_id()) worker.join();
    }
};

OpeningAhead& Ahead() {
    static OpeningAhead ahead;
    return ahead;
}

std::shared_ptr<SettingsStore> OpenCurrentIfNone() {
    std::lock_guard<std::mutex> lock(CurrentMutex());
    auto& store = CurrentStore();
    if (!store) store = SettingsStore::Open(DataFolder::Path() / "settings.db");
    return store;
}

}  // namespace

std::shared_ptr<SettingsStore> SettingsStore::Open(const fs::path& file) {
    return std::shared_ptr<SettingsStore>(new SettingsStore(file));
}

std::shared_ptr<SettingsStore> SettingsStore::Current() {
    Ahead().Await();
    return OpenCurrentIfNone();
}

void SettingsStore::SetCurrent(std::shared_ptr<SettingsStore> store) {
    Ahead().Await();
    std::lock_guard<std::mutex> lock(CurrentMutex());
    CurrentStore() = std::move(store);
}

void SettingsStore::OpenCurrentAhead() {
    // Made before the worker, so that at exit they outlive its join.
    CurrentMutex();
    CurrentStore();
    OpeningAhead& ahead = Ahead();
    std::lock_guard<std::mutex> lock(ahead.mutex);
    if (!ahead.worker.joinable()) ahead.worker = std::thread([] { OpenCurrentIfNone(); });
}

SettingsStore::SettingsStore(fs::path file) : file_(std::move(file)) {
    std::error_code ec;
    // An absolute name keeps SQLite from reading special names such as ":memory:" into it.
    fs::path absolute = fs::absolute(file_, ec);
    if (ec) absolute = file_;
    if (absolute.has_parent_path()) fs::create_directories(absolute.parent_path(), ec);

    OpenOutcome outcome = OpenAt(absolute.string());
    if (outcome.status == OpenStatus::Damaged) {
        Abandon();
        if (auto moved = MoveAside(absolute)) {
            Log::Warning("Settings store " + absolute.string() + " is damaged (" + outcome.reason + "); moved it to " +
                         moved->string() + " and started a fresh store");
            outcome = OpenAt(absolute.string());
        }
    }
    if (outcome.status == OpenStatus::Ok) {
        persistent_ = true;
        return;
    }
    Abandon();
    OpenMemoryCopyOf(absolute, outcome);
}

void SettingsStore::Abandon() {
    // Closing the last connection would fold the journal into the file and
    // delete it: a file that failed to open is left exactly as it is.
    if (db_) sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    Close();
}

void SettingsStore::OpenMemoryCopyOf(const fs::path& file, const OpenOutcome& why) {
    auto openMemory = [this] {
        return sqlite3_open_v2(":memory:", &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) == SQLITE_OK;
    };
    bool copied = false;
    bool ready = openMemory();
    if (ready) {
        // A damaged file is not read; another is copied as it stands, else as
        // its main file alone when its journal cannot be read either.
        std::error_code ec;
        copied = why.status != OpenStatus::Damaged && fs::is_regular_file(file, ec) &&
                 (CopyInto(db_, file.string(), 0) || CopyInto(db_, FileUri(file) + "?immutable=1", SQLITE_OPEN_URI));
        ready = Prepare(false).status == OpenStatus::Ok;
    }
    if (!ready && copied) {
        // The copy holds no usable table: the memory store starts empty.
        Close();
        copied = false;
        ready = openMemory() && Prepare(false).status == OpenStatus::Ok;
    }
    const std::string cannotUse = "Settings store " + file.string() + " cannot be used (" + why.reason + "); ";
    if (!ready) {
        Close();
        Log::Warning(cannotUse + "no in-memory store either; reads give defaults and nothing is saved");
        return;
    }
    Log::Warning(cannotUse + (copied ? "its settings are read into memory" : "nothing could be read from it") +
                 "; the file is left as it is and nothing can be saved until the app starts again");
}

SettingsStore::~SettingsStore() { Close(); }

SettingsStore::OpenOutcome SettingsStore::OpenAt(const std::string& target) {
    int rc = sqlite3_open_v2(target.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                             nullptr);
    if (rc != SQLITE_OK) return Failed(rc);
    RestrictToOwner(target);
    // SQLite opens a file it may not write read-only, without an error.
    if (sqlite3_db_readonly(db_, "main") == 1) return OpenOutcome{OpenStatus::Unavailable, "the file is read-only"};
    return Prepare(true);
}

SettingsStore::OpenOutcome SettingsStore::Failed(int code) const {
    return OpenOutcome{Classify(code), db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(code)};
}

SettingsStore::OpenOutcome SettingsStore::Prepare(bool journal) {
    sqlite3_busy_timeout(db_, 2000);

    sqlite3_stmt* check = nullptr;
    int rc = sqlite3_prepare_v2(db_, "PRAGMA quick_check(1)", -1, &check, nullptr);
    if (rc != SQLITE_OK) return Failed(rc);
    rc = sqlite3_step(check);
    std::string verdict =
        rc == SQLITE_ROW ? reinterpret_cast<const char*>(sqlite3_column_text(check, 0)) : std::string();
    sqlite3_finalize(check);
    if (rc != SQLITE_ROW) return Failed(rc);
    if (verdict != "ok") return OpenOutcome{OpenStatus::Damaged, "integrity check: " + verdict};

    // The value column has no declared type, so SQLite keeps each value's own
    // type (text, integer or real) and reads can tell them apart.
    rc = sqlite3_exec(db_, "CREATE TABLE IF NOT EXISTS settings(key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID",
                      nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return Failed(rc);

    for (int i = 0; i < static_cast<int>(Statement::Count); ++i) {
        rc = sqlite3_prepare_v3(db_, kStatementSql[i], -1, SQLITE_PREPARE_PERSISTENT, &statements_[i], nullptr);
        // The statements are fixed, so a plain error is a table of another
        // shape: a database, but not a store.
        if (rc == SQLITE_ERROR) return OpenOutcome{OpenStatus::Damaged, sqlite3_errmsg(db_)};
        if (rc != SQLITE_OK) return Failed(rc);
    }
    if (!journal) return OpenOutcome{OpenStatus::Ok, {}};

    // Only a file found sound is switched to its journal mode. WAL with a full
    // sync commits each write durably with one journal append; where WAL is
    // unsupported SQLite keeps its rollback journal, equally atomic.
    rc = sqlite3_exec(db_, "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return Failed(rc);
    return OpenOutcome{OpenStatus::Ok, {}};
}

void SettingsStore::Close() {
    for (auto& statement : statements_) {
        sqlite3_finalize(statement);
        statement = nullptr;
    }
    sqlite3_close_v2(db_);
    db_ = nullptr;
}

sqlite3_stmt* SettingsStore::WithKey(Statement which, std::string_view key) const {
    sqlite3_stmt* statement = statements_[static_cast<int>(which)];
    if (!statement) return nullptr;
    if (BindText(statement, 1, key) != SQLITE_OK) {
        Log::Error("Settings store: cannot bind key '" + std::string(key) + "': " + sqlite3_errmsg(db_));
        return nullptr;
    }
    return statement;
}

bool SettingsStore::Run(sqlite3_stmt* statement, std::string_view action, std::string_view key) const {
    if (!statement) return false;
    StatementUse use(statement);
    int rc = sqlite3_step(statement);
    // A store in memory keeps the change for this run, but has not saved it.
    if (rc == SQLITE_DONE) return persistent_;
    // A full disk or a failing one: the device's state, not a fault of the program.
    Log::Warning("Settings store: cannot " + std::string(action) + " '" + std::string(key) +
                 "': " + sqlite3_errmsg(db_));
    return false;
}

bool SettingsStore::SetString(std::string_view key, std::string_view value) {
    std::lock_guard<std::mutex> lock(mutex_);
    sqlite3_stmt* statement = WithKey(Statement::Upsert, key);
    if (statement && BindText(statement, 2, value) != SQLITE_OK) statement = nullptr;
    return Run(statement, "write", key);
}

bool SettingsStore::SetInt(std::string_view key, int value) {
    std::lock_guard<std::mutex> lock(mutex_);
    sqlite3_stmt* statement = WithKey(Statement::Upsert, key);
    if (statement) sqlite3_bind_int(statement, 2, value);
    return Run(statement, "write", key);
}

bool SettingsStore::SetFloat(std::string_view key, float value) {
    if (std::isnan(value)) {
        Log::Error("Settings store: refused to write NaN under '" + std::string(key) + "'");
        return false;
    }
    std::lock_guard<std::mutex> lock(mutex_);
    sqlite3_stmt* statement = WithKey(Statement::Upsert, key);
    if (statement) sqlite3_bind_double(statement, 2, value);
    return Run(statement, "write", key);
}

std::string SettingsStore::GetString(std::string_view key, std::string_view defaultValue) const {
    std::lock_guard<std::mutex> lock(mutex_);
    sqlite3_stmt* statement = WithKey(Statement::Select, key);
    StatementUse use(statement);
    if (!statement || sqlite3_step(statement) != SQLITE_ROW || sqlite3_column_type(statement, 0) != SQLITE_TEXT)
        return std::string(defaultValue);
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    return std::string(text, static_cast<size_t>(sqlite3_column_bytes(statement, 0)));
}

int SettingsStore::GetInt(std::string_view key, int defaultValue) const {
    std::lock_guard<std::mutex> lock(mutex_);
    sqlite3_stmt* statement = WithKey(Statement::Select, key);
    StatementUse use(statement);
    if (!statement || sqlite3_step(statement) != SQLITE_ROW || sqlite3_column_type(statement, 0) != SQLITE_INTEGER)
        return defaultValue;
    sqlite3_int64 value = sqlite3_column_int64(statement, 0);
    return value < INT_MIN || value > INT_MAX ? defaultValue : static_cast<int>(value);
}

float SettingsStore::GetFloat(std::string_view key, float defaultValue) const {
    std::lock_guard<std::mutex> lock(mutex_);
    sqlite3_stmt* statement = WithKey(Statement::Select, key);
    StatementUse use(statement);
    if (!statement || sqlite3_step(statement) != SQLITE_ROW || sqlite3_column_type(statement, 0) != SQLITE_FLOAT)
        return defaultValue;
    return static_cast<float>(sqlite3_column_double(statement, 0));
}

bool SettingsStore::HasKey(std::string_view key) const {
    std::lock_guard<std::mutex> lock(mutex_);
    sqlite3_stmt* statement = WithKey(Statement::Exists, key);
    StatementUse use(statement);
    return statement && sqlite3_step(statement) == SQLITE_ROW;
}

bool SettingsStore::DeleteKey(std::string_view key) {
    std::lock_guard<std::mutex> lock(mutex_);
    return Run(WithKey(Statement::Delete, key), "delete", key);
}

bool SettingsStore::DeleteAll() {
    std::lock_guard<std::mutex> lock(mutex_);
    return Run(statements_[static_cast<int>(Statement::DeleteAll)], "delete", "every key");
}

bool SettingsStore::Save() {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!persistent_) return false;
    // A busy checkpoint is harmless: the committed writes stay durable in the journal.
    int rc = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    if (rc == SQLITE_OK || rc == SQLITE_BUSY) return true;
    Log::Warning("Settings store: cannot save " + file_.string() + ": " + sqlite3_errmsg(db_));
    return false;
}

}  // namespace engine
