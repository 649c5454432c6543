/*
 * Reads the host's version text once into three numbers and offers the same splitting for other
 * version texts. getInstance creates the shared object on demand and init fills it through parse
 * and NumberText, while parseVersion folds the first two parts into one comparable number without
 * touching that object.
 */
#include "services/Version.h"

#include <cstdint>
#include <new>

#include "platform/HostDevice.h"
#include "platform/Log.h"
#include "services/NumberText.h"

LazySingleton<Version> Version::g_config;

Version* Version::getInstance() {
  return g_config.get([] {
    Version* made = new (std::nothrow) Version();
    // The nothrow allocation gives null on failure, so init must be skipped then.
    if (made != nullptr) made->init();
    return made;
  });
}

void Version::resetForTesting() { g_config.reset(); }

bool Version::init() {
  std::string majorText, minorText, patchText;
  parse(platform::HostDevice::getInstance().getVersion(), majorText, minorText, patchText);
  major = NumberText::leadingInt(majorText);
  minor = NumberText::leadingInt(minorText);
  patch = NumberText::leadingInt(patchText);
  platform::Log::write("Version: %d.%d.%d", major, minor, patch);
  return true;
}

void Version::parse(const std::string& version, std::string& major, std::string& minor, std::string& patch) {
  // The defaults are set before version is read, so version must not be one of the output strings.
  major = minor = patch = "0";
  const size_t first = version.find('.');
  if (first == std::string::npos) {
    major = version;
    return;
  }
  major = version.substr(0, first);
  const size_t second = version.find('.', first + 1);
  if (second == std::string::npos) {
    minor = version.substr(first + 1);
    return;
  }
  minor = version.substr(first + 1, second - first - 1);
  // "1.2." keeps the patch "0", as nothing follows the second dot.
  if (second + 1 < version.size()) patch = version.substr(second + 1);
}

int Version::parseVersion(const std::string& version) {
  std::string majorText, minorText, patchText;
  parse(version, majorText, minorText, patchText);
  // In 64 bits, then saturated: a stored text of huge numbers must not overflow.
  const long long value =
      static_cast<long long>(NumberText::leadingInt(majorText)) * 100 + NumberText::leadingInt(minorText);
  // A major of 30000000 makes 3000000000, which is returned as INT32_MAX.
  return static_cast<int>(value > INT32_MAX ? INT32_MAX : (value < INT32_MIN ? INT32_MIN : value));
}
