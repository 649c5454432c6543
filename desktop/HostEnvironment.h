#pragma once

#include <functional>
#include <string>

#include "platform/HostDevice.h"

// What the host reads from the user's environment: the device language and
// country from the locale, the user's data directory and the game's asset
// folder. The variable lookup is injectable, so tests need not change the
// process's environment.
class HostEnvironment {
 public:
  using Lookup = std::function<const char*(const char*)>;

  explicit HostEnvironment(Lookup lookup = nullptr);

  // The locale that decides messages: LC_ALL, else LC_MESSAGES, else LANG.
  std::string locale() const;
  // Any "zh" locale (zh_CN, zh_TW.UTF-8, zh) is Chinese, everything else
  // English.
  platform::HostDevice::Language language() const;
  // The locale's territory ("TW" of zh_TW.UTF-8), "" when it names none.
  std::string territory() const;
  // $XDG_DATA_HOME/xiangqi/, else ~/.local/share/xiangqi/; ends in "/".
  std::string dataDirectory() const;
  // $XQ_ASSET_ROOT, else the first of assets/ beside the program, one and
  // two folders up from it (a build folder inside the repository), else
  // the repository's assets/ the program was built from.
  std::string assetRoot(const std::string& executablePath) const;

 private:
  std::string get(const char* name) const;

  Lookup _lookup;
};
