#include "services/Transaction.h"

#include "services/Database.h"

Transaction::Transaction(Database& db) : _db(db) { _active = _db.isOpen() && _db.execute("BEGIN IMMEDIATE"); }

Transaction::~Transaction() { rollback(); }

bool Transaction::commit() {
  if (!_active) return false;
  if (_db.execute("COMMIT")) {
    _active = false;
    return true;
  }
  rollback();
  return false;
}

void Transaction::rollback() {
  if (!_active) return;
  _active = false;
  // A failed ROLLBACK means SQLite already rolled back on its own (after a
  // full disk, say); nothing is left to undo, and a destructor must not fail.
  _db.execute("ROLLBACK");
}
