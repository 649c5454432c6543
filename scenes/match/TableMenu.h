#pragma once

#include <functional>
#include <string>
#include <vector>

namespace platform {
class Button;
}
class MenuBox;
class RewardedHelps;
class UIScene;

// The menu of a game against the computer: the "Menu" button at the bottom
// left of the background layer, the list of items it opens, and what the
// items the tables share do. A part of its scene, which owns it.
// Main thread only.
class TableMenu {
 public:
  static constexpr int DIMMED = 102;  // the opacity of a button that is off

  // An item: its title key and its event.
  struct Item {
    const char* title;
    const char* event;
  };
  // The scene's own items: true when it took the event.
  using OwnItems = std::function<bool(const std::string& event)>;

  // `content` names the scene in the analytics of the chosen items.
  TableMenu(UIScene* scene, RewardedHelps& helps, const char* content);

  // Makes the "Menu" button; a click runs `onClick`. Null when it cannot be made.
  platform::Button* addButton(std::function<void()> onClick);
  platform::Button* getButton() const { return _button; }
  // The button went with the scene's children.
  void forgetButton() { _button = nullptr; }
  void setEnabled(bool enabled);

  // Opens the list `raise` points above its usual place; the chosen item's
  // event goes to `chosen`.
  MenuBox* open(const std::vector<Item>& items, std::function<void(const std::string&)> chosen, float raise = 0);
  // What a chosen item does: the scene's own handler first; else the setting
  // menu, a new game once confirmed, a take-back, or the item's event.
  void choose(const std::string& event, const OwnItems& own);

  // The "Menu" button of a table, at the bottom left of the scene's
  // background layer; a click runs `onClick`. Null when it cannot be made.
  static platform::Button* addMenuButton(UIScene* scene, std::function<void()> onClick);
  // A button of the tables: the picture, titled with the localized key.
  static platform::Button* titledButton(const std::string& picture, const std::string& key);
  // On, or off with the normal picture dimmed.
  static void setButtonEnabled(platform::Button* button, bool enabled);

 private:
  UIScene* _scene;
  RewardedHelps& _helps;
  const char* _content;
  platform::Button* _button = nullptr;
};
