/*
 * Holds the stateless helpers from which header views are put together. A view makes its avatar,
 * texts and side icon here, gives them relative placements, and has the box sized from the
 * finished children. Later its turn events, heard through listen(), drive setBlinking(), which
 * finds its running action again by tag, so no handle has to be stored. The make functions return
 * null on failure, while the placing, sizing and blinking functions need valid widgets.
 */
#include "scenes/match/HeaderViewKit.h"

#include <algorithm>

#include "platform/CustomEvent.h"
#include "platform/Director.h"
#include "platform/FadeTo.h"
#include "platform/RelativeBox.h"
#include "platform/RepeatForever.h"
#include "platform/Sequence.h"
#include "platform/Widget.h"
#include "services/Localization.h"
#include "services/NumberText.h"

namespace {

constexpr int BLINK_ACTION_TAG = 20103;
constexpr uint8_t BLINK_LOW_OPACITY = 76;

}  // namespace

std::string HeaderViewKit::localized(const std::string& key) {
  Localization* texts = Localization::getInstance();
  // Without a localization service the key itself serves as the text.
  return texts ? texts->getLocalizationString(key) : key;
}

std::string HeaderViewKit::avatarForLevel(int level) {
  static const char* const AVATARS[] = {"head_level1.png", "head_level1.png", "head_level2.png", "head_level2.png",
                                        "head_level2.png", "head_level3.png", "head_level3.png", "head_level4.png"};
  // The table needs one entry for each level from 0 to 7. Level -1 becomes 0 and gives
  // head_level1.png; level 9 becomes 7 and gives head_level4.png.
  return std::string("common/") + AVATARS[NumberText::clamp(level, 0, 7)];
}

std::string HeaderViewKit::sideIconPath(Piece::Side side) {
  return side == Piece::WHITE ? "common/pieces/normal/RK.png" : "common/pieces/normal/BK.png";
}

platform::ImageView* HeaderViewKit::makeAvatar(const std::string& path, bool mirrored) {
  platform::ImageView* avatar = platform::ImageView::create(path);
  if (avatar != nullptr) avatar->setFlippedX(mirrored);
  return avatar;
}

platform::Text* HeaderViewKit::makeText(const std::string& text, float fontSize) {
  platform::Text* label = platform::Text::create(text, "", fontSize);
  if (label != nullptr) label->setTextColor(TEXT_COLOR);
  return label;
}

platform::ImageView* HeaderViewKit::makeSideIcon(Piece::Side side) {
  platform::ImageView* icon = platform::ImageView::create(sideIconPath(side));
  if (icon != nullptr) icon->setVisible(false);
  return icon;
}

void HeaderViewKit::place(platform::Widget* widget, const std::string& name,
                          platform::RelativeLayoutParameter::Align align, const std::string& relativeTo,
                          const platform::Margin& margin) {
  auto* parameter = platform::RelativeLayoutParameter::create();
  parameter->setAlign(align);
  parameter->setRelativeName(name);
  parameter->setRelativeToWidgetName(relativeTo);
  parameter->setMargin(margin);
  widget->setLayoutParameter(parameter);
}

void HeaderViewKit::setBlinking(platform::Node* icon, bool active) {
  // Stopping by tag first keeps a second activation from stacking another blink. The stopped fade
  // may have left the icon half transparent, hence the reset to full opacity.
  icon->stopAllActionsByTag(BLINK_ACTION_TAG);
  icon->setOpacity(255);
  icon->setVisible(active);
  if (!active) return;
  // One round lasts two seconds: one down to opacity 76, one back up to 255.
  auto* blink = platform::RepeatForever::create(platform::Sequence::create(
      {platform::FadeTo::create(1.0f, BLINK_LOW_OPACITY), platform::FadeTo::create(1.0f, 255)}));
  blink->setTag(BLINK_ACTION_TAG);
  icon->runAction(blink);
}

bool HeaderViewKit::isBlinking(const platform::Node* icon) { return icon->getActionByTag(BLINK_ACTION_TAG) != nullptr; }

void HeaderViewKit::listen(platform::Node* owner, const std::string& event, std::function<void()> handler) {
  // The handler is moved into the listener, so whatever it captures must live as long as the
  // listener; passing the owner ties the two together.
  platform::Director::getInstance().getEventDispatcher().addCustomListener(
      event, [handler = std::move(handler)](platform::CustomEvent&) { handler(); }, owner);
}

void HeaderViewKit::forget(std::initializer_list<const char*> events) {
  auto& dispatcher = platform::Director::getInstance().getEventDispatcher();
  for (const char* event : events) dispatcher.removeCustomListeners(event);
}

void HeaderViewKit::arrangeOpponent(platform::RelativeBox* box, platform::ImageView* avatar, platform::Text* level,
                                    platform::ImageView* icon) {
  using Align = platform::RelativeLayoutParameter::Align;
  // The names link the chain: the level refers to "head" and the icon to "level", so renaming one
  // means changing its follower too.
  place(avatar, "head", Align::ParentLeftCenterVertical);
  place(level, "level", Align::LocationRightOfTopAlign, "head", platform::Margin(0, 60, 0, 0));
  place(icon, "", Align::LocationBelowLeftAlign, "level");
  box->addChild(avatar);
  box->addChild(level);
  box->addChild(icon);
  sizeBox(box, avatar, level, icon);
}

void HeaderViewKit::sizeBox(platform::RelativeBox* box, const platform::Widget* avatar, const platform::Widget* text,
                            const platform::Widget* icon) {
  const platform::Size a = avatar->getContentSize();
  // Text and icon stand one below the other, so only the wider counts. An avatar of 200 by 180
  // with a text 150 wide and an icon 40 wide gives 350 by 180.
  const float wider = std::max(text->getContentSize().width, icon->getContentSize().width);
  box->setContentSize(platform::Size(a.width + wider, a.height));
  box->setAnchorPoint(platform::Point(0.5f, 0.5f));
}
