/*
 * Opens a store's database read-write without creating a missing file; an empty path gives an
 * in-memory database.
 */
#include "services/ContentDatabase.h"

#include "platform/Log.h"

ContentDatabase::ContentDatabase(const std::string& path) {
  const bool memory = path.empty() || path == ":memory:";
  if (!_db.open(memory ? ":memory:" : path, memory ? Database::Mode::ReadWriteCreate : Database::Mode::ReadWrite))
    platform::Log::write("Error initializing DB");
}
