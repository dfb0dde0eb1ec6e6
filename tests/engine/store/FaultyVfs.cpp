/*
 * Puts a layer between SQLite and the platform's default VFS that passes calls on, but can make
 * opens, reads, writes and shared-memory calls fail on demand. The constructor registers it as the
 * default, so connections opened afterwards go through Open, which wraps the real file and
 * installs the method table. Those methods consult the current faults on each call and count what
 * they inject. All of them share one global state, so only one FaultyVfs may exist at a time, and
 * it must outlive the connections that use it.
 */
#include "tests/engine/store/FaultyVfs.h"

#include <atomic>
#include <cstring>
#include <string_view>

namespace engine::test {
namespace {

struct State {
    FaultyVfs::Faults faults;
    sqlite3_vfs* real = nullptr;
    std::atomic<int> injected{0};
};
State* gState = nullptr;

// Our file: the methods below, then the real file's own structure.
struct File {
    // Must stay the first member: SQLite only knows this part, and Of() casts its pointer back to
    // the whole File.
    sqlite3_file base;
    bool isMainDb;
    bool writable;
    // The real file starts right behind this struct, in the extra room that szOsFile asks SQLite
    // to allocate.
    sqlite3_file* Real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
};

File* Of(sqlite3_file* file) { return reinterpret_cast<File*>(file); }

int Inject(int code) {
    ++gState->injected;
    return code;
}

bool WritesFail() { return gState->faults.writeCode != SQLITE_OK; }

int Close(sqlite3_file* f) {
    sqlite3_file* real = Of(f)->Real();
    // Without a method table the real file was never opened, so there is nothing to close.
    return real->pMethods ? real->pMethods->xClose(real) : SQLITE_OK;
}
int Read(sqlite3_file* f, void* data, int amount, sqlite3_int64 offset) {
    // Read faults hit the main database only; journal and WAL files can still be read.
    if (Of(f)->isMainDb && gState->faults.readCode != SQLITE_OK) return Inject(gState->faults.readCode);
    return Of(f)->Real()->pMethods->xRead(Of(f)->Real(), data, amount, offset);
}
int Write(sqlite3_file* f, const void* data, int amount, sqlite3_int64 offset) {
    // Unlike read faults, this applies to every file, journals and WAL included.
    if (WritesFail()) return Inject(gState->faults.writeCode);
    return Of(f)->Real()->pMethods->xWrite(Of(f)->Real(), data, amount, offset);
}
int Truncate(sqlite3_file* f, sqlite3_int64 size) {
    if (WritesFail()) return Inject(gState->faults.writeCode);
    return Of(f)->Real()->pMethods->xTruncate(Of(f)->Real(), size);
}
int Sync(sqlite3_file* f, int flags) { return Of(f)->Real()->pMethods->xSync(Of(f)->Real(), flags); }
int FileSize(sqlite3_file* f, sqlite3_int64* size) { return Of(f)->Real()->pMethods->xFileSize(Of(f)->Real(), size); }
int Lock(sqlite3_file* f, int level) { return Of(f)->Real()->pMethods->xLock(Of(f)->Real(), level); }
int Unlock(sqlite3_file* f, int level) { return Of(f)->Real()->pMethods->xUnlock(Of(f)->Real(), level); }
int CheckReservedLock(sqlite3_file* f, int* out) {
    return Of(f)->Real()->pMethods->xCheckReservedLock(Of(f)->Real(), out);
}
int FileControl(sqlite3_file* f, int op, void* arg) {
    return Of(f)->Real()->pMethods->xFileControl(Of(f)->Real(), op, arg);
}
int SectorSize(sqlite3_file* f) { return Of(f)->Real()->pMethods->xSectorSize(Of(f)->Real()); }
int DeviceCharacteristics(sqlite3_file* f) {
    return Of(f)->Real()->pMethods->xDeviceCharacteristics(Of(f)->Real());
}
int ShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out) {
    // Spares connections whose file was opened read-only.
    if (Of(f)->writable && gState->faults.shmCode != SQLITE_OK) return Inject(gState->faults.shmCode);
    // Growing the shared memory needs disk space too, so it fails along with writes, but with its
    // own code whatever writeCode says.
    if (extend && WritesFail()) return Inject(SQLITE_IOERR_SHMSIZE);
    return Of(f)->Real()->pMethods->xShmMap(Of(f)->Real(), region, size, extend, out);
}
int ShmLock(sqlite3_file* f, int offset, int n, int flags) {
    return Of(f)->Real()->pMethods->xShmLock(Of(f)->Real(), offset, n, flags);
}
void ShmBarrier(sqlite3_file* f) { Of(f)->Real()->pMethods->xShmBarrier(Of(f)->Real()); }
int ShmUnmap(sqlite3_file* f, int deleteFlag) {
    return Of(f)->Real()->pMethods->xShmUnmap(Of(f)->Real(), deleteFlag);
}

// Version 2 brings the shared-memory methods that WAL needs. The two null entries belong to
// version 3, so SQLite does not call them.
const sqlite3_io_methods kMethods = {
    2,       Close,         Read,       Write,    Truncate, Sync,     FileSize,
    Lock,    Unlock,        CheckReservedLock,    FileControl,        SectorSize,
    DeviceCharacteristics,  ShmMap,     ShmLock,  ShmBarrier,         ShmUnmap,
    nullptr, nullptr,
};

bool EndsWith(const char* name, const std::string& suffix) {
    // SQLite passes a null name for temporary files. An empty suffix must match nothing, as every
    // name ends with it.
    if (!name || suffix.empty()) return false;
    std::string_view text(name);
    return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
    File* file = Of(f);
    // SQLite closes a file whose method table is set even if opening failed. It stays null until
    // the real open succeeds, so a failed open is never closed through this layer.
    file->base.pMethods = nullptr;
    file->isMainDb = (flags & SQLITE_OPEN_MAIN_DB) != 0;
    if ((flags & SQLITE_OPEN_READWRITE) && EndsWith(name, gState->faults.unwritableSuffix))
        return Inject(gState->faults.openCode);
    if ((flags & SQLITE_OPEN_READWRITE) && gState->faults.readOnlyMount) {
        ++gState->injected;
        // The create flag has to go as well, since SQLite allows it only together with read-write.
        // The open then goes ahead and counts as injected although no error is returned.
        flags = (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
    }
    // Clears the real file's method pointer, which Close tests.
    std::memset(file->Real(), 0, static_cast<size_t>(gState->real->szOsFile));
    int opened = 0;
    int rc = gState->real->xOpen(gState->real, name, file->Real(), flags, &opened);
    if (outFlags) *outFlags = opened;
    // Taken from what the real VFS granted, not from what was asked, because it may fall back to
    // read-only.
    file->writable = (opened & SQLITE_OPEN_READWRITE) != 0;
    if (rc == SQLITE_OK) file->base.pMethods = &kMethods;
    return rc;
}

int Delete(sqlite3_vfs*, const char* name, int syncDir) { return gState->real->xDelete(gState->real, name, syncDir); }
int Access(sqlite3_vfs*, const char* name, int flags, int* out) {
    return gState->real->xAccess(gState->real, name, flags, out);
}
int FullPathname(sqlite3_vfs*, const char* name, int size, char* out) {
    return gState->real->xFullPathname(gState->real, name, size, out);
}
int Randomness(sqlite3_vfs*, int size, char* out) { return gState->real->xRandomness(gState->real, size, out); }
int Sleep(sqlite3_vfs*, int micro) { return gState->real->xSleep(gState->real, micro); }
int CurrentTime(sqlite3_vfs*, double* out) { return gState->real->xCurrentTime(gState->real, out); }
int LastError(sqlite3_vfs*, int size, char* out) { return gState->real->xGetLastError(gState->real, size, out); }
int CurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* out) {
    return gState->real->xCurrentTimeInt64(gState->real, out);
}

}  // namespace

FaultyVfs::FaultyVfs(Faults faults) {
    gState = new State{std::move(faults)};
    // Looked up before registering below; afterwards the default would be this layer itself, and
    // its calls would never end.
    gState->real = sqlite3_vfs_find(nullptr);
    vfs_.iVersion = 2;
    vfs_.szOsFile = static_cast<int>(sizeof(File)) + gState->real->szOsFile;
    vfs_.mxPathname = gState->real->mxPathname;
    vfs_.zName = "zg-faulty";
    vfs_.xOpen = Open;
    vfs_.xDelete = Delete;
    vfs_.xAccess = Access;
    vfs_.xFullPathname = FullPathname;
    vfs_.xDlOpen = nullptr;
    vfs_.xRandomness = Randomness;
    vfs_.xSleep = Sleep;
    vfs_.xCurrentTime = CurrentTime;
    vfs_.xGetLastError = LastError;
    vfs_.xCurrentTimeInt64 = CurrentTimeInt64;
    // The 1 makes this the default VFS, so code under test needs no change to use it.
    sqlite3_vfs_register(&vfs_, 1);
}

FaultyVfs::~FaultyVfs() {
    // Unregistered before the state goes, so that no new open can reach a null gState.
    sqlite3_vfs_unregister(&vfs_);
    delete gState;
    gState = nullptr;
}

// Files already open see the new faults on their next call, while open faults and the read-only
// mount affect later opens only. The count carries on.
void FaultyVfs::Set(Faults faults) { gState->faults = std::move(faults); }

int FaultyVfs::Injected() const { return gState->injected.load(); }

}  // namespace engine::test
