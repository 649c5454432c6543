/*
 * Builds the settings popup from a table of rows, each pairing a text key with the present value
 * and the function its check box calls. init reads the values once; from then on a change goes
 * through the row's callback straight to SettingData, so nothing is left to save on closing. The
 * menu goes away by its close button or by a touch outside the box.
 */
#include "scenes/match/SettingMenu.h"

#include <functional>
#include <string>

#include "platform/Director.h"
#include "scenes/match/MatchEvents.h"
#include "scenes/match/MenuLook.h"
#include "services/SettingData.h"
#include "ui/CheckBoxItem.h"
#include "ui/PopupLook.h"

namespace {

struct Row {
  const char* titleKey;
  bool shown;
  std::function<void(bool)> onChange;
};

}  // namespace

SettingMenu* SettingMenu::create() { return platform::createAndInit<SettingMenu>(); }

bool SettingMenu::init() {
  if (!PopupBox::init()) return false;
  MenuLook::useMenuBox(innerBox);
  SettingData* settings = SettingData::getInstance();
  // The callbacks capture nothing and fetch SettingData anew, so they do not depend on this local
  // array.
  const Row rows[] = {
      {"Background Music", settings->musicEnabled, [](bool on) { SettingData::getInstance()->setMusicEnabled(on); }},
      {"Game Effect Sound", settings->effectEnabled, [](bool on) { SettingData::getInstance()->setEffectEnabled(on); }},
      {"Show Tips", settings->tipsEnabled, [](bool on) { SettingData::getInstance()->setTipsEnabled(on); }},
      {"Vibrate Effect", settings->vibrateEnabled, [](bool on) { SettingData::getInstance()->setVibrateEnabled(on); }},
      {"Play as Black", settings->blackEnabled,
       [](bool on) {
         SettingData::getInstance()->setBlackEnabled(on);
         // Sent after the value is stored, so listeners find the new side in the settings.
         platform::Director::getInstance().getEventDispatcher().dispatchCustomEvent(MatchEvents::SWITCH);
       }},
  };

  platform::Button* heading = MenuLook::makeHeading("setting");
  platform::ImageView* divider = MenuLook::makeDivider();
  if (heading == nullptr || divider == nullptr) return false;
  addElement(heading);
  addElement(divider);
  const size_t count = sizeof rows / sizeof rows[0];
  for (size_t i = 0; i < count; ++i) {
    CheckBoxItem* row = CheckBoxItem::create(MenuLook::localized(rows[i].titleKey), rows[i].onChange, rows[i].shown);
    if (row == nullptr) return false;
    // Only the last row has a bottom margin: of five rows, the one with i = 4 gets 40.
    row->setLayoutParameter(PopupLook::atLeft(platform::Margin(80, 0, 80, i + 1 == count ? 40 : 0)));
    addElement(row);
  }
  // Added after the rows, because the button's place is worked out from the box's size.
  return MenuLook::addCloseButton(innerBox, [this] { closeBySelfRemoval(); }) != nullptr;
}

bool SettingMenu::onTouchBegan(const platform::Touch& touch) {
  // The parent check skips a menu that has already been taken off its scene.
  if (getParent() != nullptr && !getInnerBoundingBox().containsPoint(convertToNodeSpace(touch.location))) {
    removeFromParent();
  }
  return true;
}
