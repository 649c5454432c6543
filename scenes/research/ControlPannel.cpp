/*
 * Builds the chooser's frame with one horizontal list inside it, then sizes both together whenever
 * a widget is appended; name lookups and enabling are passed on from the frame to the list.
 */
#include "scenes/research/ControlPannel.h"

#include "platform/RelativeLayoutParameter.h"

namespace {

constexpr float EXTRA_WIDTH = 60;
constexpr float EXTRA_HEIGHT = 50;
constexpr float WHOLE_ITEMS = 4;

}  // namespace

ControlPannel* ControlPannel::create() { return platform::createAndInit<ControlPannel>(); }

bool ControlPannel::init() {
  if (!RelativeBox::init()) return false;
  if (!setBackGroundImage("common/A6btn_alt_bg@3x.png")) return false;
  setBackGroundImageScale9Enabled(true);
  // Scale-nine insets: the middle area of 549 by 115, starting 66 in from the corner, stretches
  // while the rim keeps its size, so the frame survives the resizing in addWidget.
  setBackGroundImageCapInsets(platform::Rect(66, 66, 549, 115));
  _listView = platform::ListView::create();
  if (_listView == nullptr) return false;
  auto* parameter = platform::RelativeLayoutParameter::create();
  parameter->setAlign(platform::RelativeLayoutParameter::Align::ParentTopCenterHorizontal);
  _listView->setLayoutParameter(parameter);
  _listView->setDirection(platform::ScrollView::Direction::Horizontal);
  _listView->setItemsMargin(ITEMS_MARGIN);
  _listView->setBounceEnabled(true);
  _listView->setScrollBarEnabled(false);
  _listView->setGravity(platform::ListView::Gravity::CenterVertical);
  addChild(_listView);
  return true;
}

platform::Node* ControlPannel::getChildByName(const std::string& name) const {
  if (platform::Node* own = RelativeBox::getChildByName(name)) return own;
  return _listView != nullptr ? _listView->getChildByName(name) : nullptr;
}

void ControlPannel::setEnabled(bool enabled) {
  RelativeBox::setEnabled(enabled);
  // The list is null until init has made it; an earlier call reaches the box alone.
  if (_listView == nullptr) return;
  for (platform::Widget* item : _listView->getItems()) item->setEnabled(enabled);
}

void ControlPannel::addWidget(platform::Widget* widget) {
  if (widget == nullptr) return;
  _listView->pushBackCustomItem(widget);
  _widgets.emplace_back(widget);
  // The newest item's size stands for all, so items should be equally large. With items of 100 by
  // 80, three give a list 3 * 100 + 2 * 20 = 340 wide and a panel of 400 by 130; five give 4.5 *
  // 100 + 3.5 * 20 = 520 and a panel of 580 by 130.
  const float count = static_cast<float>(_listView->getItems().size());
  const float shown = count > WHOLE_ITEMS ? MAX_SHOWN : count;
  const platform::Size item = widget->getContentSize();
  const platform::Size list(shown * item.width + (shown - 1) * ITEMS_MARGIN, item.height);
  _listView->setContentSize(list);
  setContentSize(platform::Size(list.width + EXTRA_WIDTH, list.height + EXTRA_HEIGHT));
}

std::vector<platform::Widget*> ControlPannel::getAllWidgets() const {
  std::vector<platform::Widget*> widgets;
  widgets.reserve(_widgets.size());
  for (const auto& widget : _widgets) widgets.push_back(widget.get());
  return widgets;
}
