#pragma once

class Database;

// One SQLite transaction, scoped: begun by the constructor, rolled back by
// the destructor unless commit() succeeded first. A multi-statement write
// takes one, so a failure half-way (a full disk, a refused insert, an early
// return) leaves the rows as they were before it began.
//
// Transactions do not nest: SQLite refuses a BEGIN inside another, and
// active() is then false from the start, so the caller sees the failure
// instead of writing outside any transaction.
class Transaction {
 public:
  explicit Transaction(Database& db);
  ~Transaction();
  Transaction(const Transaction&) = delete;
  Transaction& operator=(const Transaction&) = delete;

  // True while the transaction is open: BEGIN succeeded and neither
  // commit() nor rollback() has ended it.
  bool active() const { return _active; }

  // Commits. Returns false (and rolls back) when BEGIN had failed or the
  // COMMIT itself fails; either way the transaction is over.
  bool commit();
  // Rolls back now; a no-op when already over.
  void rollback();

 private:
  Database& _db;
  bool _active = false;
};
