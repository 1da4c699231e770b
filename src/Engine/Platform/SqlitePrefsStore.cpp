/*
 * Keeps preferences as key, kind and value rows in one SQLite file, inside a folder locked by
 * holding it open. Opening runs in a fixed order: refuse odd file kinds, make the folder, lock it,
 * put orphaned journals aside, then open, check and trial-write the database. A damaged store is
 * read for what is left, renamed and replaced by a fresh one, while other failures undo what
 * opening made and throw. Afterwards the getters and setters share statements prepared once, each
 * reset and unbound after use. Writes that commit call the optional afterCommit hook, and failures
 * after opening are logged, not thrown.
 */
#include "Engine/Platform/SqlitePrefsStore.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <limits>
#include <system_error>

#include "Engine/Log.h"
#include "Engine/Platform/PlatformError.h"
#include "Engine/PrefsBatch.h"
#include "Engine/TextNumber.h"

namespace fs = std::filesystem;

namespace Engine::Platform {

namespace {

// These numbers are stored in the kind column, so changing them would make existing stores read
// back wrongly.
constexpr int KindInt = 0;
constexpr int KindString = 1;

// The parameter order is what BindEntry binds. On an existing key all three value columns are
// replaced, so a key that changes from string to integer keeps no old text.
constexpr const char* UpsertSql =
    "INSERT INTO prefs (key, kind, int_value, text_value) VALUES (?1, ?2, ?3, ?4) "
    "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, int_value = excluded.int_value, "
    "text_value = excluded.text_value";

// Local time as eight digits, a dash and six digits, for the names of files put aside: 15
// characters and the terminator, well within the 32 of the buffer. Two calls in the same second
// give the same text, which is why the callers add a number when a name is taken.
std::string Timestamp() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

// Looks at the path itself and does not follow a link, so a dangling link counts as existing. A
// path that cannot be examined counts as absent, since the error is dropped.
bool Exists(const fs::path& path) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(path, ec));
}

// One stored column as SQLite holds it, so a salvaged row goes back with its own types.
struct Cell {
    // SQLITE_NULL as the start value means an untouched cell is bound as NULL by the default case
    // of Bind.
    int type = SQLITE_NULL;
    sqlite3_int64 integer = 0;
    double real = 0;
    std::string bytes;

    static Cell Read(sqlite3_stmt* statement, int column) {
        Cell cell;
        // The type is asked for first, because SQLite leaves it undefined once a column read has
        // converted the value.
        cell.type = sqlite3_column_type(statement, column);
        if (cell.type == SQLITE_INTEGER) cell.integer = sqlite3_column_int64(statement, column);
        if (cell.type == SQLITE_FLOAT) cell.real = sqlite3_column_double(statement, column);
        // Text is read as raw bytes with an explicit length, so zero bytes inside a value survive
        // the round trip.
        if (cell.type == SQLITE_TEXT || cell.type == SQLITE_BLOB) {
            const void* data = sqlite3_column_blob(statement, column);
            const int size = sqlite3_column_bytes(statement, column);
            // SQLite returns a null pointer for a zero-length blob. The bytes then stay empty but
            // the type is kept, so the cell goes back as an empty blob and not as NULL.
            if (data != nullptr) cell.bytes.assign(static_cast<const char*>(data), size);
        }
        return cell;
    }
    // Indexes here start at 1, unlike the columns of Read, which start at 0. SQLITE_TRANSIENT
    // makes SQLite copy the bytes, so the cell need not outlive the call.
    void Bind(sqlite3_stmt* statement, int index) const {
        const int size = static_cast<int>(bytes.size());
        switch (type) {
            case SQLITE_INTEGER:
                sqlite3_bind_int64(statement, index, integer);
                break;
            case SQLITE_FLOAT:
                sqlite3_bind_double(statement, index, real);
                break;
            case SQLITE_TEXT:
                sqlite3_bind_text(statement, index, bytes.data(), size, SQLITE_TRANSIENT);
                break;
            case SQLITE_BLOB:
                sqlite3_bind_blob(statement, index, bytes.data(), size, SQLITE_TRANSIENT);
                break;
            default:
                sqlite3_bind_null(statement, index);
        }
    }
};

// Fields stand in the column order of the SELECT in ReadWhatIsLeft and of the INSERT in Restore;
// the three have to change together.
struct Row {
    Cell key;
    Cell kind;
    Cell intValue;
    Cell textValue;
};

// Every row that a plain read of a damaged store still returns, in table order, up to the
// first page SQLite cannot read.
std::vector<Row> ReadWhatIsLeft(const fs::path& path, const char* vfs) {
    std::vector<Row> rows;
    sqlite3* openedDb = nullptr;
    // Without SQLITE_OPEN_CREATE a missing file is an error and no empty one is made, and
    // read-only access keeps the salvage from writing rows to the damaged store.
    const int rc = sqlite3_open_v2(path.c_str(), &openedDb, SQLITE_OPEN_READONLY, vfs);
    // Takes ownership before the result is looked at, since a failed open may still hand back a
    // connection that has to be closed.
    const SqliteHandle::Connection db(openedDb);
    if (rc != SQLITE_OK) return rows;
    sqlite3_stmt* prepared = nullptr;
    if (sqlite3_prepare_v2(db.get(), "SELECT key, kind, int_value, text_value FROM prefs", -1,
                           &prepared, nullptr) != SQLITE_OK)
        return rows;
    const SqliteHandle::Statement select(prepared);
    // The end of the table and a read error both end the loop, so the rows gathered before a bad
    // page are still returned.
    while (sqlite3_step(select.get()) == SQLITE_ROW) {
        Row row{Cell::Read(select.get(), 0), Cell::Read(select.get(), 1),
                Cell::Read(select.get(), 2), Cell::Read(select.get(), 3)};
        // The fresh table declares its key NOT NULL, so a row without one could not be put back.
        if (row.key.type != SQLITE_NULL) rows.push_back(std::move(row));
    }
    return rows;
}

// Puts salvaged rows into a fresh store in one transaction; returns how many went in.
int Restore(sqlite3* db, const std::vector<Row>& rows) {
    // With nothing to restore, no transaction is started.
    if (rows.empty()) return 0;
    sqlite3_stmt* prepared = nullptr;
    // DO NOTHING makes the first row of a repeated key win. A damaged table can return the same
    // key twice, and the later copy must not end the restore.
    if (sqlite3_prepare_v2(db,
                           "INSERT INTO prefs (key, kind, int_value, text_value) "
                           "VALUES (?1, ?2, ?3, ?4) ON CONFLICT(key) DO NOTHING",
                           -1, &prepared, nullptr) != SQLITE_OK) {
        return 0;
    }
    SqliteHandle::Statement statement(prepared);
    sqlite3_stmt* insert = statement.get();
    int restored = 0;
    // From here ok means that the transaction is open and worth committing; once it is false the
    // loop stops and the rollback below runs.
    bool ok = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
    for (const Row& row : rows) {
        if (!ok) break;
        row.key.Bind(insert, 1);
        row.kind.Bind(insert, 2);
        row.intValue.Bind(insert, 3);
        row.textValue.Bind(insert, 4);
        const int rc = sqlite3_step(insert);
        // A row that breaks the table's rules (no kind) is left out; the others go in.
        if (rc == SQLITE_DONE) {
            // A skipped duplicate also ends in SQLITE_DONE but changes no row. Two rows with the
            // same key therefore count as 1, not 2.
            restored += sqlite3_changes(db) > 0 ? 1 : 0;
        } else if ((rc & 0xff) != SQLITE_CONSTRAINT) {
            // The mask strips the extended part of the code: a NOT NULL violation is 1299, and
            // 1299 & 0xff is 19, SQLITE_CONSTRAINT. Any other error abandons the whole restore.
            ok = false;
        }
        // A statement that has been stepped takes no new bindings until it is reset, so this has
        // to happen before the next row, also after a failed one.
        sqlite3_reset(insert);
        sqlite3_clear_bindings(insert);
    }
    statement.reset();
    if (ok && sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK) return restored;
    // Reached after a failed BEGIN too, where there is nothing to roll back and the error is
    // ignored. Returning 0 keeps the reported count equal to what was committed.
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    return 0;
}

}  // namespace

// Compares the primary code, the low 8 bits, so extended variants match as well:
// SQLITE_CORRUPT_VTAB is 267, and 267 & 0xff is 11, SQLITE_CORRUPT. The constructor starts a
// recovery only on this answer.
bool SqlitePrefsStore::Failure::Damaged() const {
    const int primary = code & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

// Decides whether OpenWithRetries tries again. The extended code 517, SQLITE_BUSY_SNAPSHOT, masks
// to 5 and so counts as busy.
bool SqlitePrefsStore::Failure::Busy() const {
    const int primary = code & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

SqlitePrefsStore::SqlitePrefsStore(const fs::path& folder) : SqlitePrefsStore(folder, Options()) {}

SqlitePrefsStore::SqlitePrefsStore(const fs::path& folder, const Options& options)
    : folder_(folder), path_(folder / FileName), options_(options) {
    // Comes before anything is created, so that this refusal leaves the disk as it was.
    RefuseOddFiles();
    const std::vector<fs::path> madeFolders = MakeFolder();
    // The lock is taken before any store file is moved or opened, so two copies of the game that
    // both lock cannot repair the same store at once. LockFolder cleans up after itself when it
    // throws, as the try block has not begun.
    if (options_.lockFolder) LockFolder(madeFolders);
    try {
        // Has to precede the listing below: the old journal names must be free when SQLite opens
        // the file, and must not count as files that were there before.
        const auto leftovers = MoveAsideLeftovers();
        const std::vector<fs::path> filesBefore = StoreFiles();
        // Noted before opening, because opening creates the file. Only a store that was already
        // there can be recovered from damage.
        const bool existed = Exists(path_);
        const std::optional<Failure> failure = OpenWithRetries();
        if (!failure) {
            // Opening has itself committed a row (see ProbeWrite), so the hook is told about it.
            Committed();
            return;
        }
        if (existed && failure->Damaged()) {
            RecoverFromDamage(*failure);
            // Filled in after RecoverFromDamage, which sets both the count of saved rows and the
            // path they were moved to.
            recovery_ = {PrefsRecovery::Cause::Damaged, savedFromDamage_, movedAside_.string()};
            Committed();
            return;
        }
        // New files go first: a journal made by the failed attempt would occupy the name that a
        // leftover is about to be moved back to.
        RemoveWhatOpeningMade(filesBefore, madeFolders);
        // The leftovers go back where they were: a refusal changes nothing on disk.
        std::error_code ec;
        for (const auto& [from, to] : leftovers) fs::rename(to, from, ec);
        throw PlatformError(Explain(*failure));
    } catch (...) {
        // The destructor does not run for an object whose constructor throws, and the lock is a
        // plain descriptor, so it has to be let go here.
        Close();
        throw;
    }
}

SqlitePrefsStore::~SqlitePrefsStore() {
    Close();
}

namespace {
// What a path is when it is there but not a plain file or folder; empty for those and for
// nothing at all.
std::string OddKind(const fs::path& path, bool folder) {
    struct stat info {};
    // lstat describes a link itself and not its target, which is what lets the next test see one.
    // A path that cannot be examined is treated like one that is not there.
    if (::lstat(path.c_str(), &info) != 0) return {};
    if (S_ISLNK(info.st_mode)) return "a symbolic link";
    if (folder ? S_ISDIR(info.st_mode) : S_ISREG(info.st_mode)) return {};
    if (S_ISDIR(info.st_mode)) return "a folder";
    if (S_ISFIFO(info.st_mode)) return "a FIFO";
    if (S_ISCHR(info.st_mode) || S_ISBLK(info.st_mode)) return "a device";
    if (S_ISSOCK(info.st_mode)) return "a socket";
    return folder ? "not a folder" : "not a regular file";
}
}  // namespace

// Checks the folder and the four names SQLite may use in it, before any of them is opened. Absent
// paths pass, since a first start has none of them. Links higher up in the folder's path are
// followed and not reported.
void SqlitePrefsStore::RefuseOddFiles() const {
    const std::string unchanged = "; nothing was changed";
    if (const std::string kind = OddKind(folder_, true); !kind.empty()) {
        throw PlatformError("the data folder '" + folder_.string() + "' is " + kind +
                            ": the game keeps its store only in a real folder (choose another "
                            "with --data-dir DIR or LUMORA_DATA_DIR)" +
                            unchanged);
    }
    // The empty suffix is the store itself; the other three are the names SQLite forms by
    // appending to it.
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
        fs::path file = path_;
        file += suffix;
        if (const std::string kind = OddKind(file, false); !kind.empty()) {
            throw PlatformError("the settings store file '" + file.string() + "' is " + kind +
                                ": the game opens only a regular file of its own" + unchanged);
        }
    }
}

// Holds an exclusive flock on the folder itself, so no lock file is needed. The kernel drops the
// lock with its last descriptor, so a crash leaves nothing stale behind.
void SqlitePrefsStore::LockFolder(const std::vector<fs::path>& madeFolders) {
    // O_NOFOLLOW and O_DIRECTORY refuse a link or another kind of file put there since
    // RefuseOddFiles looked. O_CLOEXEC matters because a flock is shared by inherited descriptors:
    // a program started from the game would otherwise keep the folder locked.
    const int fd = ::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    int error = fd < 0 ? errno : 0;
    if (fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Saved before close, which may overwrite errno.
        error = errno;
        ::close(fd);
    } else if (fd >= 0) {
        // The descriptor stays open for the life of the store, as closing it in Close is what ends
        // the lock.
        lockFd_ = fd;
        return;
    }
    std::error_code ec;
    // The list runs from the deepest folder up, so each one is empty by the time its turn comes;
    // one that holds something is left alone.
    for (const fs::path& made : madeFolders) fs::remove(made, ec);
    // With LOCK_NB this error means that another open descriptor holds the lock; other errors get
    // the general message below.
    if (error == EWOULDBLOCK) {
        throw PlatformError(
            "Lumora is already running: another copy of the game uses the data "
            "folder '" +
            folder_.string() + "'; nothing was changed");
    }
    throw PlatformError("cannot hold the data folder '" + folder_.string() +
                        "': " + std::strerror(error) + "; nothing was changed");
}

// Handles a store file that is gone while its -wal or -journal remains. Returns the renames as
// pairs of old and new path, so that the constructor can reverse them if opening is refused.
std::vector<std::pair<fs::path, fs::path>> SqlitePrefsStore::MoveAsideLeftovers() {
    std::vector<std::pair<fs::path, fs::path>> moved;
    if (Exists(path_)) return moved;
    fs::path wal = path_;
    wal += "-wal";
    fs::path journal = path_;
    journal += "-journal";
    // A -shm file alone is no reason to act, since it is just an index of the log and holds no
    // data of its own.
    if (!Exists(wal) && !Exists(journal)) return moved;
    // A journal without its store cannot be replayed into anything: SQLite would apply it to a
    // fresh file. It is kept aside for whoever wants to look at it.
    fs::path aside = path_;
    aside += ".missing-" + Timestamp();
    // A name counts as taken when either journal already uses it. The second candidate ends in -2,
    // the third in -3, each with a newly read clock.
    for (int n = 2;
         Exists(fs::path(aside.string() + "-wal")) || Exists(fs::path(aside.string() + "-journal"));
         ++n) {
        aside = path_;
        aside += ".missing-" + Timestamp() + "-" + std::to_string(n);
    }
    std::string shown;
    // The -shm comes last, so the path shown to the player is that of a journal, at least one of
    // which is known to exist here.
    for (const char* suffix : {"-wal", "-journal", "-shm"}) {
        fs::path from = path_;
        from += suffix;
        if (!Exists(from)) continue;
        fs::path to = aside;
        to += suffix;
        std::error_code ec;
        fs::rename(from, to, ec);
        if (ec) {
            for (const auto& [back, now] : moved) fs::rename(now, back, ec);
            throw PlatformError("the settings store '" + path_.string() +
                                "' is missing and its leftover '" + from.string() +
                                "' cannot be moved aside: " + ec.message() +
                                "; nothing was changed");
        }
        moved.emplace_back(from, to);
        if (shown.empty()) shown = to.string();
    }
    // The count is 0 because nothing is read back from the orphaned journals.
    recovery_ = {PrefsRecovery::Cause::Missing, 0, shown};
    Log::Warning("settings store '" + path_.string() + "' is missing beside its journal; moved " +
                 "the leftovers aside to '" + shown + "' and started a fresh store");
    return moved;
}

// The first non-empty source wins: the option, LUMORA_DATA_DIR, XDG_DATA_HOME, then HOME, with the
// current folder as the last resort. The first two are used exactly as given, while the others get
// a lumora folder of their own beneath them. An empty variable counts as unset.
fs::path SqlitePrefsStore::ResolveFolder(const std::string& dataDirOption) {
    if (!dataDirOption.empty()) return dataDirOption;
    const char* fromEnv = std::getenv("LUMORA_DATA_DIR");
    if (fromEnv != nullptr && *fromEnv != '\0') return fromEnv;
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg != nullptr && *xdg != '\0') return fs::path(xdg) / "lumora";
    const char* home = std::getenv("HOME");
    fs::path base = (home != nullptr && *home != '\0') ? home : ".";
    return base / ".local" / "share" / "lumora";
}

// Creates the folder with its missing parents and returns the missing ones deepest first. When
// just /a exists, /a/b/c gives the list /a/b/c, /a/b; they are created from the back, and callers
// can remove them from the front, child before parent.
std::vector<fs::path> SqlitePrefsStore::MakeFolder() {
    std::vector<fs::path> missing;
    for (fs::path p = folder_; !p.empty() && !Exists(p); p = p.parent_path()) {
        missing.push_back(p);
        // The parent of the root is the root itself, so without this the loop would not end if
        // even that looked absent. A relative path ends by becoming empty.
        if (p == p.parent_path()) break;
    }
    std::error_code ec;
    // Made for this user alone, whatever the umask (the XDG base directory rules ask for it).
    for (auto it = missing.rbegin(); it != missing.rend() && !ec; ++it) {
        // EEXIST is accepted because another process may create the same folder between the check
        // and this call.
        if (::mkdir(it->c_str(), 0700) != 0 && errno != EEXIST) {
            ec = std::error_code(errno, std::generic_category());
        }
    }
    if (ec || !fs::is_directory(folder_)) {
        for (const fs::path& made : missing) fs::remove(made, ec);
        throw PlatformError("cannot create the data folder '" + folder_.string() +
                            "': " + (ec ? ec.message() : "not a directory") +
                            " (choose another with --data-dir DIR or LUMORA_DATA_DIR)");
    }
    return missing;
}

// Tries again only while the store is locked by someone else; damage, a full disk or missing
// rights would not go away by waiting. A setting of zero or less still gives one attempt.
std::optional<SqlitePrefsStore::Failure> SqlitePrefsStore::OpenWithRetries() {
    std::optional<Failure> failure;
    const int attempts = options_.openAttempts > 0 ? options_.openAttempts : 1;
    // SQLite itself waits busyTimeoutMs for a lock at every step of each try.
    for (int attempt = 0; attempt < attempts; ++attempt) {
        failure = TryOpen();
        if (!failure || !failure->Busy()) break;
    }
    return failure;
}

// Opens, configures and proves the store in one go. On success db_ and all the statements are
// ready; on failure everything is closed again, so a later attempt starts clean and the files can
// be renamed or removed.
std::optional<SqlitePrefsStore::Failure> SqlitePrefsStore::TryOpen() {
    auto fail = [this](int code, const std::string& message) {
        // Read before closing, because the operating system's error is kept in the connection.
        const int systemError = db_ != nullptr ? sqlite3_system_errno(db_.get()) : 0;
        CloseDatabase();
        return Failure{code, message, systemError};
    };
    sqlite3* opened = nullptr;
    const int rc = sqlite3_open_v2(path_.c_str(), &opened,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, options_.vfs);
    db_.reset(opened);  // a failed open still returns a handle to close
    if (rc != SQLITE_OK) {
        // Copied into a string, since SQLite's message belongs to the connection that fail is
        // about to close.
        const std::string message = db_ != nullptr ? sqlite3_errmsg(db_.get()) : sqlite3_errstr(rc);
        const int code = db_ != nullptr ? sqlite3_extended_errcode(db_.get()) : rc;
        return fail(code, message);
    }
    // From now on result codes carry extra detail above the low 8 bits, so comparisons with
    // primary codes have to mask them, as Restore does.
    sqlite3_extended_result_codes(db_.get(), 1);
    sqlite3_busy_timeout(db_.get(), options_.busyTimeoutMs);
    // SQLite quietly falls back to reading a file it may not write.
    if (sqlite3_db_readonly(db_.get(), "main") == 1) {
        // Passing SQLITE_READONLY leads Explain to its advice about permissions.
        return fail(SQLITE_READONLY, "the file may be read but not written");
    }
    // The write-ahead log with full sync makes each commit durable when it returns and keeps
    // commits cheap; a filesystem without shared memory falls back to a rollback journal, which
    // is just as durable with synchronous=FULL. A folder that is copied elsewhere after each
    // commit asks for the rollback journal, so the main file alone holds every commit.
    const char* journal =
        options_.rollbackJournal ? "PRAGMA journal_mode=DELETE" : "PRAGMA journal_mode=WAL";
    for (const char* sql :
         {journal, "PRAGMA synchronous=FULL",
          "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT "
          "NULL, int_value INTEGER, text_value TEXT)",
          // How often the store was opened: the row each opening writes to prove it can.
          "CREATE TABLE IF NOT EXISTS openings (id INTEGER PRIMARY KEY, count INTEGER NOT NULL)"}) {
        if (sqlite3_exec(db_.get(), sql, nullptr, nullptr, nullptr) != SQLITE_OK) {
            return fail(sqlite3_extended_errcode(db_.get()),
                        std::string(sql) + ": " + sqlite3_errmsg(db_.get()));
        }
    }
    // Comes before the trial write, so a store found damaged gets no further row written into it.
    if (auto damage = DamageVerdict()) return fail(damage->code, damage->message);
    if (auto failure = Prepare()) return fail(failure->code, failure->message);
    // This failure is returned as it is, because ProbeWrite has already noted the system error,
    // and its rollback may have replaced the one in the connection.
    if (auto failure = ProbeWrite()) {
        CloseDatabase();
        return failure;
    }
    return std::nullopt;
}

// Proves by a real commit that the store can be written, so a full disk or a foreign lock shows at
// the start and not at the first saved setting. The one row with id 1 starts at count 1; the third
// successful opening leaves it at 3.
std::optional<SqlitePrefsStore::Failure> SqlitePrefsStore::ProbeWrite() {
    for (const char* sql : {"BEGIN IMMEDIATE",
                            "INSERT INTO openings (id, count) VALUES (1, 1) "
                            "ON CONFLICT(id) DO UPDATE SET count = count + 1",
                            "COMMIT"}) {
        if (sqlite3_exec(db_.get(), sql, nullptr, nullptr, nullptr) != SQLITE_OK) {
            // Built before the rollback, which would overwrite the connection's error.
            Failure failure{sqlite3_extended_errcode(db_.get()),
                            std::string("a trial write failed: ") + sqlite3_errmsg(db_.get()),
                            sqlite3_system_errno(db_.get())};
            // Autocommit is off only inside a transaction, so a failed BEGIN skips the rollback.
            if (sqlite3_get_autocommit(db_.get()) == 0)
                sqlite3_exec(db_.get(), "ROLLBACK", nullptr, nullptr, nullptr);
            return failure;
        }
    }
    return std::nullopt;
}

// Runs SQLite's quick check and looks at its first row, which is the single word ok for a sound
// file and otherwise describes the first problem found.
std::optional<SqlitePrefsStore::Failure> SqlitePrefsStore::DamageVerdict() {
    sqlite3_stmt* prepared = nullptr;
    std::optional<Failure> failure;
    const int rc = sqlite3_prepare_v2(db_.get(), "PRAGMA quick_check", -1, &prepared, nullptr);
    const SqliteHandle::Statement statement(prepared);
    sqlite3_stmt* check = statement.get();
    if (rc != SQLITE_OK) {
        // Keeps the real code of a check that could not run. If another program's lock was the
        // cause, the result is Busy and is tried again, not mistaken for damage.
        failure = Failure{sqlite3_extended_errcode(db_.get()),
                          std::string("integrity check failed: ") + sqlite3_errmsg(db_.get())};
    } else if (sqlite3_step(check) != SQLITE_ROW) {
        failure = Failure{sqlite3_extended_errcode(db_.get()),
                          std::string("integrity check failed: ") + sqlite3_errmsg(db_.get())};
    } else {
        const unsigned char* verdict = sqlite3_column_text(check, 0);
        const std::string text = verdict != nullptr ? reinterpret_cast<const char*>(verdict) : "";
        // The check ran without an SQLite error, so the code is set by hand to make Damaged() true
        // and start the recovery.
        if (text != "ok") failure = Failure{SQLITE_CORRUPT, "integrity check failed: " + text};
    }
    return failure;
}

std::optional<SqlitePrefsStore::Failure> SqlitePrefsStore::Prepare() {
    // Pairs each statement with the member that owns it. The copy takes the source key as ?1 and
    // the target as ?2, the order CopyKey binds. CloseDatabase lists the same members, so a new
    // one has to be added there too.
    const std::pair<const char*, SqliteHandle::Statement*> statements[] = {
        {"SELECT kind, int_value, text_value FROM prefs WHERE key = ?1", &select_},
        {UpsertSql, &upsert_},
        {"DELETE FROM prefs WHERE key = ?1", &delete_},
        {"DELETE FROM prefs", &deleteAll_},
        {"INSERT INTO prefs (key, kind, int_value, text_value) "
         "SELECT ?2, kind, int_value, text_value FROM prefs WHERE key = ?1 "
         "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, int_value = excluded.int_value, "
         "text_value = excluded.text_value",
         &copy_},
        {"BEGIN IMMEDIATE", &begin_},
        {"COMMIT", &commit_},
        {"ROLLBACK", &rollback_},
    };
    for (const auto& [sql, statement] : statements) {
        sqlite3_stmt* prepared = nullptr;
        // The persistent flag tells SQLite that these statements are kept and used many times.
        const int rc =
            sqlite3_prepare_v3(db_.get(), sql, -1, SQLITE_PREPARE_PERSISTENT, &prepared, nullptr);
        // SQLite sets the pointer to null on an error, so storing it before the check leaves the
        // member empty.
        statement->reset(prepared);
        if (rc != SQLITE_OK) {
            return Failure{sqlite3_extended_errcode(db_.get()),
                           std::string(sql) + ": " + sqlite3_errmsg(db_.get())};
        }
    }
    return std::nullopt;
}

// The order matters: rows are read while the log still lies beside the store, then the files are
// renamed, and only then can TryOpen create a fresh store under the old name. The failed attempt
// has already closed its connection.
void SqlitePrefsStore::RecoverFromDamage(const Failure& damage) {
    const std::vector<Row> rows = ReadWhatIsLeft(path_, options_.vfs);
    MoveAside(damage.message);
    if (auto again = TryOpen()) {
        throw PlatformError("the settings store '" + path_.string() + "' is damaged (" +
                            damage.message + "); it was moved aside to '" + movedAside_.string() +
                            "', but no fresh store can be made: " + again->message);
    }
    savedFromDamage_ = Restore(db_.get(), rows);
    Log::Warning("settings store '" + path_.string() + "' is damaged (" + damage.message +
                 "); moved it aside to '" + movedAside_.string() +
                 "' and started a fresh store with the " + std::to_string(savedFromDamage_) +
                 " values that could still be read");
}

void SqlitePrefsStore::MoveAside(const std::string& reason) {
    fs::path aside = path_;
    aside += ".corrupt-" + Timestamp();
    // Never renames over an earlier damaged copy: when the name is taken, -2, -3 and so on are
    // added.
    for (int n = 2; Exists(aside); ++n) {
        aside = path_;
        aside += ".corrupt-" + Timestamp() + "-" + std::to_string(n);
    }
    std::error_code ec;
    // The main file goes first. If it cannot be moved, its side files have not been touched when
    // the error is thrown.
    fs::rename(path_, aside, ec);
    if (ec) {
        throw PlatformError("the settings store '" + path_.string() + "' is damaged (" + reason +
                            ") and cannot be moved aside to '" + aside.string() +
                            "': " + ec.message());
    }
    // The log and index files belong to the damaged store; they go with it.
    for (const char* suffix : {"-wal", "-shm", "-journal"}) {
        fs::path side = path_;
        side += suffix;
        if (Exists(side)) {
            // The suffix is put after the new name, so the log still matches its store and SQLite
            // can find it when the copy is opened for inspection.
            fs::path sideAside = aside;
            sideAside += suffix;
            fs::rename(side, sideAside, ec);
        }
    }
    movedAside_ = aside;
}

// Called before opening and again after a failure; the difference between the two lists is what
// the attempt created.
std::vector<fs::path> SqlitePrefsStore::StoreFiles() const {
    std::vector<fs::path> files;
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
        fs::path file = path_;
        file += suffix;
        if (Exists(file)) files.push_back(file);
    }
    return files;
}

// Expects the database to be closed. If the store was there before and now has a -wal beside it,
// just the -wal is removed; with no store before, both go.
void SqlitePrefsStore::RemoveWhatOpeningMade(const std::vector<fs::path>& filesBefore,
                                             const std::vector<fs::path>& madeFolders) {
    std::error_code ec;
    // A journal this attempt made holds nothing committed: the attempt failed before it could.
    for (const fs::path& file : StoreFiles()) {
        if (std::find(filesBefore.begin(), filesBefore.end(), file) == filesBefore.end()) {
            fs::remove(file, ec);
        }
    }
    for (const fs::path& folder : madeFolders) fs::remove(folder, ec);  // only when empty
}

// Turns a failure into a message that says what the player can do. The order of the tests decides
// when several fit: a lock first, then a full disk, then missing rights.
std::string SqlitePrefsStore::Explain(const Failure& failure) const {
    const std::string store = "the settings store '" + path_.string() + "'";
    const std::string unchanged = "; nothing was changed";
    const int primary = failure.code & 0xff;
    if (failure.Busy()) {
        const int attempts = options_.openAttempts > 0 ? options_.openAttempts : 1;
        char waited[32];
        // One busy timeout is counted per attempt: 2 attempts of 750 ms give 1500 / 1000.0, shown
        // as 1.5. The divisor is a floating-point number to keep the fraction.
        std::snprintf(waited, sizeof waited, "%.1f", attempts * options_.busyTimeoutMs / 1000.0);
        return store + " is in use by another program (still locked after " + waited +
               " s); close the other program, perhaps another copy of the game, and start again" +
               unchanged;
    }
    // The system's error is consulted as well, because a full disk or an exceeded quota can reach
    // SQLite as a general I/O error.
    const int error = failure.systemError;
    if (primary == SQLITE_FULL || error == ENOSPC || error == EDQUOT) {
        return "cannot write " + store + ": the disk is full (" + failure.message +
               "); free some space and start again" + unchanged;
    }
    if (primary == SQLITE_CANTOPEN || primary == SQLITE_PERM || primary == SQLITE_READONLY ||
        primary == SQLITE_AUTH || error == EACCES || error == EPERM || error == EROFS) {
        const std::string why =
            error != 0 ? failure.message + ", " + std::strerror(error) : failure.message;
        return "cannot open " + store + " for writing: " + why +
               " (check the permissions of the file and of its folder, or choose another folder "
               "with --data-dir DIR or LUMORA_DATA_DIR)" +
               unchanged;
    }
    return "cannot use " + store + ": " + failure.message + unchanged;
}

// Closes the database before letting go of the lock, so another copy of the game cannot get in
// while this one still has the store open. Setting lockFd_ to -1 makes a second call do nothing.
void SqlitePrefsStore::Close() {
    CloseDatabase();
    if (lockFd_ >= 0) ::close(lockFd_);  // closing the folder lets go of its lock
    lockFd_ = -1;
}

// Also used on a half-opened store: resetting an empty handle has no effect. The lock is left
// alone, so the folder stays held between attempts.
void SqlitePrefsStore::CloseDatabase() {
    // Statements before the connection they belong to.
    for (SqliteHandle::Statement* statement :
         {&select_, &upsert_, &delete_, &deleteAll_, &copy_, &begin_, &commit_, &rollback_})
        statement->reset();
    db_.reset();
}

// Sorts the connection's latest error into a short phrase in lastWriteProblem_ and logs the full
// text. It has to run before another SQLite call on the connection replaces that error, hence its
// place ahead of resets and rollbacks.
void SqlitePrefsStore::ReportError(const char* what) {
    const int code = db_ != nullptr ? sqlite3_extended_errcode(db_.get()) : SQLITE_MISUSE;
    const int systemError = db_ != nullptr ? sqlite3_system_errno(db_.get()) : 0;
    const int primary = code & 0xff;
    if (primary == SQLITE_FULL || systemError == ENOSPC || systemError == EDQUOT) {
        lastWriteProblem_ = "the disk is full";
    } else if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED) {
        lastWriteProblem_ = "another program holds the store";
    } else if (primary == SQLITE_READONLY || primary == SQLITE_PERM || primary == SQLITE_CANTOPEN) {
        lastWriteProblem_ = "the store may not be written";
    } else if (primary == SQLITE_IOERR) {
        lastWriteProblem_ = "the disk could not be written";
    } else {
        lastWriteProblem_ = db_ != nullptr ? sqlite3_errmsg(db_.get()) : "the store is not open";
    }
    Log::Warning(std::string("settings store '") + path_.string() + "': " + what +
                 " failed: " + (db_ != nullptr ? sqlite3_errmsg(db_.get()) : "not open"));
}

// Runs a statement whose rows are of no interest and makes it ready for its next use, whether it
// worked or not. The statement must not be null; callers test that first.
bool SqlitePrefsStore::Step(sqlite3_stmt* statement, const char* what) {
    int rc = sqlite3_step(statement);
    if (rc != SQLITE_DONE && rc != SQLITE_ROW) ReportError(what);
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    return rc == SQLITE_DONE || rc == SQLITE_ROW;
}

bool SqlitePrefsStore::StepWrite(sqlite3_stmt* statement, const char* what) {
    if (!Step(statement, what)) return false;
    // Autocommit is on again only when no transaction is open, so the statement has committed by
    // itself. Inside a transaction the hook has to wait for the COMMIT.
    if (sqlite3_get_autocommit(db_.get()) != 0) Committed();
    return true;
}

void SqlitePrefsStore::Committed() {
    if (options_.afterCommit) options_.afterCommit();
}

// Gives a stored integer, or a stored string when TextNumber::ParseInt accepts it. An absent key,
// a failed read and an unusable value all come back as nullopt.
std::optional<int> SqlitePrefsStore::GetInt(const std::string& key) {
    if (select_ == nullptr) return std::nullopt;
    sqlite3_bind_text(select_.get(), 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    std::optional<int> result;
    int rc = sqlite3_step(select_.get());
    if (rc == SQLITE_ROW) {
        const int kind = sqlite3_column_int(select_.get(), 0);
        // The column's real type is checked beside the kind, since SQLite does not force the
        // declared type on a stored value.
        if (kind == KindInt && sqlite3_column_type(select_.get(), 1) == SQLITE_INTEGER) {
            // A number that was never an int here is no int (SQLite keeps 64 bits).
            const sqlite3_int64 value = sqlite3_column_int64(select_.get(), 1);
            // With a 32-bit int a stored 3000000000 gives no value, where a plain cast would turn
            // it into a different number.
            if (value >= std::numeric_limits<int>::min() &&
                value <= std::numeric_limits<int>::max()) {
                result = static_cast<int>(value);
            }
        } else if (kind == KindString && sqlite3_column_type(select_.get(), 2) == SQLITE_TEXT) {
            const void* text = sqlite3_column_blob(select_.get(), 2);
            const int bytes = sqlite3_column_bytes(select_.get(), 2);
            if (text != nullptr) {
                // Parsed while the row is current: the bytes belong to SQLite and are gone after
                // the reset below.
                result = TextNumber::ParseInt(
                    std::string_view(static_cast<const char*>(text), static_cast<size_t>(bytes)));
            }
        }
    } else if (rc != SQLITE_DONE) {
        ReportError("reading an integer");
    }
    sqlite3_reset(select_.get());
    sqlite3_clear_bindings(select_.get());
    return result;
}

// Returns text for string entries only; an integer is not converted, unlike the other way round in
// GetInt.
std::optional<std::string> SqlitePrefsStore::GetString(const std::string& key) {
    if (select_ == nullptr) return std::nullopt;
    sqlite3_bind_text(select_.get(), 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    std::optional<std::string> result;
    int rc = sqlite3_step(select_.get());
    if (rc == SQLITE_ROW && sqlite3_column_int(select_.get(), 0) == KindString) {
        const int type = sqlite3_column_type(select_.get(), 2);
        if (type == SQLITE_TEXT || type == SQLITE_BLOB) {
            const void* text = sqlite3_column_blob(select_.get(), 2);
            int bytes = sqlite3_column_bytes(select_.get(), 2);
            // An empty blob comes back as a null pointer; the zero length then yields an empty
            // string, which still counts as found.
            result = std::string(static_cast<const char*>(text), text != nullptr ? bytes : 0);
        }
    } else if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
        ReportError("reading a string");
    }
    sqlite3_reset(select_.get());
    sqlite3_clear_bindings(select_.get());
    return result;
}

namespace {
// Fills the upsert for one entry. Exactly one of number and text must be given, since text is
// dereferenced when number is null. The column not in use is bound as NULL, so no row holds both
// values.
void BindEntry(sqlite3_stmt* upsert, const std::string& key, const int* number,
               const std::string* text) {
    sqlite3_bind_text(upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int(upsert, 2, number != nullptr ? KindInt : KindString);
    if (number != nullptr) {
        sqlite3_bind_int(upsert, 3, *number);
        sqlite3_bind_null(upsert, 4);
    } else {
        sqlite3_bind_null(upsert, 3);
        sqlite3_bind_text(upsert, 4, text->data(), static_cast<int>(text->size()),
                          SQLITE_TRANSIENT);
    }
}
}  // namespace

// Returns nothing to the caller; a failed write shows in the log and in lastWriteProblem_.
void SqlitePrefsStore::SetInt(const std::string& key, int value) {
    if (upsert_ == nullptr) return;
    BindEntry(upsert_.get(), key, &value, nullptr);
    StepWrite(upsert_.get(), "writing an integer");
}

void SqlitePrefsStore::SetString(const std::string& key, const std::string& value) {
    if (upsert_ == nullptr) return;
    BindEntry(upsert_.get(), key, nullptr, &value);
    StepWrite(upsert_.get(), "writing a string");
}

// True for a row of either kind, even one whose value GetInt or GetString would not return. A
// failed lookup is reported and answered as absent.
bool SqlitePrefsStore::HasKey(const std::string& key) {
    if (select_ == nullptr) return false;
    sqlite3_bind_text(select_.get(), 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    int rc = sqlite3_step(select_.get());
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) ReportError("looking up a key");
    sqlite3_reset(select_.get());
    sqlite3_clear_bindings(select_.get());
    return rc == SQLITE_ROW;
}

void SqlitePrefsStore::DeleteKey(const std::string& key) {
    if (delete_ == nullptr) return;
    sqlite3_bind_text(delete_.get(), 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    // Deleting a key that is not there also succeeds, so the hook runs in that case too.
    StepWrite(delete_.get(), "deleting a key");
}

void SqlitePrefsStore::DeleteAll() {
    if (deleteAll_ == nullptr) return;
    // One statement is one transaction: every row goes in the same commit, or none does.
    StepWrite(deleteAll_.get(), "deleting every key");
}

// Writes the batch in one transaction, so either every entry is kept or none is. It uses Step and
// not StepWrite, and calls the hook once, after the commit.
bool SqlitePrefsStore::Apply(const PrefsBatch& batch) {
    if (begin_ == nullptr) {
        ReportError("writing values together");
        return false;
    }
    // An empty batch succeeds without a transaction and without calling the hook.
    if (batch.Empty()) return true;
    if (!Step(begin_.get(), "starting a transaction")) return false;
    for (const PrefsBatch::Entry& entry : batch.Entries()) {
        // get_if returns null for the type the value does not hold, which gives BindEntry its one
        // non-null pointer.
        BindEntry(upsert_.get(), entry.key, std::get_if<int>(&entry.value),
                  std::get_if<std::string>(&entry.value));
        if (!Step(upsert_.get(), "writing values together")) {
            Step(rollback_.get(), "rolling back");
            return false;
        }
    }
    if (!Step(commit_.get(), "committing values written together")) {
        // A commit that failed leaves the transaction open; nothing of it is kept.
        if (!sqlite3_get_autocommit(db_.get())) Step(rollback_.get(), "rolling back");
        return false;
    }
    Committed();
    return true;
}

// Copies inside the database, so kind and value go over unchanged and an existing target is
// overwritten. False means that the source was absent or the write failed.
bool SqlitePrefsStore::CopyKey(const std::string& from, const std::string& to) {
    if (copy_ == nullptr) return false;
    sqlite3_bind_text(copy_.get(), 1, from.data(), static_cast<int>(from.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(copy_.get(), 2, to.data(), static_cast<int>(to.size()), SQLITE_TRANSIENT);
    if (!Step(copy_.get(), "copying a value")) return false;
    // An absent source selects no row and is no SQLite error, so the number of changed rows is
    // what tells it apart: 0 then, 1 after a copy.
    if (sqlite3_changes(db_.get()) == 0) return false;
    Committed();
    return true;
}

// Each commit is already on disk by itself; this moves the write-ahead log into the main file and
// cuts the log to zero length. With a rollback journal there is no log to move.
void SqlitePrefsStore::Save() {
    if (db_ == nullptr) return;
    char* message = nullptr;
    if (sqlite3_exec(db_.get(), "PRAGMA wal_checkpoint(TRUNCATE)", nullptr, nullptr, &message) !=
        SQLITE_OK) {
        Log::Warning("settings store '" + path_.string() + "': checkpoint failed: " +
                     (message != nullptr ? message : sqlite3_errmsg(db_.get())));
    }
    // Does nothing when no message was set, so it needs no test.
    sqlite3_free(message);
}

}  // namespace Engine::Platform
