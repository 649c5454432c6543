#include "platform/JsonLocalizationManager.h"

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

#include "platform/FileUtils.h"
#include "platform/Log.h"

namespace platform {

JsonLocalizationManager* JsonLocalizationManager::create() { return createAndInit<JsonLocalizationManager>(); }

bool JsonLocalizationManager::initLanguageData(const std::string& file) {
  FileUtils* files = FileUtils::getInstance();
  if (!files->isFileExist(file)) {
    _texts.clear();
    Log::write("Localization: no language file %s", file.c_str());
    return false;
  }
  return loadFromText(files->getStringFromFile(file), file);
}

bool JsonLocalizationManager::loadFromText(const std::string& json, const std::string& origin) {
  _texts.clear();
  rapidjson::Document document;
  document.Parse(json.data(), json.size());
  if (document.HasParseError()) {
    Log::write("Localization: %s is not JSON (%s at %u)", origin.c_str(),
               rapidjson::GetParseError_En(document.GetParseError()),
               static_cast<unsigned>(document.GetErrorOffset()));
    return false;
  }
  if (!document.IsObject()) {
    Log::write("Localization: %s is not a JSON object", origin.c_str());
    return false;
  }
  for (auto it = document.MemberBegin(); it != document.MemberEnd(); ++it) {
    if (!it->value.IsString()) continue;
    _texts[std::string(it->name.GetString(), it->name.GetStringLength())] =
        std::string(it->value.GetString(), it->value.GetStringLength());
  }
  return true;
}

const std::string* JsonLocalizationManager::find(const std::string& key) const {
  auto it = _texts.find(key);
  return it == _texts.end() ? nullptr : &it->second;
}

std::string JsonLocalizationManager::getLocalizationString(const std::string& key) const {
  const std::string* text = find(key);
  return text ? *text : std::string();
}

}  // namespace platform
