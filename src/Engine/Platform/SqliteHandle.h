#pragma once
// Owning handles for SQLite's connection and statements: closed and finalised when they go out
// of scope, so no early return or thrown error leaves one open. Statements are declared after
// the connection they belong to, so they are finalised first.

#include <memory>

struct sqlite3;
struct sqlite3_stmt;

namespace Engine::Platform {

struct SqliteHandle {
    struct Close {
        void operator()(sqlite3* db) const noexcept;
    };
    struct Finalize {
        void operator()(sqlite3_stmt* statement) const noexcept;
    };
    using Connection = std::unique_ptr<sqlite3, Close>;
    using Statement = std::unique_ptr<sqlite3_stmt, Finalize>;
};

}  // namespace Engine::Platform
