/*
 * Stacks a wrapped text above a single button in the popup's box and sends the button's click
 * through answerAndClose, so repeated presses run the callback once.
 */
#include "ui/PopupMessage.h"

#include "ui/PopupLook.h"

using platform::Margin;

PopupMessage* PopupMessage::create(std::string message, std::string buttonTitle, Callback callback) {
  return platform::createAndInit<PopupMessage>(std::move(message), std::move(buttonTitle), std::move(callback));
}

bool PopupMessage::init(std::string message, std::string buttonTitle, Callback callback) {
  if (!PopupBox::init()) return false;
  _callback = std::move(callback);
  platform::Text* text = PopupLook::makeMessage(message);
  platform::Button* button = PopupLook::makeButton("common/button2.png", buttonTitle);
  if (text == nullptr || button == nullptr) return false;
  text->setLayoutParameter(PopupLook::centred(Margin(0, 200, 0, 158)));
  // The side margins of 60 count for the box's size only: a text 900 wide counts as 1020, yet
  // stays centred by its own parameter.
  addElement(text, Margin(60, 200, 60, 158));
  button->setLayoutParameter(PopupLook::centred());
  addElement(button, Margin(100, 0, 100, 0));
  button->addClickEventListener([this](platform::Widget*) { answerAndClose(_callback); });
  return true;
}
