/*
 * Builds the settings popup and keeps the choice in _red, _black and _level until the popup leaves
 * the screen. The check boxes write the two roles directly, while the level comes back through a
 * LEVEL_CHANGE event after the level row has opened the menu. Closing only starts the removal; the
 * exit callback then calls leave, which hands all three values to _answer. The event listener
 * lives from enter to exit, so the popup hears level changes only while it is shown.
 */
#include "scenes/research/ResearchSetting.h"

#include <string>
#include <utility>

#include "platform/CheckBox.h"
#include "platform/CustomEvent.h"
#include "platform/Director.h"
#include "platform/ImageView.h"
#include "platform/RefPtr.h"
#include "platform/RelativeBox.h"
#include "platform/RelativeLayoutParameter.h"
#include "scenes/match/LevelMenu.h"
#include "scenes/match/MatchEvents.h"
#include "scenes/match/MenuLook.h"
#include "scenes/research/ResearchLook.h"
#include "services/UserInfo.h"
#include "ui/PopupLook.h"
#include "ui/UIScene.h"

namespace {

using Align = platform::RelativeLayoutParameter::Align;

constexpr float ROW_SIDE = 80;
constexpr float ROW_TEXT_SIZE = 60;
constexpr float SPACE_UNDER_ROWS = 80;
constexpr float ROW_INSET = 40;

platform::RelativeLayoutParameter* aligned(Align align, const platform::Margin& margin = platform::Margin(),
                                           const std::string& name = "", const std::string& relativeTo = "") {
  platform::RelativeLayoutParameter* parameter = platform::RelativeLayoutParameter::create();
  parameter->setAlign(align);
  parameter->setMargin(margin);
  // Empty names are left unset. A name given here is what another widget's relativeTo refers to,
  // as the level text does with the arrow.
  if (!name.empty()) parameter->setRelativeName(name);
  if (!relativeTo.empty()) parameter->setRelativeToWidgetName(relativeTo);
  return parameter;
}

platform::Text* rowText(const std::string& text) {
  platform::Text* label = platform::Text::create(text, "", ROW_TEXT_SIZE);
  if (label != nullptr) label->setTextColor(ResearchLook::TEXT_COLOR);
  return label;
}

platform::RelativeBox* rowBox() {
  platform::RelativeBox* row = platform::RelativeBox::create();
  // The line picture sets the row's size, so a row without its picture cannot be laid out and null
  // is returned.
  if (row == nullptr || !row->setBackGroundImage("common/A10line@3x.png")) return nullptr;
  row->setContentSize(row->getBackGroundImageTextureSize());
  row->setLayoutParameter(PopupLook::atLeft(platform::Margin(ROW_SIDE, 0, ROW_SIDE, 0)));
  return row;
}

}  // namespace

ResearchSetting* ResearchSetting::create(Role red, Role black, int level, Answer answer) {
  return platform::createAndInit<ResearchSetting>(red, black, level, std::move(answer));
}

bool ResearchSetting::init(Role red, Role black, int level, Answer answer) {
  if (!PopupBox::init()) return false;
  _red = red;
  _black = black;
  _level = level;
  _answer = std::move(answer);

  innerBox->setBackGroundImage("common/B2popupbox9_66x66_294x194@3x.png");
  innerBox->setBackGroundImageScale9Enabled(true);
  // The stretched centre begins at 66, 66 and ends at 294, 194 (66 + 228 and 66 + 128); the
  // borders around it keep their shape when the frame grows with its rows.
  innerBox->setBackGroundImageCapInsets(platform::Rect(66, 66, 228, 128));

  platform::Button* heading = MenuLook::makeHeading("setting");
  platform::ImageView* divider = MenuLook::makeDivider();
  platform::Widget* redRow = makeSideRow("Red Side", red == FightScene::COMPUTER,
                                         [this](bool on) { _red = on ? FightScene::COMPUTER : FightScene::HUMAN; });
  platform::Widget* blackRow = makeSideRow("Black Side", black == FightScene::COMPUTER,
                                           [this](bool on) { _black = on ? FightScene::COMPUTER : FightScene::HUMAN; });
  platform::Widget* levelRow = makeLevelRow();
  // The makers return null on failure, and all five parts are checked before the first is added. A
  // failed init does not call the answer, since the exit callback is set only at the end.
  if (heading == nullptr || divider == nullptr || redRow == nullptr || blackRow == nullptr || levelRow == nullptr) {
    return false;
  }
  addElement(heading);
  addElement(divider);
  addElement(redRow);
  addElement(blackRow);
  addElement(levelRow, platform::Margin(ROW_SIDE, 0, ROW_SIDE, SPACE_UNDER_ROWS));
  if (MenuLook::addCloseButton(innerBox, [this] { close(); }) == nullptr) return false;

  setOnEnterCallback([this] {
    platform::Director::getInstance().getEventDispatcher().addCustomListener(
        MatchEvents::LEVEL_CHANGE,
        [this](platform::CustomEvent& event) {
          // An event without a number is ignored and the level stays as it was.
          if (event.number() != nullptr) onLevelChanged(*event.number());
        },
        this);
  });
  setOnExitCallback([this] { leave(); });
  return true;
}

platform::Widget* ResearchSetting::makeSideRow(const std::string& titleKey, bool checked,
                                               std::function<void(bool)> onChange) {
  platform::RelativeBox* row = rowBox();
  platform::Text* title = rowText(ResearchLook::localized(titleKey));
  platform::CheckBox* box = platform::CheckBox::create("common/A10btn@3x.png", "common/A10btn_pressed@3x.png");
  if (row == nullptr || title == nullptr || box == nullptr) return nullptr;
  title->setLayoutParameter(aligned(Align::ParentLeftCenterVertical, platform::Margin(ROW_INSET, 0, 0, 0)));
  box->setLayoutParameter(aligned(Align::ParentRightCenterVertical, platform::Margin(0, 0, ROW_INSET, 0)));
  // Set before the listener is attached, so showing the initial state cannot count as a change by
  // the player.
  box->setSelected(checked);
  box->addEventListener([onChange = std::move(onChange)](platform::CheckBox*, platform::CheckBox::EventType type) {
    onChange(type == platform::CheckBox::EventType::Selected);
  });
  row->addChild(title);
  row->addChild(box);
  return row;
}

platform::Widget* ResearchSetting::makeLevelRow() {
  platform::RelativeBox* row = rowBox();
  platform::Text* title = rowText(ResearchLook::localized("Computer Level"));
  platform::ImageView* arrow = platform::ImageView::create("common/A3arrow@3x.png");
  _levelText = rowText(UserInfo::convertToUserLevelString(_level));
  if (row == nullptr || title == nullptr || arrow == nullptr || _levelText == nullptr) return nullptr;
  title->setLayoutParameter(aligned(Align::ParentLeftCenterVertical, platform::Margin(ROW_INSET, 0, 0, 0)));
  arrow->setName("arrow");
  // Registers the arrow under the name the level text is aligned to: the text ends 20 to the left
  // of the arrow, however long it is.
  arrow->setLayoutParameter(aligned(Align::ParentRightCenterVertical, platform::Margin(0, 0, ROW_INSET, 0), "arrow"));
  _levelText->setName("level");
  _levelText->setLayoutParameter(aligned(Align::LocationLeftOfCenter, platform::Margin(0, 0, 20, 0), "", "arrow"));
  row->addChild(title);
  row->addChild(arrow);
  row->addChild(_levelText);
  // The whole row is the button here, so touch has to be switched on for it to receive clicks.
  row->setTouchEnabled(true);
  row->addClickEventListener([this](platform::Widget*) {
    // A tap during the closing would put a menu over a popup that is already on its way out.
    if (isClosing()) return;
    LevelMenu* menu = LevelMenu::create(_level);
    if (menu == nullptr) return;
    platform::Scene* running = platform::Director::getInstance().getRunningScene();
    // A UIScene takes the menu as a popup child; another kind of scene gets it as a plain child.
    // With no running scene, nothing is shown.
    if (auto* scene = dynamic_cast<UIScene*>(running)) {
      scene->addPopupChild(menu);
    } else if (running != nullptr) {
      running->addChild(menu);
    }
  });
  _levelRow = row;
  return row;
}

void ResearchSetting::onLevelChanged(int level) {
  _level = level;
  _levelText->setString(UserInfo::convertToUserLevelString(level));
  // The new text may have another width, and its place depends on the arrow, so the row is laid
  // out again at once. The field is a plain Widget, hence the cast.
  if (auto* row = dynamic_cast<platform::Layout*>(_levelRow)) row->forceDoLayout();
}

bool ResearchSetting::onTouchBegan(const platform::Touch& touch) {
  // The touch is converted to the popup's own space, where the inner box is measured. While the
  // popup is closing, a further touch outside does not start a second close.
  if (!isClosing() && !getInnerBoundingBox().containsPoint(convertToNodeSpace(touch.location))) close();
  return true;
}

// Reports nothing itself: the answer goes out from the exit callback, so the other ways of leaving
// the screen give the same result.
void ResearchSetting::close() { closeBySelfRemoval(); }

// Leaving the screen is the one moment the choice is reported: closed by
// its button, by a touch outside, or taken down with the scene.
void ResearchSetting::leave() {
  platform::Director::getInstance().getEventDispatcher().removeCustomListeners(MatchEvents::LEVEL_CHANGE);
  // A second exit finds no answer and reports nothing.
  if (!_answer) return;
  // The callback is moved out and the member cleared before the call, so the answer still runs
  // only once if it causes another exit. The explicit null is needed because a moved-from function
  // is not guaranteed to be empty.
  Answer answer = std::move(_answer);
  _answer = nullptr;
  // The answer may drop the last other reference to the popup; this one keeps it alive until the
  // call returns.
  platform::RefPtr<ResearchSetting> keep(this);
  answer(_red, _black, _level);
}
