/*
 * Fills a popup box with a column of item buttons and a closing row, and gives it several ways to
 * go. An item press runs through chooseItem, which answers after a delay; the resume button and a
 * touch outside use the base's two closing methods. These share the base's closing flag, so the
 * first one wins and the others do nothing. The home button only sends its event and leaves the
 * flag alone.
 */
#include "ui/MenuBox.h"

#include "platform/CallFunction.h"
#include "platform/Delay.h"
#include "platform/Director.h"
#include "platform/RemoveSelf.h"
#include "platform/Sequence.h"
#include "services/Localization.h"
#include "ui/PopupLook.h"
#include "ui/UiEvents.h"

using platform::Button;
using platform::Margin;
using platform::Widget;

namespace {

const char* const ITEM_PICTURE = "common/button3.png";
const char* const POSITIVE_PICTURE = "common/button1.png";
const char* const NEGATIVE_PICTURE = "common/button2.png";
// 102 of 255 is an opacity of 40 percent.
constexpr uint8_t DISABLED_OPACITY = 102;
constexpr float CLOSING_SECONDS = 0.1f;

std::string localized(const char* key) { return Localization::getInstance()->getLocalizationString(key); }

}  // namespace

MenuBox* MenuBox::create(std::vector<std::string> items, Callback callback) {
  return platform::createAndInit<MenuBox>(std::move(items), std::move(callback));
}

bool MenuBox::init(std::vector<std::string> items, Callback callback) {
  if (!PopupBox::init()) return false;
  _callback = std::move(callback);

  for (size_t i = 0; i < items.size(); ++i) {
    Button* item = PopupLook::makeButton(ITEM_PICTURE, items[i], ITEM_PICTURE);
    if (item == nullptr) return false;
    // The tag carries the item's index to the click listener, and equals its place in itemButtons,
    // which setEnabled uses.
    item->setTag(static_cast<int>(i));
    // Only the first item has space above it: with buttons 100 high it adds 150 to the box and
    // each later one 100.
    item->setLayoutParameter(PopupLook::atLeft(i == 0 ? Margin(40, 50, 40, 0) : Margin(40, 0, 40, 0)));
    item->addClickEventListener([this](Widget* sender) { chooseItem(sender->getTag()); });
    itemButtons.push_back(item);
    addElement(item);
  }

  Button* home = PopupLook::makeButton(NEGATIVE_PICTURE, localized("back to home"));
  Button* resume = PopupLook::makeButton(POSITIVE_PICTURE, localized("continue game"));
  platform::HBox* row = PopupLook::makeButtonRow(home, resume);
  if (row == nullptr) return false;
  home->addClickEventListener(
      [](Widget*) { platform::Director::getInstance().getEventDispatcher().dispatchCustomEvent(UiEvents::HOMEPAGE); });
  resume->addClickEventListener([this](Widget*) { answerAndClose(nullptr); });
  row->setLayoutParameter(PopupLook::atLeft(Margin(60, 0, 60, 0)));
  addElement(row);
  return true;
}

void MenuBox::chooseItem(int index) {
  // Drops a second press during the delay, which would otherwise queue a second answer.
  if (!beginClosing()) return;
  // The contents vanish but the popup stays shown, so its listener keeps
  // swallowing touches until the menu is gone.
  dimLayer->setVisible(false);
  innerBox->setVisible(false);
  auto answer = platform::CallFunction::create([this, index] {
    // The callback may take the menu off its parent; this reference keeps the object alive until
    // the callback has returned.
    platform::RefPtr<MenuBox> keep(this);
    if (_callback) _callback(index);
  });
  runAction(
      platform::Sequence::create({platform::Delay::create(CLOSING_SECONDS), answer, platform::RemoveSelf::create()}));
}

bool MenuBox::onTouchBegan(const platform::Touch& touch) {
  // The box's bounds are in the popup's coordinates, so the touch is converted to them first.
  // While closing, touches are still swallowed but start nothing.
  if (!isClosing() && !getInnerBoundingBox().containsPoint(convertToNodeSpace(touch.location))) closeBySelfRemoval();
  return true;
}

void MenuBox::setEnabled(int index, bool enabled) {
  if (index < 0 || index >= static_cast<int>(itemButtons.size())) return;
  Widget* item = itemButtons[index];
  item->setEnabled(enabled);
  item->setOpacity(enabled ? 255 : DISABLED_OPACITY);
}
