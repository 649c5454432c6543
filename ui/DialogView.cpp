/*
 * Stacks a picture, a message and a row of two buttons in a popup box. The order of the addElement
 * calls is the order from top to bottom. The text variant of init creates the widgets and leaves
 * the layout to the widget variant, then connects each button to its bool through answerAndClose.
 */
#include "ui/DialogView.h"

#include "ui/PopupLook.h"

using platform::Button;
using platform::ImageView;
using platform::Margin;
using platform::Text;
using platform::Widget;

namespace {

const char* const POSITIVE_PICTURE = "common/button1.png";
const char* const NEGATIVE_PICTURE = "common/button2.png";

}  // namespace

DialogView* DialogView::create(std::string picture, std::string message, std::string firstTitle,
                               std::string secondTitle, Callback callback) {
  return platform::createAndInit<DialogView>(std::move(picture), std::move(message), std::move(firstTitle),
                                             std::move(secondTitle), std::move(callback));
}

bool DialogView::init(ImageView* picture, Text* message, Button* first, Button* second) {
  if (!PopupBox::init()) return false;
  platform::HBox* row = PopupLook::makeButtonRow(second, first);
  if (picture == nullptr || message == nullptr || row == nullptr) return false;
  picture->setLayoutParameter(PopupLook::centred(Margin(0, 100, 0, 30)));
  // Without an explicit margin the one in the layout parameter counts, so a picture 200 high adds
  // 100 + 200 + 30 = 330 to the box.
  addElement(picture);
  message->setLayoutParameter(PopupLook::centred(Margin(0, 0, 0, 160)));
  addElement(message, Margin(60, 0, 60, 160));
  row->setLayoutParameter(PopupLook::centred());
  addElement(row, Margin(60, 0, 60, 0));
  return true;
}

bool DialogView::init(std::string picture, std::string message, std::string firstTitle, std::string secondTitle,
                      Callback callback) {
  Button* first = PopupLook::makeButton(POSITIVE_PICTURE, firstTitle);
  Button* second = PopupLook::makeButton(NEGATIVE_PICTURE, secondTitle);
  // A picture that cannot be created makes the whole dialog fail, and the listeners below are then
  // never reached.
  if (!init(ImageView::create(picture), PopupLook::makeMessage(message), first, second)) return false;
  _callback = std::move(callback);
  first->addClickEventListener([this](Widget*) {
    answerAndClose([this] {
      // An empty callback is skipped here, while answerAndClose still removes the dialog.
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
