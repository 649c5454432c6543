#include "services/Database.h"

#include <sqlite3.h>

void Database::Closer::operator()(sqlite3* db) const {
  // sqlite3_close_v2 defers the close until every statement is finalized,
  // so a Statement that outlives its Database by mistake cannot crash.
  sqlite3_close_v2(db);
}

bool Database::open(const std::string& path, Mode mode) {
  close();
  int flags = SQLITE_OPEN_FULLMUTEX;
  switch (mode) {
    case Mode::ReadWriteCreate: flags |= SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE; break;
    case Mode::ReadWrite: flags |= SQLITE_OPEN_READWRITE; break;
    case Mode::ReadOnly: flags |= SQLITE_OPEN_READONLY; break;
  }
  sqlite3* raw = nullptr;
  const int rc = sqlite3_open_v2(path.c_str(), &raw, flags, nullptr);
  if (rc != SQLITE_OK) {
    _openError = raw != nullptr ? sqlite3_errmsg(raw) : sqlite3_errstr(rc);
    sqlite3_close_v2(raw);
    return false;
  }
  _openError.clear();
  _db.reset(raw);
  // Report damage as an error code (SQLITE_CORRUPT), never as a crash.
  sqlite3_extended_result_codes(raw, 1);
  return true;
}

void Database::close() { _db.reset(); }

bool Database::execute(const char* sql) {
  if (!_db) return false;
  return sqlite3_exec(_db.get(), sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

std::string Database::errorMessage() const {
  if (!_db) return _openError.empty() ? "database not open" : _openError;
  return sqlite3_errmsg(_db.get());
}
