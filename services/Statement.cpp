/*
 * Wraps an SQLite statement from prepare through bind and step to reading columns. One failure
 * flag ties the phases together: once set, later binds do nothing and step() reports Error, which
 * lets calls be chained without checks. Column readers look only at whether a statement exists and
 * are meant for the time after step() has returned Row.
 */
#include "services/Statement.h"

#include <sqlite3.h>

#include "services/Database.h"
#include "services/NumberText.h"

// Defined here because the header only forward-declares sqlite3_stmt.
void Statement::Finalizer::operator()(sqlite3_stmt* stmt) const { sqlite3_finalize(stmt); }

Statement::Statement(const Database& db, const char* sql) {
  if (db.handle() == nullptr) {
    _failed = true;
    return;
  }
  sqlite3_stmt* raw = nullptr;
  // SQLite reports success with a null statement for a text that is empty or only a comment, so
  // the pointer is checked as well.
  if (sqlite3_prepare_v2(db.handle(), sql, -1, &raw, nullptr) != SQLITE_OK || raw == nullptr) {
    sqlite3_finalize(raw);
    _failed = true;
    return;
  }
  _stmt.reset(raw);
}

Statement& Statement::bind(int index, int value) {
  if (isValid() && sqlite3_bind_int(_stmt.get(), index, value) != SQLITE_OK) _failed = true;
  return *this;
}

Statement& Statement::bind(int index, int64_t value) {
  if (isValid() && sqlite3_bind_int64(_stmt.get(), index, value) != SQLITE_OK) _failed = true;
  return *this;
}

Statement& Statement::bind(int index, const std::string& value) {
  // The length is passed explicitly, so a text with a zero byte inside is stored whole.
  if (isValid() && sqlite3_bind_text(_stmt.get(), index, value.data(), static_cast<int>(value.size()),
                                     SQLITE_TRANSIENT) != SQLITE_OK)
    _failed = true;
  return *this;
}

Statement::Step Statement::step() {
  if (!isValid()) return Step::Error;
  switch (sqlite3_step(_stmt.get())) {
    case SQLITE_ROW: return Step::Row;
    case SQLITE_DONE: return Step::Done;
    // Busy, constraint and other errors all end the statement for good: the flag makes every later
    // step() answer Error without calling SQLite.
    default: _failed = true; return Step::Error;
  }
}

bool Statement::run() {
  for (;;) {
    const Step s = step();
    // Rows are stepped over and dropped, so a statement that returns some still runs to its end.
    if (s != Step::Row) return s == Step::Done;
  }
}

int Statement::columnCount() const { return _stmt ? sqlite3_column_count(_stmt.get()) : 0; }

bool Statement::isNull(int column) const { return !_stmt || sqlite3_column_type(_stmt.get(), column) == SQLITE_NULL; }

std::string Statement::columnText(int column) const {
  if (!_stmt) return {};
  // The text is fetched before the byte count: the fetch may convert the value, and the count then
  // belongs to the converted text. SQL NULL gives a null pointer, which becomes an empty string.
  const unsigned char* text = sqlite3_column_text(_stmt.get(), column);
  if (text == nullptr) return {};
  return std::string(reinterpret_cast<const char*>(text),
                     static_cast<size_t>(sqlite3_column_bytes(_stmt.get(), column)));
}

int Statement::columnLeadingInt(int column) const {
  if (!_stmt) return 0;
  // SQLite turns the value into text first, so a stored 3.7 reads as "3.7" and gives 3. A NULL
  // column passes a null pointer, which leadingInt answers with 0.
  return NumberText::leadingInt(reinterpret_cast<const char*>(sqlite3_column_text(_stmt.get(), column)));
}

int64_t Statement::columnInt64(int column) const { return _stmt ? sqlite3_column_int64(_stmt.get(), column) : 0; }
