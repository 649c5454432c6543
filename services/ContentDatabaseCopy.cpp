#include "services/ContentDatabaseCopy.h"

#include <cstdio>
#include <cstring>

#include "platform/FileUtils.h"
#include "platform/HostDevice.h"
#include "platform/Log.h"
#include "services/UserData.h"

using platform::FileUtils;
using platform::Log;

namespace {

constexpr char kSqliteHeader[] = "SQLite format 3";  // and its terminating zero: 16 bytes

bool looksLikeSqlite(const platform::DataBlock& data) {
  return data.getSize() >= sizeof kSqliteHeader &&
         std::memcmp(data.getBytes(), kSqliteHeader, sizeof kSqliteHeader) == 0;
}

}  // namespace

std::string ContentDatabaseCopy::prepare(const std::string& assetName, const std::string& versionKey) {
  FileUtils* files = FileUtils::getInstance();
  const std::string copyPath = files->getWritablePath() + assetName;
  const std::string appVersion = platform::HostDevice::getInstance().getVersion();
  UserData* store = UserData::getInstance();
  const std::string copiedBy = store ? store->getStringForKey(versionKey, appVersion) : appVersion;
  const platform::DataBlock asset = files->getDataFromFile(assetName);
  // A copy whose bytes never reached the disk (a power cut after an older
  // version's copy) can stand short under a current version key: its size
  // against the deciphered asset's tells. An asset that cannot be read
  // leaves the copy as it is.
  const bool whole = asset.isNull() || files->getFileSize(copyPath) == static_cast<long long>(asset.getSize());
  const bool current = files->isFileExist(copyPath) && copiedBy == appVersion && whole;
  if (!current) {
    if (copyAsset(asset, copyPath)) {
      if (store) store->setStringForKey(versionKey, appVersion);
      Log::write("copy db: %s", copyPath.c_str());
    } else {
      const std::string assetPath = files->fullPathForFilename(assetName);
      Log::write("Failed to copy %s to %s", (assetPath.empty() ? assetName : assetPath).c_str(), copyPath.c_str());
    }
  }
  Log::write("db path: %s", copyPath.c_str());
  return copyPath;
}

bool ContentDatabaseCopy::copyAsset(const platform::DataBlock& data, const std::string& copyPath) {
  if (!looksLikeSqlite(data)) return false;
  if (!FileUtils::getInstance()->writeDataToFile(data, copyPath)) return false;
  // A journal left beside the old copy belongs to the old copy; SQLite
  // would otherwise roll it into the new one on opening.
  for (const char* suffix : {"-journal", "-wal", "-shm"}) std::remove((copyPath + suffix).c_str());
  return true;
}
