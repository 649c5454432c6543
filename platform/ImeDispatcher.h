#pragma once

#include <string>

namespace platform {

class TextField;

// The on-screen keyboard, main thread only: at most one text field is
// attached to it at a time, and what the host's keyboard types goes there.
// Headless tests type through insertText and deleteBackward.
class ImeDispatcher {
 public:
  static ImeDispatcher& getInstance();

  TextField* getAttachedField() const { return _attached; }
  bool isKeyboardShown() const { return _attached != nullptr; }
  // Text typed on the keyboard; "\n" closes it, as the return key does.
  void insertText(const std::string& text);
  void deleteBackward();
  // Detaches the attached field (with its detach event).
  void closeKeyboard();
  void reset() { _attached = nullptr; }

 private:
  friend class TextField;
  ImeDispatcher() = default;
  TextField* _attached = nullptr;
};

}  // namespace platform
