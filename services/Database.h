#pragma once

#include <memory>
#include <string>

struct sqlite3;

// One SQLite connection, owned for its whole life (closed by the destructor).
//
// Connections are opened in SQLite's serialized threading mode, so one
// connection may be used from the main thread and the task pool's
// input-output worker at once; SQLite's own mutex orders the calls. What
// that mutex does not cover is state read after a call: the error message
// and the last insert row id belong to the connection, not to the call, so
// code that needs a call's own result reads it from the statement (step
// codes, RETURNING rows) instead.
//
// Nothing here throws: failures are return values, and errorMessage() says
// why (meaningful right after the failing call, on the thread that made it,
// when no other thread shares the connection).
class Database {
 public:
  enum class Mode {
    ReadWriteCreate,  // the player's own store: made on the first start
    ReadWrite,        // a copied content database: never made empty
    ReadOnly,         // a store found damaged: read what is left, write nothing
  };

  Database() = default;
  ~Database() = default;
  Database(Database&&) noexcept = default;
  Database& operator=(Database&&) noexcept = default;
  Database(const Database&) = delete;
  Database& operator=(const Database&) = delete;

  // Opens `path` (":memory:" for a private in-memory database). On failure
  // the object stays closed and the error is kept for errorMessage().
  bool open(const std::string& path, Mode mode);
  void close();
  bool isOpen() const { return _db != nullptr; }

  // Runs a fixed statement text (no values in it: values go through
  // Statement's bind). Returns true when every statement in it succeeded.
  bool execute(const char* sql);

  std::string errorMessage() const;
  sqlite3* handle() const { return _db.get(); }

 private:
  struct Closer {
    void operator()(sqlite3* db) const;
  };
  std::unique_ptr<sqlite3, Closer> _db;
  std::string _openError;
};
