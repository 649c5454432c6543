#include "app/StoreSettings.h"

#include <mutex>

namespace {

std::mutex& settingsMutex() {
  static std::mutex m;
  return m;
}

StoreSettings& installed() {
  static StoreSettings settings = StoreSettings::defaults();
  return settings;
}

}  // namespace

StoreSettings StoreSettings::defaults() {
  // The application id of the host activity's package; the edition without
  // advertisements is published under its own id.
  StoreSettings s;
  s.ratingUrl = "https://play.google.com/store/apps/details?id=org.example.xiangqi";
  s.noAdsUrl = "https://play.google.com/store/apps/details?id=org.example.xiangqi.noads";
  return s;
}

StoreSettings StoreSettings::current() {
  std::lock_guard<std::mutex> lock(settingsMutex());
  return installed();
}

void StoreSettings::install(const StoreSettings& settings) {
  std::lock_guard<std::mutex> lock(settingsMutex());
  installed() = settings;
}
