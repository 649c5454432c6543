/*
 * Fills a vertical list with one button per string, sizes it and puts it in the popup's box.
 * Choices come back through onListEvent: the start of a selection is only logged, while its end
 * claims the popup with beginClosing and posts the removal and the callback to the scheduler.
 */
#include "ui/PopupMenu.h"

#include <algorithm>

#include "platform/Button.h"
#include "platform/Director.h"
#include "platform/Log.h"
#include "ui/PopupLook.h"

using platform::Director;
using platform::ListView;
using platform::Margin;
using platform::Size;

namespace {

const char* const ITEM_PICTURE = "common/button3.png";
constexpr float ITEM_TITLE_SIZE = 35;
constexpr float ITEMS_MARGIN = 50;

}  // namespace

PopupMenu* PopupMenu::create(std::vector<std::string> items, Callback callback) {
  return platform::createAndInit<PopupMenu>(std::move(items), std::move(callback));
}

bool PopupMenu::init(std::vector<std::string> items, Callback callback) {
  if (!PopupBox::init()) return false;
  _callback = std::move(callback);
  _list = ListView::create();
  if (_list == nullptr) return false;
  _list->setDirection(platform::ScrollView::Direction::Vertical);
  _list->setBounceEnabled(true);
  _list->setScrollBarEnabled(false);
  _list->setGravity(ListView::Gravity::CenterHorizontal);
  _list->setItemsMargin(ITEMS_MARGIN);

  float width = 0;
  float height = 0;
  for (const std::string& text : items) {
    platform::Button* item = platform::Button::create(ITEM_PICTURE);
    if (item == nullptr) return false;
    item->setZoomScale(0.1f);
    item->setTitleFontName("");
    item->setTitleFontSize(ITEM_TITLE_SIZE);
    item->setTitleColor(PopupLook::TITLE_COLOR);
    item->setTitleText(text);
    _list->pushBackCustomItem(item);
    width = std::max(width, item->getContentSize().width);
    height += item->getContentSize().height;
  }
  // Gaps lie only between items: three items 100 high give 300 + 50 * 2 = 400. Without the guard,
  // an empty list would make the unsigned size() - 1 wrap to a huge number, and the cap below
  // would turn that into half the window height instead of 0.
  if (!items.empty()) height += ITEMS_MARGIN * (items.size() - 1);
  height = std::min(height, Director::getInstance().getWinSize().height / 2);
  _list->setContentSize(Size(width, height));
  _list->addEventListener([this](ListView*, ListView::EventType type) { onListEvent(type); });

  // Must be set before addElement, whose one-argument form takes the margin to count from this
  // parameter.
  _list->setLayoutParameter(PopupLook::atLeft(Margin(50, 50, 50, 50)));
  addElement(_list);
  return true;
}

// Each type other than OnSelectedItemStart is handled as the end of a choice.
void PopupMenu::onListEvent(ListView::EventType type) {
  const int index = static_cast<int>(_list->getCurSelectedIndex());
  if (type == ListView::EventType::OnSelectedItemStart) {
    platform::Log::write("select start index = %d", index);
    return;
  }
  platform::Log::write("select end index = %d", index);
  if (!beginClosing()) return;
  // The popup goes on a later frame, outside the list's own touch handling;
  // the post holds it alive until then.
  platform::RefPtr<PopupMenu> keep(this);
  // The index is captured by value, so a later change of the list's selection cannot alter the
  // answer.
  Director::getInstance().getScheduler().postToMainThread([keep, index] {
    keep->removeFromParent();
    // The removal may have dropped the parent's reference; `keep` is what still allows reading
    // _callback here.
    if (keep->_callback) keep->_callback(index);
  });
}
