#pragma once

#include <string>

#include "services/LazySingleton.h"

// The application's version, read once from the host as "major.minor.patch".
// The third number names the store edition the build is for. Main thread
// (parse and parseVersion are pure and may run anywhere).
class Version {
 public:
  enum Market { MARKET_GOOGLE = 1, MARKET_IOS = 2, MARKET_360 = 3, MARKET_TENCENT = 4 };

  static Version* getInstance();
  // Test-only: forgets the instance so the next call reads the version again.
  static void resetForTesting();

  // Splits at the first two dots; a missing part stays "0". "1.2.3.4" gives
  // the patch text "3.4".
  static void parse(const std::string& version, std::string& major, std::string& minor, std::string& patch);
  // major * 100 + minor, the third part ignored: "1.4.9" is 104.
  static int parseVersion(const std::string& version);

  int major = 0;
  int minor = 0;
  int patch = 0;

  static LazySingleton<Version> g_config;

 private:
  Version() = default;
  bool init();
};
