/*
 * Hands owned pointers back to SQLite; closing also copes with statements that are not yet
 * finalised.
 */
#include "Engine/Platform/SqliteHandle.h"

#include <sqlite3.h>

namespace Engine::Platform {

void SqliteHandle::Close::operator()(sqlite3* db) const noexcept {
    sqlite3_close_v2(db);
}

void SqliteHandle::Finalize::operator()(sqlite3_stmt* statement) const noexcept {
    sqlite3_finalize(statement);
}

}  // namespace Engine::Platform
