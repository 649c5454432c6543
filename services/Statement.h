#pragma once

#include <cstdint>
#include <memory>
#include <string>

struct sqlite3_stmt;
class Database;

// One prepared statement, finalized by the destructor.
//
// Every value a statement carries is bound here as a parameter (indexes
// start at 1); no value is ever written into the statement's text. A failed
// prepare or bind is remembered, so a caller may bind everything and check
// once: step() then answers Error without running anything.
//
// A statement is used by one thread at a time; its connection may be shared.
class Statement {
 public:
  enum class Step { Row, Done, Error };

  Statement(const Database& db, const char* sql);
  ~Statement() = default;
  Statement(Statement&&) noexcept = default;
  Statement& operator=(Statement&&) noexcept = default;
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  bool isValid() const { return _stmt != nullptr && !_failed; }

  Statement& bind(int index, int value);
  Statement& bind(int index, int64_t value);
  // The text is copied by SQLite, so a temporary is safe to pass.
  Statement& bind(int index, const std::string& value);

  Step step();
  // Steps until the statement is done; true when it got there without error.
  bool run();

  // Columns of the current row; index from 0. NULL reads as "" or 0.
  int columnCount() const;
  bool isNull(int column) const;
  std::string columnText(int column) const;
  // The column's text read as its leading decimal integer, so "12abc" is 12
  // and a text that does not begin with a number is 0, whatever the
  // column's storage class.
  int columnLeadingInt(int column) const;
  int64_t columnInt64(int column) const;

 private:
  struct Finalizer {
    void operator()(sqlite3_stmt* stmt) const;
  };
  std::unique_ptr<sqlite3_stmt, Finalizer> _stmt;
  bool _failed = false;
};
