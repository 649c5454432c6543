/*
 * Keeps one process-wide set of advertisement settings, which starts as the defaults and is read
 * and replaced as a whole under one mutex. Readers get their own copy, so a later install() does
 * not reach values already taken.
 */
#include "services/AdsSettings.h"

#include <mutex>

namespace {

std::mutex& settingsMutex() {
  static std::mutex m;
  return m;
}

AdsSettings& installed() {
  static AdsSettings settings = AdsSettings::defaults();
  return settings;
}

// "ca-app-pub-" + 16 digits + "/" + 10 digits: the form of a unit id.
AdsSettings::Units placeholderUnits(char set) {
  // Eight zeros, the set digit and a final 1 to 3 make the ten digits: set '2' gives a video unit
  // ending in "0000000022".
  const std::string prefix = "ca-app-pub-0000000000000000/00000000" + std::string(1, set);
  return AdsSettings::Units{prefix + "1", prefix + "2", prefix + "3"};
}

}  // namespace

AdsSettings AdsSettings::defaults() {
  AdsSettings s;
  s.bridgeClass = "org/xiangqi/app/AdsBridge";
  s.appId = "ca-app-pub-0000000000000000~0000000000";
  s.makerUnits = placeholderUnits('1');
  s.chinaUnits = placeholderUnits('2');
  s.testUnits = placeholderUnits('3');
  s.sampleUnits = Units{"ca-app-pub-3940256099942544/2934735716", "ca-app-pub-3940256099942544/4411468910",
                        "ca-app-pub-3940256099942544/1712485313"};
  for (char d = '1'; d <= '5'; ++d) s.testDevices.push_back(std::string(31, '0') + d);
  return s;
}

AdsSettings AdsSettings::current() {
  std::lock_guard<std::mutex> lock(settingsMutex());
  return installed();
}

void AdsSettings::install(const AdsSettings& settings) {
  std::lock_guard<std::mutex> lock(settingsMutex());
  installed() = settings;
}
