/*
 * Looks a text up by its key and puts one value into it as plain characters.
 */
#include "scenes/match/LocalizedFormat.h"

#include "services/Localization.h"

namespace {

std::string localized(const std::string& key) {
  Localization* texts = Localization::getInstance();
  return texts ? texts->getLocalizationString(key) : key;
}

}  // namespace

std::string LocalizedFormat::fill(const std::string& text, const std::string& token, const std::string& value) {
  const size_t at = text.find(token);
  // find("") answers 0, so an empty token needs its own test.
  if (token.empty() || at == std::string::npos) return text;
  std::string result = text;
  // Only the first token goes: "%d of %d" with 3 becomes "3 of %d".
  result.replace(at, token.size(), value);
  return result;
}

std::string LocalizedFormat::withNumber(const std::string& key, int number) {
  return fill(localized(key), "%d", std::to_string(number));
}

std::string LocalizedFormat::withText(const std::string& key, const std::string& value) {
  return fill(localized(key), "%s", value);
}
