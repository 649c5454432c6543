/*
 * Lays out a heading, an input column and a Cancel / OK row in the popup's box, then reacts to two
 * kinds of events. Keyboard events reach onFieldEvent, which moves the box and swaps the
 * placeholder; button clicks reach answer, which closes the keyboard, fixes the text and leaves
 * through answerAndClose. _placeholder is shared by both paths: it is what the field shows when
 * idle and what is answered for an empty field.
 */
#include "ui/TextFieldBox.h"

#include "platform/Director.h"
#include "platform/ImageView.h"
#include "platform/ImeDispatcher.h"
#include "platform/Layout.h"
#include "platform/VBox.h"
#include "ui/PopupLook.h"

using platform::Button;
using platform::Layout;
using platform::Margin;
using platform::Point;
using platform::Size;
using platform::TextField;
using platform::Widget;

namespace {

const char* const INPUT_PICTURE = "common/A7btn@3x.png";
const char* const BUTTON_PICTURE = "common/button2.png";
constexpr float HINT_SIZE = 40;
constexpr int MAX_CHARACTERS = 10;
constexpr float FIELD_INSET = 30;

}  // namespace

TextFieldBox* TextFieldBox::create(std::string title, std::string placeholder, std::string hint, std::string okTitle,
                                   std::string cancelTitle, Callback callback) {
  return platform::createAndInit<TextFieldBox>(std::move(title), std::move(placeholder), std::move(hint),
                                               std::move(okTitle), std::move(cancelTitle), std::move(callback));
}

bool TextFieldBox::init(std::string title, std::string placeholder, std::string hint, std::string okTitle,
                        std::string cancelTitle, Callback callback) {
  if (!PopupBox::init()) return false;
  // Stored before makeInputColumn runs, which creates the field from _placeholder.
  _placeholder = std::move(placeholder);
  _callback = std::move(callback);

  platform::Text* heading = PopupLook::makeMessage(title);
  Widget* column = makeInputColumn(hint);
  Button* ok = PopupLook::makeButton(BUTTON_PICTURE, okTitle);
  Button* cancel = PopupLook::makeButton(BUTTON_PICTURE, cancelTitle);
  platform::HBox* row = PopupLook::makeButtonRow(cancel, ok);
  // ok and cancel need no check of their own: makeButtonRow returns null when either is null.
  if (heading == nullptr || column == nullptr || row == nullptr) return false;

  heading->setLayoutParameter(PopupLook::centred(Margin(0, 136, 0, 80)));
  addElement(heading);
  column->setLayoutParameter(PopupLook::centred(Margin(0, 0, 0, 132)));
  addElement(column);
  row->setLayoutParameter(PopupLook::centred());
  // The row is centred without a margin, but 60 on each side counts for the box: a row 684 wide
  // counts as 804.
  addElement(row, Margin(60, 0, 60, 0));

  ok->addClickEventListener([this](Widget*) { answer(true); });
  cancel->addClickEventListener([this](Widget*) { answer(false); });
  return true;
}

// Builds the picture with the field on top and the hint below, and sets _field. Returns null when
// any part could not be created, before any of them is used.
Widget* TextFieldBox::makeInputColumn(const std::string& hint) {
  platform::ImageView* picture = platform::ImageView::create(INPUT_PICTURE);
  _field = TextField::create(_placeholder, "", PopupLook::TEXT_SIZE);
  platform::Text* hintText = platform::Text::create(hint, "", HINT_SIZE);
  Layout* input = Layout::create();
  platform::VBox* column = platform::VBox::create();
  if (picture == nullptr || _field == nullptr || hintText == nullptr || input == nullptr || column == nullptr)
    return nullptr;

  const Size pictureSize = picture->getContentSize();
  input->setContentSize(pictureSize);
  picture->setAnchorPoint(Point(0, 0));
  picture->setPosition(0, 0);
  // Added before the field, so the field is drawn over it.
  input->addChild(picture);

  _field->setTextColor(PopupLook::TEXT_COLOR);
  _field->setCursorEnabled(true);
  _field->setCursorPosition(0);
  _field->setMaxLengthEnabled(true);
  _field->setMaxLength(MAX_CHARACTERS);
  // Stops the field from taking its size from its text, so that the fixed size set next holds.
  _field->ignoreContentAdaptWithSize(false);
  // The inset applies on both sides: on a picture 600 wide the field is 540 wide and runs from x =
  // 30 to 570.
  _field->setContentSize(Size(pictureSize.width - 2 * FIELD_INSET, pictureSize.height));
  _field->setTextVerticalAlignment(platform::TextVAlignment::Center);
  _field->setTextHorizontalAlignment(platform::TextHAlignment::Left);
  _field->setAnchorPoint(Point(0, 0));
  _field->setPosition(FIELD_INSET, 0);
  _field->addEventListener([this](TextField*, TextField::EventType type) { onFieldEvent(type); });
  input->addChild(_field);

  hintText->setTextColor(PopupLook::HINT_COLOR);
  // Sized by hand from the two parts, because addElement grows the box by this size: a picture 120
  // high and a hint 46 high make 166.
  column->setContentSize(Size(pictureSize.width, pictureSize.height + hintText->getContentSize().height));
  input->setLayoutParameter(PopupLook::atLeft(Margin()));
  hintText->setLayoutParameter(PopupLook::atLeft(Margin()));
  column->addChild(input);
  column->addChild(hintText);
  return column;
}

void TextFieldBox::onFieldEvent(TextField::EventType type) {
  const auto& director = platform::Director::getInstance();
  const Size visible = director.getVisibleSize();
  const Point origin = director.getVisibleOrigin();
  if (type == TextField::EventType::AttachWithIme) {
    // The content size leaves out the box's scale, so it is multiplied in. A box 800 high at scale
    // 0.5 has a half height of 200; in a visible area 1920 high from origin 0 its centre goes to
    // 1720 and its top edge meets 1920.
    const float halfHeight = innerBox->getContentSize().height / 2 * innerBox->getScaleY();
    innerBox->setPosition(origin.x + visible.width / 2, origin.y + visible.height - halfHeight);
    _field->setPlaceHolder("|");
  } else if (type == TextField::EventType::DetachWithIme) {
    innerBox->setPosition(origin.x + visible.width / 2, origin.y + visible.height / 2);
    _field->setPlaceHolder(_placeholder);
  }
}

void TextFieldBox::answer(bool ok) {
  // Checked before the keyboard is touched, so a late tap has no effect at all; answerAndClose
  // then makes the actual claim.
  if (isClosing()) return;
  platform::ImeDispatcher::getInstance().closeKeyboard();
  // Uses the stored _placeholder, since the field itself may be showing "|" in its place.
  const std::string text = _field->getString().empty() ? _placeholder : _field->getString();
  answerAndClose([this, ok, text] {
    if (_callback) _callback(ok, text);
  });
}
