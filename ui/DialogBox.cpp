/*
 * Stacks a message over a row of two buttons. The text variant of init makes the widgets, hands
 * them to the widget variant for layout, and adds its listeners only after that has succeeded.
 * Answers go through answerAndClose of the base, so one press at most is reported.
 */
#include "ui/DialogBox.h"

#include "ui/PopupLook.h"

using platform::Button;
using platform::Margin;
using platform::Text;
using platform::Widget;

namespace {

const char* const BUTTON_PICTURE = "common/button2.png";

}  // namespace

DialogBox* DialogBox::create(std::string message, std::string firstTitle, std::string secondTitle, Callback callback) {
  return platform::createAndInit<DialogBox>(std::move(message), std::move(firstTitle), std::move(secondTitle),
                                            std::move(callback));
}

DialogBox* DialogBox::create(Text* message, Button* first, Button* second) {
  return platform::createAndInit<DialogBox>(message, first, second);
}

bool DialogBox::init(Text* message, Button* first, Button* second) {
  if (!PopupBox::init()) return false;
  platform::HBox* row = PopupLook::makeButtonRow(second, first);
  if (message == nullptr || row == nullptr) return false;
  message->setLayoutParameter(PopupLook::centred(Margin(0, 200, 0, 158)));
  // The side margins of 60 only widen the box, since the message is centred anyway: a text 500
  // wide and 100 high asks for a width of 620 and adds 200 + 100 + 158 = 458 to the height.
  addElement(message, Margin(60, 200, 60, 158));
  row->setLayoutParameter(PopupLook::centred());
  addElement(row, Margin(60, 0, 60, 0));
  return true;
}

bool DialogBox::init(std::string message, std::string firstTitle, std::string secondTitle, Callback callback) {
  Button* first = PopupLook::makeButton(BUTTON_PICTURE, firstTitle);
  Button* second = PopupLook::makeButton(BUTTON_PICTURE, secondTitle);
  if (!init(PopupLook::makeMessage(message), first, second)) return false;
  _callback = std::move(callback);
  first->addClickEventListener([this](Widget*) {
    answerAndClose([this] {
      // The test sits inside the answer, so the dialog closes even with an empty callback.
      if (_callback) _callback(true);
    });
  });
  second->addClickEventListener([this](Widget*) {
    answerAndClose([this] {
      if (_callback) _callback(false);
    });
  });
  return true;
}
