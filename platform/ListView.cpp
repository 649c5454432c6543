/*
 * Keeps an ordered list of widgets placed one after another inside a scroll view's inner
 * container, and turns touches on them into selection events. _items holds the order while the
 * inner container holds the same widgets as children, so adding and removing change both and then
 * request a layout. doLayout sizes the inner container from the items and places them. A touch
 * goes through selectAt when it begins and endSelection when it ends, with _selecting marking a
 * selection that still waits for its end.
 */
#include "platform/ListView.h"

#include <algorithm>
#include <cmath>

namespace platform {

ListView* ListView::create() { return createAndInit<ListView>(); }

bool ListView::init() {
  if (!ScrollView::init()) return false;
  setDirection(Direction::Vertical);
  return true;
}

// ---- items ----

void ListView::setItemModel(Widget* model) { _model = model; }

void ListView::pushBackDefaultItem() {
  if (_model) pushBackCustomItem(_model->clone());
}

void ListView::insertDefaultItem(int index) {
  if (_model) insertCustomItem(_model->clone(), index);
}

void ListView::pushBackCustomItem(Widget* item) { insertCustomItem(item, static_cast<int>(_items.size())); }

// Null and widgets that already have a parent are ignored. Stale entries are pruned first so that
// the index counts only items still in the container. The index is then clamped: with 3 items, 10
// appends and -2 inserts at the front.
void ListView::insertCustomItem(Widget* item, int index) {
  if (item == nullptr || item->getParent() != nullptr) return;
  pruneItems();
  const size_t at = std::min(static_cast<size_t>(std::max(index, 0)), _items.size());
  _items.insert(_items.begin() + static_cast<long>(at), RefPtr<Widget>(item));
  getInnerContainer()->addChild(item, item->getLocalZOrder());
  requestDoLayout();
}

void ListView::addChild(Node* child, int localZOrder) {
  auto* widget = dynamic_cast<Widget*>(child);
  if (widget == nullptr) {
    ScrollView::addChild(child, localZOrder);
    return;
  }
  // insertCustomItem attaches the widget with the widget's own z order, so it has to be set
  // before.
  child->setLocalZOrder(localZOrder);
  pushBackCustomItem(widget);
}

void ListView::removeItem(int index) {
  Widget* item = getItem(index);
  if (item == nullptr) return;
  // Erasing the entry and detaching the widget each drop a reference, and the pointer is still
  // needed between the two.
  RefPtr<Widget> keep(item);
  _items.erase(_items.begin() + index);
  getInnerContainer()->removeChild(item, true);
  // Keeps the selection on the same item: with 4 selected, removing 2 makes it 3, removing 4
  // clears it to -1 and removing 5 leaves it.
  if (_selectedIndex == index) _selectedIndex = -1;
  else if (_selectedIndex > index) --_selectedIndex;
  requestDoLayout();
}

void ListView::removeLastItem() { removeItem(static_cast<int>(_items.size()) - 1); }

void ListView::removeAllItems() {
  _items.clear();
  getInnerContainer()->removeAllChildren(true);
  _selectedIndex = -1;
  requestDoLayout();
}

void ListView::removeChild(Node* child, bool cleanup) {
  const int index = getIndex(dynamic_cast<const Widget*>(child));
  if (index >= 0) {
    removeItem(index);
    return;
  }
  ScrollView::removeChild(child, cleanup);
}

void ListView::removeAllChildren(bool) { removeAllItems(); }

// Items someone took out of the inner container directly are forgotten.
void ListView::pruneItems() {
  Layout* inner = getInnerContainer();
  _items.erase(std::remove_if(_items.begin(), _items.end(),
                              [inner](const RefPtr<Widget>& item) { return item->getParent() != inner; }),
               _items.end());
}

Widget* ListView::getItem(int index) const {
  if (index < 0 || static_cast<size_t>(index) >= _items.size()) return nullptr;
  return _items[static_cast<size_t>(index)].get();
}

std::vector<Widget*> ListView::getItems() const {
  std::vector<Widget*> items;
  for (const auto& item : _items)
    if (item->getParent() == getInnerContainer()) items.push_back(item.get());
  return items;
}

int ListView::getIndex(const Widget* item) const {
  for (size_t i = 0; i < _items.size(); ++i)
    if (_items[i].get() == item) return static_cast<int>(i);
  return -1;
}

void ListView::setGravity(Gravity gravity) {
  _gravity = gravity;
  requestDoLayout();
}

void ListView::setItemsMargin(float margin) {
  _itemsMargin = margin;
  requestDoLayout();
}

// ---- layout ----

namespace {
Size placed(const Node* n) {
  return Size(n->getContentSize().width * std::fabs(n->getScaleX()),
              n->getContentSize().height * std::fabs(n->getScaleY()));
}
}  // namespace

// Works in two passes, one to total the length and one to place. Items 40 and 60 high with a
// margin of 10 need 110, and in an inner container of that height their bottoms land at 70 and 0.
void ListView::doLayout() {
  if (getInnerContainer() == nullptr) return;
  pruneItems();
  const bool vertical = getDirection() != Direction::Horizontal;
  float total = 0;
  for (size_t i = 0; i < _items.size(); ++i) {
    const Size s = placed(_items[i].get());
    total += (vertical ? s.height : s.width) + (i > 0 ? _itemsMargin : 0);
  }
  const Size view = getContentSize();
  setInnerContainerSize(vertical ? Size(view.width, total) : Size(total, view.height));
  // Read back so that placing follows the size the container really took. A column starts at its
  // top edge because y runs up.
  const Size inner = getInnerContainerSize();
  float cursor = vertical ? inner.height : 0;
  for (const auto& item : _items) {
    const Size s = placed(item.get());
    const Point ap = item->getAnchorPoint();
    float left = 0, bottom = 0;
    if (vertical) {
      // A gravity meant for the other direction falls through to the left edge here, and to the
      // top edge in a row.
      left = _gravity == Gravity::Right              ? inner.width - s.width
             : _gravity == Gravity::CenterHorizontal ? (inner.width - s.width) / 2
                                                     : 0;
      bottom = cursor - s.height;
      cursor = bottom - _itemsMargin;
    } else {
      bottom = _gravity == Gravity::Bottom           ? 0
               : _gravity == Gravity::CenterVertical ? (inner.height - s.height) / 2
                                                     : inner.height - s.height;
      left = cursor;
      cursor += s.width + _itemsMargin;
    }
    // left and bottom are edges, while a position is where the anchor point sits: an item 80 wide
    // with left 0 and anchor x 0.5 goes to x 40.
    item->setPosition(left + ap.x * s.width, bottom + ap.y * s.height);
  }
}

// ---- selection ----

int ListView::itemIndexOf(const Widget* sender) const {
  // The sender may sit deep inside an item, so climb until the node directly under the inner
  // container is found.
  for (const Node* n = sender; n != nullptr; n = n->getParent()) {
    if (n->getParent() == getInnerContainer()) return getIndex(dynamic_cast<const Widget*>(n));
    if (n == this) return -1;
  }
  return -1;
}

void ListView::selectAt(int index) {
  _selecting = index >= 0;
  if (!_selecting) return;
  _selectedIndex = index;
  if (_listCallback) {
    // Called through a copy, since the listener may install another one and so destroy the
    // function that is running.
    EventCallback callback = _listCallback;
    callback(this, EventType::OnSelectedItemStart);
  }
}

void ListView::endSelection() {
  if (!_selecting) return;
  // Cleared before the early return, so a drag also uses up the selection and no later end is
  // reported for it.
  _selecting = false;
  if (isDragged() || !_listCallback) return;
  EventCallback callback = _listCallback;
  callback(this, EventType::OnSelectedItemEnd);
}

bool ListView::onTouchBegan(const Touch& touch) {
  if (!ScrollView::onTouchBegan(touch)) return false;
  // A touch on an item that takes no touches of its own.
  int index = -1;
  // The qualified call makes this the plain rectangle test whatever the item's class overrides.
  // The first visible hit in list order wins.
  for (size_t i = 0; i < _items.size() && index < 0; ++i)
    if (_items[i]->isVisible() && _items[i]->Node::hitTest(touch.location)) index = static_cast<int>(i);
  selectAt(index);
  return true;
}

void ListView::onTouchEnded(const Touch& touch) {
  // A listener may drop the last outside reference to the list while it is still working.
  RefPtr<Widget> keep(this);
  ScrollView::onTouchEnded(touch);
  endSelection();
}

void ListView::interceptTouchEvent(TouchEventType type, Widget* sender, const Touch& touch) {
  RefPtr<Widget> keep(this);
  ScrollView::interceptTouchEvent(type, sender, touch);
  if (!isTouchEnabled()) return;
  if (type == TouchEventType::Began) selectAt(itemIndexOf(sender));
  else if (type == TouchEventType::Ended) endSelection();
  else if (type == TouchEventType::Canceled) _selecting = false;
}

// ---- cloning ----

Widget* ListView::createCloneInstance() const { return ListView::create(); }

void ListView::copySpecialProperties(const Widget* model) {
  ScrollView::copySpecialProperties(model);
  const auto* list = dynamic_cast<const ListView*>(model);
  if (list == nullptr) return;
  // The clone shares the template widget instead of cloning it, and starts with no selection.
  _model = list->_model;
  _gravity = list->_gravity;
  _itemsMargin = list->_itemsMargin;
  _listCallback = list->_listCallback;
}

void ListView::copyClonedWidgetChildren(const Widget* model) {
  const auto* list = dynamic_cast<const ListView*>(model);
  if (list == nullptr) return;
  for (Widget* item : list->getItems())
    if (Widget* copy = item->clone()) pushBackCustomItem(copy);
}

}  // namespace platform
