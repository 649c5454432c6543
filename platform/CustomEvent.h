#pragma once

#include <string>

namespace platform {

// A named event and its payload: nothing, a text, or an int. The pointers
// are valid only during the dispatch. text() is null both when there is no
// payload and when the payload is an int, so a listener can tell a missing
// text from an empty one.
class CustomEvent {
 public:
  explicit CustomEvent(std::string name) : _name(std::move(name)) {}
  CustomEvent(std::string name, const std::string* text) : _name(std::move(name)), _text(text) {}
  CustomEvent(std::string name, int* number) : _name(std::move(name)), _number(number) {}

  const std::string& getName() const { return _name; }
  const std::string* text() const { return _text; }
  int* number() const { return _number; }
  bool hasPayload() const { return _text != nullptr || _number != nullptr; }

 private:
  std::string _name;
  const std::string* _text = nullptr;
  int* _number = nullptr;
};

}  // namespace platform
