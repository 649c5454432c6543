#pragma once

#include <map>
#include <string>

#include "platform/RefCounted.h"

namespace platform {

// Texts of one language from a flat JSON object of key -> text, such as
// "language/en-US.lang.json".
//
// The file is read as text (FileUtils::getStringFromFile), which bypasses
// the deciphering delegate: language files ship in the clear. Values that
// are not texts are skipped. A missing or malformed file is logged and
// leaves the manager empty. A key without a text is reported as missing: find()
// gives null and getLocalizationString an empty text, so the caller decides
// what to show.
class JsonLocalizationManager : public RefCounted {
 public:
  static JsonLocalizationManager* create();
  bool init() { return true; }

  bool initLanguageData(const std::string& file);
  // Parses JSON text directly (what initLanguageData does with the file).
  bool loadFromText(const std::string& json, const std::string& origin);

  const std::string* find(const std::string& key) const;
  bool hasKey(const std::string& key) const { return find(key) != nullptr; }
  std::string getLocalizationString(const std::string& key) const;
  size_t size() const { return _texts.size(); }

 private:
  std::map<std::string, std::string> _texts;
};

}  // namespace platform
