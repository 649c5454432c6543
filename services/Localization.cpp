#include "services/Localization.h"

#include <new>

#include "platform/HostDevice.h"
#include "platform/Log.h"
#include "services/PlatformUtils.h"

Localization* Localization::s_localization = nullptr;

Localization* Localization::getInstance() {
  if (s_localization != nullptr) return s_localization;
  Localization* made = new (std::nothrow) Localization();
  if (made != nullptr) made->init();
  s_localization = made;
  return made;
}

void Localization::resetForTesting() {
  delete s_localization;
  s_localization = nullptr;
}

bool Localization::init() {
  _manager = platform::JsonLocalizationManager::create();
  if (platform::HostDevice::getInstance().getLanguage() == platform::HostDevice::Language::Chinese) {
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
  const std::string* text = _manager ? _manager->find(key) : nullptr;
  return text ? *text : key;
}
