#include "platform/JsonLocalizationManager.h"

#include <rapidjson/error/en.h>
#include <rapidjson/reader.h>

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

namespace {

// Collects the texts of a flat object's members. Nested values are skipped
// whole, and so are members whose value is not a text.
//
// It is a SAX handler over an in-situ parse so that RapidJSON 1.1's lazily
// grown parse stack (whose first growth does arithmetic on a null pointer)
// is never used.
class FlatTextHandler : public rapidjson::BaseReaderHandler<rapidjson::UTF8<>, FlatTextHandler> {
 public:
  explicit FlatTextHandler(std::map<std::string, std::string>& texts) : _texts(texts) {}

  bool Default() {
    if (_depth == 0) _notObject = true;
    return !_notObject;
  }
  bool String(const char* text, rapidjson::SizeType length, bool) {
    if (_depth == 0) return Default();
    if (_depth == 1) _texts[_key] = std::string(text, length);
    return true;
  }
  bool Key(const char* text, rapidjson::SizeType length, bool) {
    if (_depth == 1) _key.assign(text, length);
    return true;
  }
  bool StartObject() {
    ++_depth;
    return true;
  }
  bool EndObject(rapidjson::SizeType) {
    --_depth;
    return true;
  }
  bool StartArray() {
    if (_depth == 0) return Default();
    ++_depth;
    return true;
  }
  bool EndArray(rapidjson::SizeType) {
    --_depth;
    return true;
  }
  bool notObject() const { return _notObject; }

 private:
  std::map<std::string, std::string>& _texts;
  std::string _key;
  int _depth = 0;
  bool _notObject = false;
};

}  // namespace

bool JsonLocalizationManager::loadFromText(const std::string& json, const std::string& origin) {
  _texts.clear();
  std::string buffer = json;  // parsed in place
  buffer.push_back('\0');
  std::map<std::string, std::string> texts;
  FlatTextHandler handler(texts);
  rapidjson::InsituStringStream stream(&buffer[0]);
  rapidjson::Reader reader;
  const rapidjson::ParseResult result = reader.Parse<rapidjson::kParseInsituFlag>(stream, handler);
  if (handler.notObject()) {
    Log::write("Localization: %s is not a JSON object", origin.c_str());
    return false;
  }
  if (result.IsError()) {
    Log::write("Localization: %s is not JSON (%s at %u)", origin.c_str(), rapidjson::GetParseError_En(result.Code()),
               static_cast<unsigned>(result.Offset()));
    return false;
  }
  _texts = std::move(texts);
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
