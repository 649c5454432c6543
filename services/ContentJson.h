#pragma once

#include <rapidjson/document.h>

#include <string>
#include <vector>

// Type-checked reading of the JSON texts the content databases carry. In
// these texts every number is a JSON string of decimal digits ("hp": "12");
// a member that is missing, of another type or malformed reads as 0 or as
// an empty text, never as a failed assertion. (A plain JSON integer is
// taken as well: it means the same number.)
class ContentJson {
 public:
  ContentJson() = delete;

  // Parses `json`; false (document left empty) unless it is a JSON object.
  // Iterative, so deeply nested input cannot exhaust the stack.
  static bool parseObject(const std::string& json, rapidjson::Document& document);

  static int number(const rapidjson::Value& value);
  static int number(const rapidjson::Value& object, const char* name);
  static std::string text(const rapidjson::Value& object, const char* name);
  // A member of `object` of the given name, or null when absent or when
  // `object` is no object.
  static const rapidjson::Value* member(const rapidjson::Value& object, const char* name);

  // The "movelist" and "submovelist" of a "move" object. `readItem` fills
  // one item from one JSON object of a list. "submovelist" gives its member
  // count plus one lists: list 0 stays empty and list k holds the member
  // named by the decimal digits of k, so alternatives named "1" to "n" land
  // at indices 1 to n.
  template <typename Item, typename ReadItem>
  static void moveLists(const rapidjson::Value& move, std::vector<Item>& movelist,
                        std::vector<std::vector<Item>>& submovelist, ReadItem readItem) {
    if (const rapidjson::Value* list = member(move, "movelist")) items(*list, movelist, readItem);
    const rapidjson::Value* sub = member(move, "submovelist");
    if (sub == nullptr || !sub->IsObject()) return;
    const size_t count = sub->MemberCount();
    submovelist.assign(count + 1, std::vector<Item>());
    for (size_t k = 1; k <= count; ++k)
      if (const rapidjson::Value* line = member(*sub, std::to_string(k).c_str()))
        items(*line, submovelist[k], readItem);
  }

  // The "sub" array of an item: each element read as a number.
  static void numbers(const rapidjson::Value& item, const char* name, std::vector<int>& out);

 private:
  template <typename Item, typename ReadItem>
  static void items(const rapidjson::Value& array, std::vector<Item>& out, ReadItem readItem) {
    if (!array.IsArray()) return;
    for (const rapidjson::Value& element : array.GetArray()) {
      Item item;
      if (element.IsObject()) readItem(element, item);
      out.push_back(std::move(item));
    }
  }
};
