/*
 * Wraps SQLite's default VFS in a second one, registered under its own name, that hands out files
 * whose methods check for a fault and then forward to the real file. Open puts those methods in
 * place, so later reads, writes and locks on the file come through here. The fault switches are
 * globals that the FaultyVfs object merely sets, as SQLite's callbacks never receive that object.
 */
#include "Support/FaultyVfs.h"

#include <sqlite3.h>

#include <atomic>
#include <cstring>

namespace Engine::Tests {

namespace {

// Shared by every FaultyVfs and every file of the layer, so two objects alive at once would
// overwrite each other's faults. They are atomic because SQLite may call in from another thread
// than the test's.
std::atomic<int> writeFault{0};
std::atomic<int> openFault{0};
std::atomic<bool> readOnly{false};

// A null name asks for the default VFS. The layer is never registered as the default, so this does
// not find the layer itself.
sqlite3_vfs* RealVfs() {
    static sqlite3_vfs* real = sqlite3_vfs_find(nullptr);
    return real;
}

// Our file, followed in memory by the real layer's file it passes every call on to.
struct File {
    // Must stay the first member: SQLite holds a pointer to it, which is cast back to File.
    sqlite3_file base;
    // The first byte after this struct, where Layer's szOsFile has reserved room for the real
    // file.
    sqlite3_file* Real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
};

sqlite3_file* Real(sqlite3_file* file) {
    return reinterpret_cast<File*>(file)->Real();
}

int Close(sqlite3_file* f) {
    return Real(f)->pMethods->xClose(Real(f));
}
int Read(sqlite3_file* f, void* data, int amount, sqlite3_int64 offset) {
    return Real(f)->pMethods->xRead(Real(f), data, amount, offset);
}
int Write(sqlite3_file* f, const void* data, int amount, sqlite3_int64 offset) {
    // Checked before forwarding, so a failing write leaves the real file as it was. It is read on
    // each call, so a fault set now also hits files opened earlier.
    if (int fault = writeFault.load()) return fault;
    return Real(f)->pMethods->xWrite(Real(f), data, amount, offset);
}
int Truncate(sqlite3_file* f, sqlite3_int64 size) {
    if (int fault = writeFault.load()) return fault;
    return Real(f)->pMethods->xTruncate(Real(f), size);
}
int Sync(sqlite3_file* f, int flags) {
    return Real(f)->pMethods->xSync(Real(f), flags);
}
int FileSize(sqlite3_file* f, sqlite3_int64* size) {
    return Real(f)->pMethods->xFileSize(Real(f), size);
}
int Lock(sqlite3_file* f, int level) {
    return Real(f)->pMethods->xLock(Real(f), level);
}
int Unlock(sqlite3_file* f, int level) {
    return Real(f)->pMethods->xUnlock(Real(f), level);
}
int CheckReservedLock(sqlite3_file* f, int* out) {
    return Real(f)->pMethods->xCheckReservedLock(Real(f), out);
}
int FileControl(sqlite3_file* f, int op, void* arg) {
    return Real(f)->pMethods->xFileControl(Real(f), op, arg);
}
int SectorSize(sqlite3_file* f) {
    return Real(f)->pMethods->xSectorSize(Real(f));
}
int DeviceCharacteristics(sqlite3_file* f) {
    return Real(f)->pMethods->xDeviceCharacteristics(Real(f));
}
int ShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out) {
    return Real(f)->pMethods->xShmMap(Real(f), region, size, extend, out);
}
int ShmLock(sqlite3_file* f, int offset, int n, int flags) {
    return Real(f)->pMethods->xShmLock(Real(f), offset, n, flags);
}
void ShmBarrier(sqlite3_file* f) {
    Real(f)->pMethods->xShmBarrier(Real(f));
}
int ShmUnmap(sqlite3_file* f, int deleteFlag) {
    return Real(f)->pMethods->xShmUnmap(Real(f), deleteFlag);
}
int Fetch(sqlite3_file* f, sqlite3_int64 offset, int amount, void** out) {
    return Real(f)->pMethods->xFetch(Real(f), offset, amount, out);
}
int Unfetch(sqlite3_file* f, sqlite3_int64 offset, void* page) {
    return Real(f)->pMethods->xUnfetch(Real(f), offset, page);
}

// Filled by position: the entries must keep the order of the fields in sqlite3_io_methods.
const sqlite3_io_methods kMethods = {
    3,
    Close,
    Read,
    Write,
    Truncate,
    Sync,
    FileSize,
    Lock,
    Unlock,
    CheckReservedLock,
    FileControl,
    SectorSize,
    DeviceCharacteristics,
    ShmMap,
    ShmLock,
    ShmBarrier,
    ShmUnmap,
    Fetch,
    Unfetch,
};

int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
    // SQLite calls xClose after an open, even a failed one, unless pMethods is null. Clearing it
    // first keeps the early returns below from closing a real file that was never opened.
    file->pMethods = nullptr;
    if (int fault = openFault.load()) return fault;
    if (readOnly.load()) {
        int exists = 0;
        // A null name, which SQLite passes for a temporary file, leaves `exists` at 0 and is
        // refused as well.
        if (name != nullptr) RealVfs()->xAccess(RealVfs(), name, SQLITE_ACCESS_EXISTS, &exists);
        if (!exists) return SQLITE_CANTOPEN;
        flags = (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
    }
    sqlite3_file* real = reinterpret_cast<File*>(file)->Real();
    const int rc = RealVfs()->xOpen(RealVfs(), name, real, flags, outFlags);
    // The real file is closed through our methods, so they must be in place when it opened.
    if (real->pMethods != nullptr) file->pMethods = &kMethods;
    return rc;
}

// Copying the real VFS keeps its other entries, such as delete and full path lookup, working
// without wrappers. The object is static because SQLite keeps the pointer it is given on
// registration.
sqlite3_vfs& Layer() {
    static sqlite3_vfs layer = [] {
        sqlite3_vfs copy = *RealVfs();
        copy.zName = FaultyVfs::Name;
        copy.szOsFile = static_cast<int>(sizeof(File)) + RealVfs()->szOsFile;
        copy.xOpen = Open;
        copy.pNext = nullptr;
        return copy;
    }();
    return layer;
}

}  // namespace

FaultyVfs::FaultyVfs() {
    // The layer stays registered after the destructor, so a later FaultyVfs finds it here and only
    // resets the faults.
    if (sqlite3_vfs_find(Name) == nullptr) sqlite3_vfs_register(&Layer(), 0);
    FailWritesWith(0);
    FailOpensWith(0);
    OpenReadOnly(false);
}

FaultyVfs::~FaultyVfs() {
    FailWritesWith(0);
    FailOpensWith(0);
    OpenReadOnly(false);
}

void FaultyVfs::FailWritesWith(int code) {
    writeFault = code;
}

void FaultyVfs::FailOpensWith(int code) {
    openFault = code;
}

// Looked at only in Open, so files that are already open keep the access they have.
void FaultyVfs::OpenReadOnly(bool value) {
    readOnly = value;
}

}  // namespace Engine::Tests
