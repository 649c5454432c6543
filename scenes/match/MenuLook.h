#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/Button.h"
#include "platform/ImageView.h"
#include "platform/ListView.h"
#include "platform/RadioButtonGroup.h"
#include "platform/Text.h"
#include "platform/VBox.h"

class PopupBox;

// The parts the level menus and the setting menu share: their box picture,
// heading, subtitle, divider and close button, and the list of level items.
class MenuLook {
 public:
  // The menus' own nine-slice box in place of the kit's.
  static void useMenuBox(platform::VBox* box);
  // A button picture titled with the localized key; it does nothing.
  static platform::Button* makeHeading(const std::string& titleKey);
  static platform::Text* makeSubtitle(const std::string& key);
  static platform::ImageView* makeDivider();
  // The close button in the box's top right corner (the box at its final
  // size), kept out of the vertical stacking.
  static platform::Button* addCloseButton(platform::VBox* box, std::function<void()> onClose);

  // The heading, subtitle, divider and the scrolling list of one radio item
  // per title (with its description when there are descriptions), `selected`
  // preselected; `onChosen` hears the index of a tap that ended on an item.
  static bool buildLevelMenu(PopupBox* menu, const std::string& subtitleKey, const std::vector<std::string>& titles,
                             const std::vector<std::string>& descriptions, int selected,
                             std::function<void(int)> onChosen);

  // "EV_LEVEL_CHANGE" with a pointer to the level, valid during the dispatch.
  static void dispatchLevel(int level);

  static std::string localized(const std::string& key);
};
