#pragma once
// The settings store on disk: one SQLite file, prefs.sqlite3, in the data folder. Every write is
// committed (synchronous, write-ahead log) before the call returns, so a crash right after it
// loses nothing; Save() only folds the log back into the main file. A file that SQLite cannot
// read is moved aside (never deleted) and a fresh store is started.

#include <filesystem>
#include <optional>
#include <string>

#include "Engine/IPrefsStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace Engine::Platform {

class SqlitePrefsStore : public IPrefsStore {
  public:
    static constexpr const char* FileName = "prefs.sqlite3";

    // Opens or creates `folder`/prefs.sqlite3, creating the folder when needed. Throws
    // PlatformError naming the folder when it cannot be created or no store can be opened there.
    explicit SqlitePrefsStore(const std::filesystem::path& folder);
    ~SqlitePrefsStore() override;
    SqlitePrefsStore(const SqlitePrefsStore&) = delete;
    SqlitePrefsStore& operator=(const SqlitePrefsStore&) = delete;

    // The data folder: `dataDirOption` when not empty, else $LUMORA_DATA_DIR, else
    // $XDG_DATA_HOME/lumora, else ~/.local/share/lumora.
    static std::filesystem::path ResolveFolder(const std::string& dataDirOption);

    const std::filesystem::path& FilePath() const { return path_; }
    // Where a damaged file was moved when this store was opened (empty when none was).
    const std::filesystem::path& MovedAsidePath() const { return movedAside_; }

    std::optional<int> GetInt(const std::string& key) override;
    std::optional<std::string> GetString(const std::string& key) override;
    void SetInt(const std::string& key, int value) override;
    void SetString(const std::string& key, const std::string& value) override;
    bool HasKey(const std::string& key) override;
    void DeleteKey(const std::string& key) override;
    void DeleteAll() override;
    void Save() override;

  private:
    // Opens the file and prepares every statement; returns an error text on failure (the
    // handle is closed again).
    std::optional<std::string> TryOpen();
    void Close();
    void MoveAside(const std::string& reason);
    bool Step(sqlite3_stmt* statement, const char* what);
    void ReportError(const char* what);

    std::filesystem::path folder_;
    std::filesystem::path path_;
    std::filesystem::path movedAside_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* select_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* delete_ = nullptr;
    sqlite3_stmt* deleteAll_ = nullptr;
};

}  // namespace Engine::Platform
