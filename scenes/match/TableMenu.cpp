/*
 * Builds the menu button, opens the item list and carries out the chosen item. A click runs the
 * callback given with the button; the list then reports an item's event string, and choosing
 * passes that string first to the scene's handler and then to the shared actions. Events that
 * neither of them knows go out through the event dispatcher.
 */
#include "scenes/match/TableMenu.h"

#include "game/table/GameEvents.h"
#include "platform/Button.h"
#include "platform/Color.h"
#include "platform/Director.h"
#include "platform/Point.h"
#include "scenes/match/MatchEvents.h"
#include "scenes/match/RewardedHelps.h"
#include "scenes/match/SettingMenu.h"
#include "services/Firebase.h"
#include "services/Localization.h"
#include "ui/DeferredReset.h"
#include "ui/DialogBox.h"
#include "ui/MenuBox.h"
#include "ui/UIScene.h"
#include "ui/UiEvents.h"

namespace {

std::string text(const std::string& key) { return Localization::getInstance()->getLocalizationString(key); }

}  // namespace

TableMenu::TableMenu(UIScene* scene, RewardedHelps& helps, const char* content)
    : _scene(scene), _helps(helps), _content(content) {}

platform::Button* TableMenu::titledButton(const std::string& picture, const std::string& key) {
  // The same picture serves the normal and the disabled state, so only the opacity set in
  // setButtonEnabled makes a button look off.
  platform::Button* button = platform::Button::create(picture, "", picture);
  if (button == nullptr) return nullptr;
  button->setTitleText(text(key));
  button->setTitleFontSize(48);
  button->setTitleColor(platform::Color(231, 204, 143));
  return button;
}

void TableMenu::setButtonEnabled(platform::Button* button, bool enabled) {
  if (button == nullptr) return;
  button->setEnabled(enabled);
  button->setOpacity(enabled ? 255 : DIMMED);
}

platform::Button* TableMenu::addMenuButton(UIScene* scene, std::function<void()> onClick) {
  platform::Button* button = titledButton("common/menu.png", "Menu");
  if (button == nullptr) return nullptr;
  button->setAnchorPoint(platform::Point(0, 0));
  button->setPosition(0, 20);
  button->addClickEventListener([onClick](platform::Widget*) { onClick(); });
  scene->addBGChild(button);
  return button;
}

platform::Button* TableMenu::addButton(std::function<void()> onClick) {
  _button = addMenuButton(_scene, std::move(onClick));
  return _button;
}

void TableMenu::setEnabled(bool enabled) { setButtonEnabled(_button, enabled); }

// Titles and events are filled in the same loop, so the index the box reports picks the matching
// event.
MenuBox* TableMenu::open(const std::vector<Item>& items, std::function<void(const std::string&)> chosen, float raise) {
  std::vector<std::string> titles;
  std::vector<std::string> events;
  for (const Item& item : items) {
    titles.push_back(text(item.title));
    events.emplace_back(item.event);
  }
  // The handler owns copies of the events and the callback, because it runs after this function
  // has returned. An index outside the list, such as -1, chooses nothing.
  MenuBox* menu = MenuBox::create(titles, [events, chosen](int index) {
    if (index < 0 || index >= static_cast<int>(events.size())) return;
    chosen(events[index]);
  });
  if (menu == nullptr) return nullptr;
  const platform::Point at = menu->getPosition();
  if (raise != 0) menu->setPosition(at.x, at.y + raise);
  _scene->addPopupChild(menu);
  return menu;
}

void TableMenu::choose(const std::string& event, const OwnItems& own) {
  // Logged before any handler runs, so items the scene takes itself are counted too.
  Firebase::getInstance()->LogEventSelectContent(_content, event);
  // An empty handler is allowed and takes nothing.
  if (own && own(event)) return;
  if (event == MatchEvents::SETTING) {
    if (SettingMenu* menu = SettingMenu::create()) _scene->addPopupChild(menu);
  } else if (event == UiEvents::RESET) {
    // The new game is only posted from the dialog's OK; Cancel leaves the running game as it is.
    DialogBox* ask = DialogBox::create(text("Are you sure to reset?"), text("OK"), text("Cancel"), [](bool ok) {
      if (ok) DeferredReset::post();
    });
    if (ask != nullptr) _scene->addPopupChild(ask);
  } else if (event == GameEvents::REGRET) {
    _helps.takeBack();
  } else {
    platform::Director::getInstance().getEventDispatcher().dispatchCustomEvent(event);
  }
}
