/*
 * Builds the parts shared by the level and setting popups, and puts a whole level menu together
 * from them. buildLevelMenu restyles the popup's box, stacks heading, subtitle and divider, then
 * adds a list whose radio items also belong to one group, so that one of them is marked at a time.
 * The list hands the tapped index to the caller's callback; dispatchLevel is the separate step
 * that announces a level through an event. The makers return null when their widget cannot be
 * created, and buildLevelMenu turns that into false.
 */
#include "scenes/match/MenuLook.h"

#include "platform/Director.h"
#include "platform/RelativeLayoutParameter.h"
#include "scenes/match/MatchEvents.h"
#include "scenes/match/RadioButtonItem.h"
#include "services/Localization.h"
#include "ui/PopupBox.h"
#include "ui/PopupLook.h"

namespace {

constexpr platform::Color SUBTITLE_COLOR{142, 86, 36, 255};
// Rows visible at once; the fraction leaves the sixth row cut off, so a longer list can be seen to
// go on.
constexpr float VISIBLE_ITEMS = 5.7f;

}  // namespace

std::string MenuLook::localized(const std::string& key) {
  Localization* texts = Localization::getInstance();
  // Without a Localization instance the key itself is shown.
  return texts ? texts->getLocalizationString(key) : key;
}

void MenuLook::useMenuBox(platform::VBox* box) {
  box->setBackGroundImage("common/B2popupbox9_66x66_294x194@3x.png");
  box->setBackGroundImageScale9Enabled(true);
  // The centre slice runs from 66 to 294 across (66 + 228) and from 66 to 194 down (66 + 128).
  // These insets belong to this picture, so new artwork needs new ones.
  box->setBackGroundImageCapInsets(platform::Rect(66, 66, 228, 128));
}

platform::Button* MenuLook::makeHeading(const std::string& titleKey) {
  platform::Button* heading = PopupLook::makeButton("common/button3.png", localized(titleKey));
  if (heading == nullptr) return nullptr;
  heading->setZoomScale(0);
  heading->setLayoutParameter(PopupLook::centred(platform::Margin(0, 100, 0, 100)));
  return heading;
}

platform::Text* MenuLook::makeSubtitle(const std::string& key) {
  platform::Text* subtitle = platform::Text::create(localized(key), "", 40);
  if (subtitle == nullptr) return nullptr;
  subtitle->setTextColor(SUBTITLE_COLOR);
  subtitle->setTextAreaSize(platform::Size(880, 0));
  subtitle->setTextHorizontalAlignment(platform::TextHAlignment::Center);
  subtitle->setTextVerticalAlignment(platform::TextVAlignment::Center);
  subtitle->setLayoutParameter(PopupLook::centred());
  return subtitle;
}

platform::ImageView* MenuLook::makeDivider() {
  platform::ImageView* divider = platform::ImageView::create("common/B3line@3x.png");
  if (divider != nullptr) divider->setLayoutParameter(PopupLook::atLeft(platform::Margin(80, 0, 80, 0)));
  return divider;
}

platform::Button* MenuLook::addCloseButton(platform::VBox* box, std::function<void()> onClose) {
  platform::Button* close = platform::Button::create("common/B3close@3x.png");
  if (close == nullptr) return nullptr;
  // A relative parameter only: the vertical box leaves the button where it is put.
  close->setLayoutParameter(platform::RelativeLayoutParameter::create());
  close->setAnchorPoint(platform::Point(0.5f, 0.5f));
  const platform::Size size = box->getContentSize();
  // The place is worked out once from the size at this moment and, with the centre anchor, names
  // the button's middle: a box of 1000 x 800 puts it at (930, 755).
  close->setPosition(size.width - 70, size.height - 45);
  close->addClickEventListener([onClose = std::move(onClose)](platform::Widget*) { onClose(); });
  box->addChild(close);
  return close;
}

// On false the menu may already hold some of its elements, so it is not fit to be shown.
bool MenuLook::buildLevelMenu(PopupBox* menu, const std::string& subtitleKey, const std::vector<std::string>& titles,
                              const std::vector<std::string>& descriptions, int selected,
                              std::function<void(int)> onChosen) {
  useMenuBox(menu->getInnerBox());
  platform::Button* heading = makeHeading("level");
  platform::Text* subtitle = makeSubtitle(subtitleKey);
  platform::ImageView* divider = makeDivider();
  if (heading == nullptr || subtitle == nullptr || divider == nullptr) return false;
  menu->addElement(heading);
  menu->addElement(subtitle);
  menu->addElement(divider);

  platform::ListView* list = platform::ListView::create();
  // Empty titles are refused because the list's size is taken from its first item further down.
  if (list == nullptr || titles.empty()) return false;
  list->setBounceEnabled(true);
  list->setScrollBarEnabled(false);
  list->setGravity(platform::ListView::Gravity::CenterHorizontal);
  list->setItemsMargin(0);
  // A tap that ended on an item; a drag never ends a selection.
  list->addEventListener(
      [onChosen = std::move(onChosen)](platform::ListView* sender, platform::ListView::EventType type) {
        if (type == platform::ListView::EventType::OnSelectedItemEnd) onChosen(sender->getCurSelectedIndex());
      });

  platform::RadioButtonGroup* group = platform::RadioButtonGroup::create();
  if (group == nullptr) return false;
  group->setAllowedNoSelection(false);
  // The menu holds the group, while the items sit in the list and are only registered with the
  // group.
  menu->addChild(group);
  for (size_t i = 0; i < titles.size(); ++i) {
    // Descriptions count only when there is one for each title: 5 titles with 4 descriptions give
    // five items with the title alone.
    RadioButtonItem* item = descriptions.size() == titles.size() ? RadioButtonItem::create(titles[i], descriptions[i])
                                                                 : RadioButtonItem::create(titles[i]);
    if (item == nullptr) return false;
    list->pushBackCustomItem(item);
    group->addRadioButton(item);
  }
  group->setSelectedButtonWithoutEvent(selected);

  const platform::Size first = list->getItem(0)->getContentSize();
  // The first row's height stands for every row: at 120 the list becomes 5.7 x 120 = 684 high.
  list->setContentSize(platform::Size(first.width, VISIBLE_ITEMS * first.height));
  list->setLayoutParameter(PopupLook::atLeft(platform::Margin(80, 0, 80, 40)));
  menu->addElement(list);
  return true;
}

void MenuLook::dispatchLevel(int level) {
  int chosen = level;
  platform::Director::getInstance().getEventDispatcher().dispatchCustomEvent(MatchEvents::LEVEL_CHANGE, &chosen);
}
