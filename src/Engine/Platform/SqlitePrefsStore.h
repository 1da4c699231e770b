#pragma once
// The settings store on disk: one SQLite file, prefs.sqlite3, in the data folder. Every write is
// committed (synchronous, write-ahead log) before the call returns, so a crash right after it
// loses nothing; Apply writes several values in one transaction; Save() only folds the log back
// into the main file.
//
// Opening is a row of steps: refuse a data folder or store file that is a link or of another
// kind (a FIFO, a device), make the folder (0700), take the folder's lock when asked (one copy
// of the game per store), move aside the journal files of a store file that is gone, open the
// file (a store that another process holds is waited for and tried again), ask SQLite whether the
// file is damaged, and make one real write transaction, so that a store another program holds
// or a full disk is found now rather than at the first win. Only when SQLite itself says the file
// is damaged (corrupt, not a database, a failed quick_check) is whatever a plain read still
// returns saved, the file moved aside (never deleted) and a fresh store started with the saved
// values. A store that stays busy, a full disk, a read-only file or a folder without permission
// stop the game instead, with a PlatformError naming the path; nothing is renamed, and what the
// attempt created is removed again.
//
// Where the folder is only a copy of lasting storage (the browser's IndexedDB), the store runs
// with a rollback journal and calls a hook after every commit so the copy can be written back.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Engine/IPrefsStore.h"
#include "Engine/Platform/SqliteHandle.h"

struct sqlite3;
struct sqlite3_stmt;

namespace Engine::Platform {

class SqlitePrefsStore : public IPrefsStore {
  public:
    static constexpr const char* FileName = "prefs.sqlite3";

    struct Options {
        // How long SQLite waits for another process's lock at each try, and how many tries the
        // opening makes before it gives up.
        int busyTimeoutMs = 2000;
        int openAttempts = 3;
        // SQLite's file system layer by name; null for the default (tests inject faults).
        const char* vfs = nullptr;
        // A rollback journal instead of the write-ahead log, for file systems without shared
        // memory.
        bool rollbackJournal = false;
        // Called once after each commit that changed the file (one per Apply or CopyKey), and
        // once after a successful opening, which may have created or moved files.
        std::function<void()> afterCommit;
        // Holds an advisory lock on the folder while the store is open: a second store on the
        // same folder (another copy of the game) is refused with "Lumora is already running".
        bool lockFolder = false;
    };

    // Opens or creates `folder`/prefs.sqlite3, creating the folder when needed. Throws
    // PlatformError naming the path when the store cannot be used.
    explicit SqlitePrefsStore(const std::filesystem::path& folder);
    SqlitePrefsStore(const std::filesystem::path& folder, const Options& options);
    ~SqlitePrefsStore() override;
    SqlitePrefsStore(const SqlitePrefsStore&) = delete;
    SqlitePrefsStore& operator=(const SqlitePrefsStore&) = delete;

    // The data folder: `dataDirOption` when not empty, else $LUMORA_DATA_DIR, else
    // $XDG_DATA_HOME/lumora, else ~/.local/share/lumora.
    static std::filesystem::path ResolveFolder(const std::string& dataDirOption);

    const std::filesystem::path& FilePath() const { return path_; }
    // Where a damaged file was moved when this store was opened (empty when none was).
    const std::filesystem::path& MovedAsidePath() const { return movedAside_; }
    // How many values of a damaged file were read back into the fresh store.
    int SavedFromDamage() const { return savedFromDamage_; }
    PrefsRecovery Recovery() const override { return recovery_; }

    std::optional<int> GetInt(const std::string& key) override;
    std::optional<std::string> GetString(const std::string& key) override;
    void SetInt(const std::string& key, int value) override;
    void SetString(const std::string& key, const std::string& value) override;
    bool HasKey(const std::string& key) override;
    void DeleteKey(const std::string& key) override;
    void DeleteAll() override;
    bool Apply(const PrefsBatch& batch) override;
    bool CopyKey(const std::string& from, const std::string& to) override;
    void Save() override;
    std::string LastWriteProblem() const override { return lastWriteProblem_; }

  private:
    // Why an opening step failed: SQLite's result code and its message.
    struct Failure {
        int code = 0;
        std::string message;
        int systemError = 0;  // the errno behind it, where the system gave one
        bool Damaged() const;
        bool Busy() const;
    };

    // The folders that had to be made, deepest first; throws when one cannot be.
    std::vector<std::filesystem::path> MakeFolder();
    std::optional<Failure> OpenWithRetries();
    // Opens the file, sets it up and prepares every statement; on failure the handle is closed.
    std::optional<Failure> TryOpen();
    std::optional<Failure> DamageVerdict();
    std::optional<Failure> Prepare();
    // One write transaction that changes the file, with the busy timeout.
    std::optional<Failure> ProbeWrite();
    // Throws when the folder or a file of the store is there but a link or not of its kind.
    void RefuseOddFiles() const;
    void LockFolder(const std::vector<std::filesystem::path>& madeFolders);
    // The journal files of a store file that is gone, moved aside; their new names.
    std::vector<std::pair<std::filesystem::path, std::filesystem::path>> MoveAsideLeftovers();
    // Salvage, move aside, fresh store, restore; throws when no fresh store can be made.
    void RecoverFromDamage(const Failure& damage);
    void MoveAside(const std::string& reason);
    // The store's file and its journal files that are there now.
    std::vector<std::filesystem::path> StoreFiles() const;
    // After a failed opening: removes the files and folders that the attempt created.
    void RemoveWhatOpeningMade(const std::vector<std::filesystem::path>& filesBefore,
                               const std::vector<std::filesystem::path>& madeFolders);
    std::string Explain(const Failure& failure) const;
    // The connection and the folder's lock; CloseDatabase keeps the lock (a retry).
    void Close();
    void CloseDatabase();
    bool Step(sqlite3_stmt* statement, const char* what);
    // A write statement ran: outside an explicit transaction it is committed now.
    bool StepWrite(sqlite3_stmt* statement, const char* what);
    void Committed();
    void ReportError(const char* what);

    std::filesystem::path folder_;
    std::filesystem::path path_;
    std::filesystem::path movedAside_;
    Options options_;
    int savedFromDamage_ = 0;
    std::string lastWriteProblem_;
    PrefsRecovery recovery_;
    int lockFd_ = -1;
    SqliteHandle::Connection db_;
    SqliteHandle::Statement select_;
    SqliteHandle::Statement upsert_;
    SqliteHandle::Statement delete_;
    SqliteHandle::Statement deleteAll_;
    SqliteHandle::Statement copy_;
    SqliteHandle::Statement begin_;
    SqliteHandle::Statement commit_;
    SqliteHandle::Statement rollback_;
};

}  // namespace Engine::Platform
