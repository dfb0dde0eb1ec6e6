#pragma once
#include <sqlite3.h>

#include <string>

namespace engine::test {

// A SQLite file system that passes everything to the system's own, except the
// faults set on it: what a full disk, an unwritable companion file, a
// read-only mount or a failing disk would make SQLite see. While it lives it
// is SQLite's default, so a store opened then uses it. One at a time.
class FaultyVfs {
public:
    struct Faults {
        // Opening for writing a file whose name ends so ("-shm", ".db")
        // fails with openCode; opening it read-only still works.
        std::string unwritableSuffix = {};
        int openCode = SQLITE_CANTOPEN;
        // A read-only mount: an open for writing gives the file read-only, as
        // the system's own file system does when writing is refused.
        bool readOnlyMount = false;
        // The shared memory of a database opened for writing fails with this
        // code (an unwritable -shm beside it).
        int shmCode = SQLITE_OK;
        // Every write, truncation and growth of the shared memory fails with this code.
        int writeCode = SQLITE_OK;
        // Every read of the database file fails with this code.
        int readCode = SQLITE_OK;
    };

    explicit FaultyVfs(Faults faults);
    ~FaultyVfs();
    FaultyVfs(const FaultyVfs&) = delete;
    FaultyVfs& operator=(const FaultyVfs&) = delete;

    // Changes the faults, also for files already open through it.
    void Set(Faults faults);
    // Faults injected so far.
    int Injected() const;

private:
    sqlite3_vfs vfs_{};
};

}  // namespace engine::test
