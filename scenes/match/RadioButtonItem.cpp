/*
 * Creates radio buttons that carry a centred title, or a title at the left and a description that
 * starts right of the middle. Both create overloads go through makeItem, where the number of texts
 * selects the matching initWithTitle. That method loads the button pictures first, because the
 * labels are placed by the content size.
 */
#include "scenes/match/RadioButtonItem.h"

#include <new>

#include "scenes/match/HeaderViewKit.h"

namespace {

template <class... Texts>
RadioButtonItem* makeItem(const Texts&... texts) {
  auto* item = new (std::nothrow) RadioButtonItem();
  if (item == nullptr) return nullptr;
  if (!item->initWithTitle(texts...)) {
    // Deleted directly, since the item is not in the autorelease pool yet.
    delete item;
    return nullptr;
  }
  item->autorelease();
  return item;
}

platform::Text* makeLabel(const std::string& text, float size) {
  platform::Text* label = platform::Text::create(text, "", size);
  if (label != nullptr) label->setTextColor(HeaderViewKit::TEXT_COLOR);
  return label;
}

}  // namespace

RadioButtonItem* RadioButtonItem::create(const std::string& title) { return makeItem(title); }

RadioButtonItem* RadioButtonItem::create(const std::string& title, const std::string& description) {
  return makeItem(title, description);
}

bool RadioButtonItem::initItem() { return RadioButton::init("common/B3btn@3x.png", "common/B4btn_pressed@3x.png"); }

bool RadioButtonItem::initWithTitle(const std::string& title) {
  if (!initItem()) return false;
  _title = makeLabel(title, 60);
  if (_title == nullptr) return false;
  const platform::Size size = getContentSize();
  _title->setAnchorPoint(platform::Point(0.5f, 0.5f));
  _title->setPosition(size.width / 2, size.height / 2);
  addChild(_title);
  return true;
}

bool RadioButtonItem::initWithTitle(const std::string& title, const std::string& description) {
  if (!initItem()) return false;
  _title = makeLabel(title, 60);
  _description = makeLabel(description, 40);
  if (_title == nullptr || _description == nullptr) return false;
  const platform::Size size = getContentSize();
  _title->setAnchorPoint(platform::Point(0, 0.5f));
  _title->setPosition(20, size.height / 2);
  _description->setAnchorPoint(platform::Point(0, 0.5f));
  // Both texts are anchored at their left edge: on an item 800 wide the title starts at 20 and the
  // description at 420.
  _description->setPosition(size.width / 2 + 20, size.height / 2);
  addChild(_title);
  addChild(_description);
  return true;
}
