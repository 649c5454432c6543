/*
 * Stateless helpers that build widgets and texts for the LAN scenes. The make functions return a
 * widget that belongs to no scene yet, or null when it could not be created; the add functions
 * also attach their widget to one of the scene's layers. A scene makes its parts first and passes
 * them to addColumn, which leaves out the null ones, so a part that failed does not cost the whole
 * column.
 */
#include "lan/LanLook.h"

#include <algorithm>

#include "platform/Button.h"
#include "platform/Delay.h"
#include "platform/ImageView.h"
#include "platform/LinearLayoutParameter.h"
#include "platform/Margin.h"
#include "platform/RepeatForever.h"
#include "platform/RotateBy.h"
#include "platform/Sequence.h"
#include "platform/Text.h"
#include "platform/VBox.h"
#include "services/Localization.h"
#include "ui/UIScene.h"

using platform::Point;

std::string LanLook::text(const std::string& key) { return Localization::getInstance()->getLocalizationString(key); }

platform::Button* LanLook::makeButton(const std::string& picture, const std::string& title, float size,
                                      const platform::Color& color) {
  platform::Button* button = platform::Button::create(picture, "", picture);
  if (button == nullptr) return nullptr;
  button->setTitleText(title);
  button->setTitleFontSize(size);
  button->setTitleColor(color);
  return button;
}

platform::Button* LanLook::addCornerButton(UIScene* scene, const std::string& key) {
  platform::Button* button = makeButton("common/menu.png", text(key), 48, MENU);
  if (button == nullptr) return nullptr;
  button->setAnchorPoint(Point(0, 0));
  button->setPosition(0, 20);
  scene->addBGChild(button);
  return button;
}

platform::Text* LanLook::makeText(const std::string& value, float size, const platform::Color& color) {
  platform::Text* label = platform::Text::create(value, "", size);
  if (label != nullptr) label->setTextColor(color);
  return label;
}

platform::Widget* LanLook::makeSpinner() {
  platform::ImageView* back = platform::ImageView::create("common/D2btn_back@3x.png");
  platform::ImageView* wheel = platform::ImageView::create("common/D2btn_gyrate@3x.png");
  // Without the wheel the still back picture is returned; without the back picture the result is
  // null.
  if (back == nullptr || wheel == nullptr) return back;
  const platform::Size size = back->getContentSize();
  wheel->setPosition(size.width / 2, size.height / 2);
  back->addChild(wheel);
  // A full turn takes 24 steps of 15 degrees, so 2.4 seconds.
  wheel->runAction(platform::RepeatForever::create(platform::RotateBy::create(0.1f, 15)));
  return back;
}

platform::VBox* LanLook::addColumn(UIScene* scene, const std::vector<platform::Widget*>& widgets,
                                   const std::vector<float>& bottomMargins) {
  // The first pass only measures, because the box needs its size when it is created. Widgets of
  // 200x50 and 120x30 with margins {10} give a width of 200 and a height of 50 + 10 + 30 = 90.
  float width = 0, height = 0;
  for (size_t i = 0; i < widgets.size(); ++i) {
    if (widgets[i] == nullptr) continue;
    const platform::Size size = widgets[i]->getContentSize() * widgets[i]->getScale();
    width = std::max(width, size.width);
    height += size.height + (i < bottomMargins.size() ? bottomMargins[i] : 0);
  }
  platform::VBox* column = platform::VBox::create(platform::Size(width, height));
  if (column == nullptr) return nullptr;
  for (size_t i = 0; i < widgets.size(); ++i) {
    if (widgets[i] == nullptr) continue;
    auto* parameter = platform::LinearLayoutParameter::create();
    parameter->setGravity(platform::LinearLayoutParameter::Gravity::CenterHorizontal);
    // Margins are matched by the widget's index, null widgets included, so a skipped widget takes
    // its margin with it and the others keep theirs.
    if (i < bottomMargins.size()) parameter->setMargin(platform::Margin(0, 0, 0, bottomMargins[i]));
    widgets[i]->setLayoutParameter(parameter);
    column->addChild(widgets[i]);
  }
  const platform::Size design = scene->getDesignSize();
  const Point origin = scene->getDesignOrigin();
  // With the anchor in the column's middle, the position below is the centre of the design area.
  // Its origin counts too: origin (0, 40) and size 640x960 give (320, 520).
  column->setAnchorPoint(Point(0.5f, 0.5f));
  column->setPosition(origin.x + design.width / 2, origin.y + design.height / 2);
  scene->addUIChild(column);
  return column;
}

std::string LanLook::fillIn(const std::string& pattern, const std::string& value) {
  std::string out = pattern;
  const size_t at = out.find("%s");
  if (at != std::string::npos) out.replace(at, 2, value);
  // Like the engine's fixed 64-byte buffers, but never through a character.
  if (out.size() <= 63) return out;
  // Byte 63 is the first to be dropped. While it is a UTF-8 continuation byte the cut would split
  // a character, so it moves back: a three-byte character at bytes 62 to 64 is left out whole and
  // 62 bytes remain.
  size_t end = 63;
  while (end > 0 && (static_cast<unsigned char>(out[end]) & 0xC0) == 0x80) --end;
  return out.substr(0, end);
}
