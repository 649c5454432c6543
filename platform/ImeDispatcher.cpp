/*
 * Passes keyboard edits to the attached text field and drops them when there is none. Each call
 * holds a counted reference, so the field outlives the call even if its handlers let go of it.
 */
#include "platform/ImeDispatcher.h"

#include "platform/RefPtr.h"
#include "platform/TextField.h"

namespace platform {

ImeDispatcher& ImeDispatcher::getInstance() {
  static ImeDispatcher dispatcher;
  return dispatcher;
}

void ImeDispatcher::insertText(const std::string& text) {
  if (_attached == nullptr) return;
  RefPtr<TextField> field(_attached);
  const size_t newline = text.find('\n');
  // "ab\ncd" inserts "ab", closes the keyboard and drops "cd"; a leading newline only closes it.
  if (newline != 0) field->insertText(text.substr(0, newline));
  if (newline != std::string::npos) field->detachWithIME();
}

void ImeDispatcher::deleteBackward() {
  if (_attached == nullptr) return;
  RefPtr<TextField> field(_attached);
  field->deleteBackward();
}

void ImeDispatcher::closeKeyboard() {
  if (_attached == nullptr) return;
  RefPtr<TextField> field(_attached);
  field->detachWithIME();
}

}  // namespace platform
