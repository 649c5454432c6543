/*
 * Builds a row from a background picture, a title and a check box, and translates the box's events
 * into a bool for the callback. The background picture decides the size of the row and of the item
 * around it. An empty callback is allowed and makes changes go unreported.
 */
#include "ui/CheckBoxItem.h"

#include "platform/CheckBox.h"
#include "platform/RelativeBox.h"
#include "platform/RelativeLayoutParameter.h"
#include "platform/Text.h"
#include "ui/PopupLook.h"

using platform::CheckBox;
using platform::Margin;
using platform::RelativeLayoutParameter;
using platform::Size;

namespace {

// Each child of the row needs its own parameter to say which edge it hangs on and how far in.
RelativeLayoutParameter* aligned(RelativeLayoutParameter::Align align, const Margin& margin = Margin()) {
  RelativeLayoutParameter* parameter = RelativeLayoutParameter::create();
  parameter->setAlign(align);
  parameter->setMargin(margin);
  return parameter;
}

}  // namespace

CheckBoxItem* CheckBoxItem::create(std::string title, Callback callback, bool selected) {
  return platform::createAndInit<CheckBoxItem>(std::move(title), std::move(callback), selected);
}

bool CheckBoxItem::init(std::string title, Callback callback, bool selected) {
  if (!Widget::init()) return false;
  _callback = std::move(callback);
  platform::RelativeBox* row = platform::RelativeBox::create();
  platform::Text* label = platform::Text::create(title, "", PopupLook::TEXT_SIZE);
  CheckBox* box = CheckBox::create("common/B3radio_normal@3x.png", "common/B3radio_selected@3x.png");
  if (row == nullptr || label == nullptr || box == nullptr) return false;

  row->setBackGroundImage("common/B3btn@3x.png");
  // The size can be read only once the background is set.
  const Size size = row->getBackGroundImageTextureSize();
  row->setContentSize(size);
  label->setTextColor(PopupLook::TEXT_COLOR);
  // As far in from the left edge as the box is from the right: flush with
  // the edge the title would touch the row's rounded border.
  label->setLayoutParameter(aligned(RelativeLayoutParameter::Align::ParentLeftCenterVertical, Margin(60, 0, 0, 0)));
  row->addChild(label);
  // Done before the listener is attached, so the starting state cannot reach the callback.
  box->setSelected(selected);
  box->setLayoutParameter(aligned(RelativeLayoutParameter::Align::ParentRightCenterVertical, Margin(0, 0, 60, 0)));
  box->addEventListener([this](CheckBox*, CheckBox::EventType type) {
    if (!_callback) return;
    if (type == CheckBox::EventType::Selected) _callback(true);
    else if (type == CheckBox::EventType::Unselected) _callback(false);
  });
  row->addChild(box);

  addChild(row);
  // The item takes the row's size as well, because PopupBox::addElement makes room by the content
  // size of the widget it is given.
  setContentSize(size);
  return true;
}
