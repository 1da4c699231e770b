#include "Engine/Platform/SqlitePrefsStore.h"

#include <sqlite3.h>

#include <cstdlib>
#include <ctime>
#include <system_error>

#include "Engine/Log.h"
#include "Engine/Platform/PlatformError.h"

namespace Engine::Platform {

namespace {

constexpr int KindInt = 0;
constexpr int KindString = 1;

std::string Timestamp() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

bool Exec(sqlite3* db, const char* sql, std::string* error) {
    char* message = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &message) == SQLITE_OK) return true;
    *error = std::string(sql) + ": " + (message != nullptr ? message : sqlite3_errmsg(db));
    sqlite3_free(message);
    return false;
}

}  // namespace

SqlitePrefsStore::SqlitePrefsStore(const std::filesystem::path& folder)
    : folder_(folder), path_(folder / FileName) {
    std::error_code ec;
    std::filesystem::create_directories(folder_, ec);
    if (ec || !std::filesystem::is_directory(folder_)) {
        throw PlatformError("cannot create the data folder '" + folder_.string() +
                            "': " + (ec ? ec.message() : "not a directory") +
                            " (choose another with --data-dir DIR or LUMORA_DATA_DIR)");
    }
    if (auto error = TryOpen()) {
        // Only a file that exists can be damaged; otherwise the folder itself is the trouble.
        if (!std::filesystem::exists(path_)) {
            throw PlatformError("cannot create the settings store '" + path_.string() +
                                "': " + *error);
        }
        MoveAside(*error);
        if (auto again = TryOpen()) {
            throw PlatformError("cannot create a fresh settings store '" + path_.string() +
                                "': " + *again);
        }
    }
}

SqlitePrefsStore::~SqlitePrefsStore() {
    Close();
}

std::filesystem::path SqlitePrefsStore::ResolveFolder(const std::string& dataDirOption) {
    if (!dataDirOption.empty()) return dataDirOption;
    const char* fromEnv = std::getenv("LUMORA_DATA_DIR");
    if (fromEnv != nullptr && *fromEnv != '\0') return fromEnv;
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg != nullptr && *xdg != '\0') return std::filesystem::path(xdg) / "lumora";
    const char* home = std::getenv("HOME");
    std::filesystem::path base = (home != nullptr && *home != '\0') ? home : ".";
    return base / ".local" / "share" / "lumora";
}

std::optional<std::string> SqlitePrefsStore::TryOpen() {
    int rc =
        sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        std::string error = db_ != nullptr ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
        Close();
        return error;
    }
    sqlite3_busy_timeout(db_, 2000);
    std::string error;
    // The write-ahead log with full sync makes each commit durable when it returns and keeps
    // commits cheap; a filesystem without shared memory falls back to a rollback journal, which
    // is just as durable with synchronous=FULL.
    bool ok = Exec(db_, "PRAGMA journal_mode=WAL", &error) &&
              Exec(db_, "PRAGMA synchronous=FULL", &error) &&
              Exec(db_,
                   "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER "
                   "NOT NULL, int_value INTEGER, text_value TEXT)",
                   &error);
    if (ok) {
        sqlite3_stmt* check = nullptr;
        ok = sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &check, nullptr) == SQLITE_OK &&
             sqlite3_step(check) == SQLITE_ROW;
        if (ok) {
            const unsigned char* verdict = sqlite3_column_text(check, 0);
            std::string text = verdict != nullptr ? reinterpret_cast<const char*>(verdict) : "";
            if (text != "ok") {
                ok = false;
                error = "integrity check failed: " + text;
            }
        } else {
            error = std::string("integrity check failed: ") + sqlite3_errmsg(db_);
        }
        sqlite3_finalize(check);
    }
    auto prepare = [&](const char* sql, sqlite3_stmt** statement) {
        if (!ok) return;
        if (sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, statement, nullptr) !=
            SQLITE_OK) {
            ok = false;
            error = std::string(sql) + ": " + sqlite3_errmsg(db_);
        }
    };
    prepare("SELECT kind, int_value, text_value FROM prefs WHERE key = ?1", &select_);
    prepare(
        "INSERT INTO prefs (key, kind, int_value, text_value) VALUES (?1, ?2, ?3, ?4) "
        "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, int_value = excluded.int_value, "
        "text_value = excluded.text_value",
        &upsert_);
    prepare("DELETE FROM prefs WHERE key = ?1", &delete_);
    prepare("DELETE FROM prefs", &deleteAll_);
    if (!ok) {
        Close();
        return error;
    }
    return std::nullopt;
}

void SqlitePrefsStore::Close() {
    for (sqlite3_stmt** statement : {&select_, &upsert_, &delete_, &deleteAll_}) {
        sqlite3_finalize(*statement);
        *statement = nullptr;
    }
    if (db_ != nullptr) {
        sqlite3_close_v2(db_);
        db_ = nullptr;
    }
}

void SqlitePrefsStore::MoveAside(const std::string& reason) {
    std::filesystem::path aside = path_;
    aside += ".corrupt-" + Timestamp();
    for (int n = 2; std::filesystem::exists(aside); ++n) {
        aside = path_;
        aside += ".corrupt-" + Timestamp() + "-" + std::to_string(n);
    }
    std::error_code ec;
    std::filesystem::rename(path_, aside, ec);
    if (ec) {
        throw PlatformError("the settings store '" + path_.string() + "' is unreadable (" + reason +
                            ") and cannot be moved aside to '" + aside.string() +
                            "': " + ec.message());
    }
    // The log and index files belong to the damaged store; they go with it.
    for (const char* suffix : {"-wal", "-shm", "-journal"}) {
        std::filesystem::path side = path_;
        side += suffix;
        if (std::filesystem::exists(side)) {
            std::filesystem::path sideAside = aside;
            sideAside += suffix;
            std::filesystem::rename(side, sideAside, ec);
        }
    }
    movedAside_ = aside;
    Log::Warning("settings store '" + path_.string() + "' is unreadable (" + reason +
                 "); moved it aside to '" + aside.string() + "' and started a fresh store");
}

void SqlitePrefsStore::ReportError(const char* what) {
    Log::Warning(std::string("settings store '") + path_.string() + "': " + what +
                 " failed: " + (db_ != nullptr ? sqlite3_errmsg(db_) : "not open"));
}

bool SqlitePrefsStore::Step(sqlite3_stmt* statement, const char* what) {
    int rc = sqlite3_step(statement);
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    if (rc == SQLITE_DONE || rc == SQLITE_ROW) return true;
    ReportError(what);
    return false;
}

std::optional<int> SqlitePrefsStore::GetInt(const std::string& key) {
    if (select_ == nullptr) return std::nullopt;
    sqlite3_bind_text(select_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    std::optional<int> result;
    int rc = sqlite3_step(select_);
    if (rc == SQLITE_ROW && sqlite3_column_int(select_, 0) == KindInt) {
        result = sqlite3_column_int(select_, 1);
    } else if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
        ReportError("reading an integer");
    }
    sqlite3_reset(select_);
    sqlite3_clear_bindings(select_);
    return result;
}

std::optional<std::string> SqlitePrefsStore::GetString(const std::string& key) {
    if (select_ == nullptr) return std::nullopt;
    sqlite3_bind_text(select_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    std::optional<std::string> result;
    int rc = sqlite3_step(select_);
    if (rc == SQLITE_ROW && sqlite3_column_int(select_, 0) == KindString) {
        const void* text = sqlite3_column_blob(select_, 2);
        int bytes = sqlite3_column_bytes(select_, 2);
        result = std::string(static_cast<const char*>(text), text != nullptr ? bytes : 0);
    } else if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
        ReportError("reading a string");
    }
    sqlite3_reset(select_);
    sqlite3_clear_bindings(select_);
    return result;
}

void SqlitePrefsStore::SetInt(const std::string& key, int value) {
    if (upsert_ == nullptr) return;
    sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int(upsert_, 2, KindInt);
    sqlite3_bind_int(upsert_, 3, value);
    sqlite3_bind_null(upsert_, 4);
    Step(upsert_, "writing an integer");
}

void SqlitePrefsStore::SetString(const std::string& key, const std::string& value) {
    if (upsert_ == nullptr) return;
    sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int(upsert_, 2, KindString);
    sqlite3_bind_null(upsert_, 3);
    sqlite3_bind_text(upsert_, 4, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
    Step(upsert_, "writing a string");
}

bool SqlitePrefsStore::HasKey(const std::string& key) {
    if (select_ == nullptr) return false;
    sqlite3_bind_text(select_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    int rc = sqlite3_step(select_);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) ReportError("looking up a key");
    sqlite3_reset(select_);
    sqlite3_clear_bindings(select_);
    return rc == SQLITE_ROW;
}

void SqlitePrefsStore::DeleteKey(const std::string& key) {
    if (delete_ == nullptr) return;
    sqlite3_bind_text(delete_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    Step(delete_, "deleting a key");
}

void SqlitePrefsStore::DeleteAll() {
    if (deleteAll_ == nullptr) return;
    // One statement is one transaction: every row goes in the same commit, or none does.
    Step(deleteAll_, "deleting every key");
}

void SqlitePrefsStore::Save() {
    if (db_ == nullptr) return;
    std::string error;
    if (!Exec(db_, "PRAGMA wal_checkpoint(TRUNCATE)", &error)) {
        Log::Warning("settings store '" + path_.string() + "': checkpoint failed: " + error);
    }
}

}  // namespace Engine::Platform
