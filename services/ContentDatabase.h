#pragma once

#include <new>
#include <string>

#include "services/ContentDatabaseCopy.h"
#include "services/Database.h"

// What the stores over a shipped content database (TutorialData over
// "tutorial.db", EndGameData over "endgate.db") share: the working copy in
// the writable directory, refreshed from the asset when needed
// (ContentDatabaseCopy), and the connection to it. The stores add their
// tables' queries.
class ContentDatabase {
 public:
  ContentDatabase(const ContentDatabase&) = delete;
  ContentDatabase& operator=(const ContentDatabase&) = delete;

 protected:
  // Opens an existing database at `path` (never creates one; ":memory:"
  // when empty), logging "Error initializing DB" when that fails.
  explicit ContentDatabase(const std::string& path);
  ~ContentDatabase() = default;

  // A store over the working copy of the asset, copied first when needed;
  // null when it cannot be allocated.
  template <typename Store>
  static Store* openCopy(const std::string& assetName, const std::string& versionKey) {
    return new (std::nothrow) Store(ContentDatabaseCopy::prepare(assetName, versionKey));
  }

  Database _db;
};
