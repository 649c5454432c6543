#pragma once

#include <functional>
#include <string>

#include "platform/TextField.h"
#include "ui/PopupBox.h"

// Asks for a short text (the name of a chessbook): a title, an input box of
// at most 10 characters with a hint under it, and the row Cancel / OK.
//
// While the on-screen keyboard is attached the box moves up to the top of
// the visible area (the placeholder shows "|"); it moves back when the
// keyboard detaches. OK and Cancel close the keyboard first and then answer
// (true for OK, false for Cancel) with the text typed, or the placeholder
// when nothing was typed.
class TextFieldBox : public PopupBox {
 public:
  using Callback = std::function<void(bool ok, std::string text)>;

  static TextFieldBox* create(std::string title, std::string placeholder, std::string hint, std::string okTitle,
                              std::string cancelTitle, Callback callback);
  using PopupBox::init;
  bool init(std::string title, std::string placeholder, std::string hint, std::string okTitle, std::string cancelTitle,
            Callback callback);

  platform::TextField* getTextField() const { return _field; }

 private:
  platform::Widget* makeInputColumn(const std::string& hint);
  void onFieldEvent(platform::TextField::EventType type);
  void answer(bool ok);

  std::string _placeholder;
  Callback _callback;
  platform::TextField* _field = nullptr;  // inside the box
};
