#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "platform/DataBlock.h"

namespace platform {

// File access for the whole process, replaceable by a delegate.
//
// Names are looked up in this order: the file-name lookup table (a name may
// stand for another file), then an absolute path as it is, then the asset
// root. The writable directory always ends in "/", so callers append a file
// name directly ("userdata.db").
//
// Every read of a whole file as data goes through getDataFromFile on the
// installed instance, the one delegate the process has (pictures, property
// lists, database assets, the opening book), so a delegate that deciphers
// files sees them all, on every thread. Text reads (getStringFromFile, the
// language files) deliberately bypass the delegate.
//
// Thread safety: reads may run on any thread. The settings (roots, table)
// are guarded; installing a delegate keeps the earlier one alive, since a
// loader thread may still be inside it, until the platform is reset.
class FileUtils {
 public:
  static FileUtils* getInstance();
  // Installs `delegate` (already initialized) for the whole process; it takes
  // over the current asset root, writable directory and lookup table.
  static void setDelegate(FileUtils* delegate);

  FileUtils();
  virtual ~FileUtils();
  FileUtils(const FileUtils&) = delete;
  FileUtils& operator=(const FileUtils&) = delete;
  virtual bool init();

  void setAssetRoot(const std::string& directory);
  std::string getAssetRoot() const;
  void setWritablePath(const std::string& directory);
  // Created on first use when it does not exist.
  std::string getWritablePath() const;

  // The path of the file found for the name, or "" when there is none.
  std::string fullPathForFilename(const std::string& name) const;
  bool isFileExist(const std::string& name) const;
  // The extension of the name's last path component, in lower case with its
  // dot (".pgn" for "Book.PGN"); "" when it has none.
  std::string getFileExtension(const std::string& name) const;
  // The size in bytes of the file found for the name; -1 when there is none.
  long long getFileSize(const std::string& name) const;

  virtual DataBlock getDataFromFile(const std::string& name);
  std::string getStringFromFile(const std::string& name) const;

  // Replace the file at `path` (absolute, or relative to the working
  // directory) through a temporary file ("<path>.part") that is forced to
  // the disk and closed before it is renamed into place, the folder forced
  // after: a failed write or a power cut leaves the old content or the whole
  // new one. False when any step fails (closing and the folder's sync too:
  // the new content may then stand without being sure on the disk).
  bool writeDataToFile(const DataBlock& data, const std::string& path) const;
  bool writeStringToFile(const std::string& text, const std::string& path) const;

  // Reads a plist of name -> file name through getDataFromFile and makes it
  // the lookup table. False (table unchanged) when it is missing or malformed.
  bool loadFileNameLookupTable(const std::string& plistName);
  void setFileNameLookupTable(std::map<std::string, std::string> table);

  // For ResetPlatform(): a fresh default instance, earlier delegates freed.
  static void resetForTesting();

 protected:
  // Reads the resolved file; shared by data and text reads.
  static bool readWholeFile(const std::string& path, std::string& bytes);

 private:
  struct Settings {
    std::string assetRoot;
    std::string writablePath;
    std::map<std::string, std::string> lookup;
  };
  Settings settings() const;

  mutable std::mutex _mutex;
  Settings _settings;
};

}  // namespace platform
