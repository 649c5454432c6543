/*
 * Picks one of two language files when the instance is first asked for, then answers each lookup
 * from the loaded table. The pointer is published only after init has run, so callers on the
 * lock-free path find the table in place.
 */
#include "services/Localization.h"

#include <mutex>
#include <new>

#include "platform/HostDevice.h"
#include "platform/Log.h"
#include "services/PlatformUtils.h"

std::atomic<Localization*> Localization::s_localization{nullptr};

namespace {

std::mutex& creationMutex() {
  // Made on first call and never deleted, so the lock works during static construction and
  // destruction alike.
  static std::mutex* m = new std::mutex();
  return *m;
}

}  // namespace

Localization* Localization::getInstance() {
  if (Localization* ready = s_localization.load(std::memory_order_acquire)) return ready;
  std::lock_guard<std::mutex> lock(creationMutex());
  // A thread that waited for the lock finds the winner's instance here.
  if (Localization* ready = s_localization.load(std::memory_order_acquire)) return ready;
  Localization* made = new (std::nothrow) Localization();
  if (made == nullptr) return nullptr;
  made->init();
  s_localization.store(made, std::memory_order_release);
  return made;
}

void Localization::resetForTesting() {
  std::lock_guard<std::mutex> lock(creationMutex());
  delete s_localization.exchange(nullptr);
}

bool Localization::init() {
  _manager = platform::JsonLocalizationManager::create();
  if (platform::HostDevice::getInstance().getLanguage() == platform::HostDevice::Language::Chinese) {
    // The country goes only into the log line.
    const std::string country = PlatformUtils::getCurrentCountryCode();
    _manager->initLanguageData("language/zh-CN.lang.json");
    platform::Log::write("Language: Chinese(%s)", country.c_str());
  } else {
    _manager->initLanguageData("language/en-US.lang.json");
    platform::Log::write("Language: English");
  }
  return true;
}

std::string Localization::getLocalizationString(const std::string& key) const {
  // With no manager or no entry, "level_3" comes back as "level_3".
  const std::string* text = _manager ? _manager->find(key) : nullptr;
  return text ? *text : key;
}
