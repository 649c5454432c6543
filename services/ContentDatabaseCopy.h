#pragma once

#include <string>

#include "platform/DataBlock.h"

// The working copy of a content database that ships as an asset
// ("tutorial.db", "endgate.db"): the stores use it from the writable
// directory, copied from the asset (through the file-utility delegate, so
// the asset may be enciphered) when the copy is missing or was made by
// another application version, or when its size differs from the deciphered
// asset's (a copy cut short). The version of the last good copy is kept in
// the player's store under the given key; a missing key counts as current.
//
// A copy is written to a temporary file, forced to the disk and renamed into
// place, and only what reads as an SQLite database is copied, so a failed or
// cut-short copy never replaces the last good one; the version key is set
// only after a good copy is on the disk, so a failed copy is tried again on
// the next start.
class ContentDatabaseCopy {
 public:
  ContentDatabaseCopy() = delete;

  // Copies when needed and returns the copy's path (logged as "db path: %s").
  static std::string prepare(const std::string& assetName, const std::string& versionKey);

 private:
  static bool copyAsset(const platform::DataBlock& data, const std::string& copyPath);
};
