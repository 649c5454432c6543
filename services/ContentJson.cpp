/*
 * Turns the content databases' JSON texts into plain ints, strings and lists for the stores.
 * parseObject runs first; the readers then look members up through member(), whose null becomes 0
 * or an empty text.
 */
#include "services/ContentJson.h"

#include "services/NumberText.h"

bool ContentJson::parseObject(const std::string& json, rapidjson::Document& document) {
  document.Parse<rapidjson::kParseIterativeFlag>(json.data(), json.size());
  if (document.HasParseError() || !document.IsObject()) {
    // A text such as "[1]" becomes an empty object too, so later lookups find nothing and give
    // defaults.
    document.SetObject();
    return false;
  }
  return true;
}

const rapidjson::Value* ContentJson::member(const rapidjson::Value& object, const char* name) {
  if (!object.IsObject()) return nullptr;
  const auto found = object.FindMember(name);
  return found == object.MemberEnd() ? nullptr : &found->value;
}

int ContentJson::number(const rapidjson::Value& value) {
  if (value.IsString()) return NumberText::leadingInt(std::string(value.GetString(), value.GetStringLength()));
  // A fraction, or an integer beyond the range of int, falls through to 0.
  if (value.IsInt()) return value.GetInt();
  return 0;
}

int ContentJson::number(const rapidjson::Value& object, const char* name) {
  const rapidjson::Value* value = member(object, name);
  return value ? number(*value) : 0;
}

std::string ContentJson::text(const rapidjson::Value& object, const char* name) {
  const rapidjson::Value* value = member(object, name);
  if (value == nullptr || !value->IsString()) return {};
  return std::string(value->GetString(), value->GetStringLength());
}

void ContentJson::numbers(const rapidjson::Value& item, const char* name, std::vector<int>& out) {
  const rapidjson::Value* array = member(item, name);
  if (array == nullptr || !array->IsArray()) return;
  // Appends one entry per element, so "3", {}, "5" gives 3, 0, 5 and positions hold.
  for (const rapidjson::Value& element : array->GetArray()) out.push_back(number(element));
}
