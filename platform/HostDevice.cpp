/*
 * Holds the settable device facts and the lists of requested services behind one mutex. Each
 * public method takes it once and calls no other method under it, which must stay so because
 * std::mutex is not recursive.
 */
#include "platform/HostDevice.h"

namespace platform {

HostDevice& HostDevice::getInstance() {
  static HostDevice* device = new HostDevice();
  return *device;
}

std::string HostDevice::getVersion() const {
  std::lock_guard<std::mutex> lock(_mutex);
  return _version;
}

void HostDevice::setVersion(const std::string& version) {
  std::lock_guard<std::mutex> lock(_mutex);
  _version = version;
}

HostDevice::Language HostDevice::getLanguage() const {
  std::lock_guard<std::mutex> lock(_mutex);
  return _language;
}

void HostDevice::setLanguage(Language language) {
  std::lock_guard<std::mutex> lock(_mutex);
  _language = language;
}

void HostDevice::setKeepScreenOn(bool on) {
  std::lock_guard<std::mutex> lock(_mutex);
  _keepScreenOn = on;
}

bool HostDevice::isKeepScreenOn() const {
  std::lock_guard<std::mutex> lock(_mutex);
  return _keepScreenOn;
}

void HostDevice::vibrate(float seconds) {
  std::lock_guard<std::mutex> lock(_mutex);
  _vibrations.push_back(seconds);
}

std::vector<float> HostDevice::getVibrations() const {
  // The result is copied while the lock is held, so the caller can walk it while other threads add
  // entries.
  std::lock_guard<std::mutex> lock(_mutex);
  return _vibrations;
}

bool HostDevice::openURL(const std::string& url) {
  std::lock_guard<std::mutex> lock(_mutex);
  _urls.push_back(url);
  return true;
}

std::vector<std::string> HostDevice::getOpenedURLs() const {
  std::lock_guard<std::mutex> lock(_mutex);
  return _urls;
}

// All fields change under one lock, so no getter runs halfway through. The values repeat the
// member defaults in the class and have to change together with them.
void HostDevice::reset() {
  std::lock_guard<std::mutex> lock(_mutex);
  _version = "1.0.0";
  _language = Language::English;
  _keepScreenOn = false;
  _vibrations.clear();
  _urls.clear();
}

}  // namespace platform
