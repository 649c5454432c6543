/*
 * Builds the texts, buttons, button rows and layout parameters that the popups put in their boxes.
 * The widget makers return null as soon as a creation fails, so a popup's init can make all its
 * parts first and check them together before using them. centred and atLeft return a fresh
 * parameter each call, carrying the margin that PopupBox::addElement later reads.
 */
#include "ui/PopupLook.h"

using platform::Button;
using platform::HBox;
using platform::LinearLayoutParameter;
using platform::Margin;
using platform::Size;
using platform::Text;

// Out-of-class definitions give the constants storage when a call binds them by reference; from
// C++17 on the in-class declarations already do.
constexpr platform::Color PopupLook::TEXT_COLOR;
constexpr platform::Color PopupLook::TITLE_COLOR;
constexpr platform::Color PopupLook::HINT_COLOR;

namespace {

// Leaves a text alone up to and including `width`: at 900, a text 900 wide keeps its single line
// and one 901 wide is wrapped.
void wrapWhenWider(Text* text, float width) {
  if (text->getContentSize().width <= width) return;
  text->setTextAreaSize(Size(width, 0));
  text->setTextHorizontalAlignment(platform::TextHAlignment::Center);
  text->setTextVerticalAlignment(platform::TextVAlignment::Center);
}

}  // namespace

Text* PopupLook::makeMessage(const std::string& text, float wrapWidth) {
  Text* label = Text::create(text, "", TEXT_SIZE);
  if (label == nullptr) return nullptr;
  label->setTextColor(TEXT_COLOR);
  wrapWhenWider(label, wrapWidth);
  return label;
}

Text* PopupLook::makeNotice(const std::string& text, float size) {
  Text* label = Text::create(text, "", size);
  if (label == nullptr) return nullptr;
  label->setTextColor(TITLE_COLOR);
  wrapWhenWider(label, WRAP_WIDTH);
  // Repeated here because wrapWhenWider returns early for a narrow text and would leave its
  // alignment unset.
  label->setTextHorizontalAlignment(platform::TextHAlignment::Center);
  return label;
}

Button* PopupLook::makeButton(const std::string& picture, const std::string& title, const std::string& disabled) {
  Button* button = Button::create(picture, "", disabled);
  if (button == nullptr) return nullptr;
  button->setTitleText(title);
  button->setTitleFontSize(TEXT_SIZE);
  button->setTitleColor(TITLE_COLOR);
  return button;
}

HBox* PopupLook::makeButtonRow(Button* negative, Button* positive) {
  if (negative == nullptr || positive == nullptr) return nullptr;
  // Only the positive button is measured, so both are expected to be the same size: at 300 wide
  // the row is 300 * 2 + 84 = 684.
  const Size size = positive->getContentSize();
  HBox* row = HBox::create(Size(size.width * 2 + ROW_GAP, size.height));
  if (row == nullptr) return nullptr;
  row->addChild(negative);
  positive->setLayoutParameter(atLeft(Margin(ROW_GAP, 0, 0, 0)));
  row->addChild(positive);
  return row;
}

LinearLayoutParameter* PopupLook::centred(const Margin& margin) {
  LinearLayoutParameter* parameter = LinearLayoutParameter::create();
  parameter->setGravity(LinearLayoutParameter::Gravity::CenterHorizontal);
  parameter->setMargin(margin);
  return parameter;
}

LinearLayoutParameter* PopupLook::atLeft(const Margin& margin) {
  LinearLayoutParameter* parameter = LinearLayoutParameter::create();
  parameter->setMargin(margin);
  return parameter;
}
