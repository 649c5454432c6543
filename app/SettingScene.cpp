/*
 * Fills the column from ScreenFrame with the settings controls and connects each to its effect.
 * init adds the title, line, switches and rows in the order they appear down the screen, while the
 * link to the other edition is placed on the background by coordinates. The switches take their
 * state from SettingData when the screen is built and write back on each click; the row actions
 * are static and need no scene pointer. A widget that cannot be made is left out, and only a
 * failed base init or a missing column makes init fail.
 */
#include "app/SettingScene.h"

#include <functional>

#include "app/AboutScene.h"
#include "app/ScreenFrame.h"
#include "app/StoreSettings.h"
#include "platform/Button.h"
#include "platform/Delay.h"
#include "platform/Director.h"
#include "platform/HostDevice.h"
#include "platform/ImageView.h"
#include "platform/Log.h"
#include "platform/RelativeBox.h"
#include "platform/RelativeLayoutParameter.h"
#include "platform/RepeatForever.h"
#include "platform/ScaleTo.h"
#include "platform/Sequence.h"
#include "platform/Sprite.h"
#include "platform/Text.h"
#include "platform/VBox.h"
#include "services/Firebase.h"
#include "services/PlatformUtils.h"
#include "services/SettingData.h"
#include "services/Version.h"
#include "ui/CheckBoxItem.h"

using platform::Point;
using platform::RelativeLayoutParameter;
using platform::Size;

namespace {

constexpr float TITLE_TOP = 200;
constexpr float TITLE_BOTTOM = 20;
constexpr float ARROW_RIGHT = 100;
constexpr float ROW_TITLE_LEFT = 60;  // as the switches above
constexpr float NO_ADS_INSET = 30;
constexpr float PULSE_SCALE = 1.1f;
// Used for both the scaling and the rests between, so changing it alters the whole rhythm of the
// pulse.
constexpr float PULSE_TIME = 0.5f;

RelativeLayoutParameter* aligned(RelativeLayoutParameter::Align align, const platform::Margin& margin) {
  RelativeLayoutParameter* parameter = RelativeLayoutParameter::create();
  parameter->setAlign(align);
  parameter->setMargin(margin);
  return parameter;
}

// A clickable row: the title at the left, the arrow at the right.
platform::Widget* makeRow(const std::string& titleKey, std::function<void()> action) {
  platform::RelativeBox* row = platform::RelativeBox::create();
  platform::Text* title = platform::Text::create(ScreenFrame::localized(titleKey), "", ScreenFrame::ROW_TEXT_SIZE);
  platform::ImageView* arrow = platform::ImageView::create(SettingScene::ROW_ARROW);
  // The three parts are checked together before any is used, so a row is either complete or not
  // made, and addRows skips a null one.
  if (row == nullptr || title == nullptr || arrow == nullptr) return nullptr;
  row->setBackGroundImage("common/B3btn@3x.png");
  // The row takes the size of its picture, so the background has to be set first; the title and
  // arrow are then aligned to the edges of that size.
  row->setContentSize(row->getBackGroundImageTextureSize());
  title->setTextColor(ScreenFrame::ROW_TEXT_COLOR);
  title->setLayoutParameter(
      aligned(RelativeLayoutParameter::Align::ParentLeftCenterVertical, platform::Margin(ROW_TITLE_LEFT, 0, 0, 0)));
  row->addChild(title);
  arrow->setLayoutParameter(
      aligned(RelativeLayoutParameter::Align::ParentRightCenterVertical, platform::Margin(0, 0, ARROW_RIGHT, 0)));
  row->addChild(arrow);
  // The name is the untranslated key, so a row can be found by the same name in each language.
  row->setName(titleKey);
  row->setTouchEnabled(true);
  // The action is moved into the listener, which keeps it for as long as the listener lives.
  row->addClickEventListener([action = std::move(action)](platform::Widget*) { action(); });
  return row;
}

}  // namespace

SettingScene* SettingScene::create() { return platform::createAndInit<SettingScene>(); }

bool SettingScene::init() {
  if (!UIScene::init()) return false;
  platform::VBox* column = ScreenFrame::build(this);
  if (column == nullptr) return false;
  if (platform::Button* title = ScreenFrame::makeTitle("setting")) {
    title->setLayoutParameter(ScreenFrame::centred(TITLE_TOP, TITLE_BOTTOM));
    column->addChild(title);
  }
  if (platform::ImageView* line = platform::ImageView::create("common/B3line@3x.png")) {
    line->setLayoutParameter(ScreenFrame::centred(0, 0));
    column->addChild(line);
  }
  addSwitches(column);
  addRows(column);
  addNoAdsLink();
  ScreenFrame::showBannerWhileRunning(this);
  return true;
}

// Without SettingData there is no state to show or store, so the screen is built with no switches
// at all.
void SettingScene::addSwitches(platform::VBox* column) {
  SettingData* settings = SettingData::getInstance();
  if (settings == nullptr) return;
  // Ties a label to its starting state and to the member function that stores a change, so a new
  // switch needs just one more line in the table below.
  struct Switch {
    const char* titleKey;
    bool on;
    void (SettingData::*setter)(bool);
  };
  const Switch switches[] = {
      {"Background Music", settings->musicEnabled, &SettingData::setMusicEnabled},
      {"Game Effect Sound", settings->effectEnabled, &SettingData::setEffectEnabled},
      {"Show Tips", settings->tipsEnabled, &SettingData::setTipsEnabled},
      {"Vibrate Effect", settings->vibrateEnabled, &SettingData::setVibrateEnabled},
      {"Play as Black", settings->blackEnabled, &SettingData::setBlackEnabled},
  };
  for (const Switch& entry : switches) {
    // The listener outlives this loop and the local table, so it takes its own copy of the member
    // pointer rather than a reference to the entry.
    auto setter = entry.setter;
    CheckBoxItem* item = CheckBoxItem::create(
        ScreenFrame::localized(entry.titleKey),
        [setter](bool on) {
          // Calls the chosen setter on the instance current at the click; for the tips switch this
          // amounts to data->setTipsEnabled(on). With no instance the click stores nothing.
          if (SettingData* data = SettingData::getInstance()) (data->*setter)(on);
        },
        entry.on);
    if (item == nullptr) continue;
    item->setLayoutParameter(ScreenFrame::centred(0, 0));
    column->addChild(item);
  }
}

// Each key serves as both the title's localization key and the widget's name, so changing one
// changes both. The plain function pointers become std::function objects when passed to makeRow.
void SettingScene::addRows(platform::VBox* column) {
  const std::pair<const char*, void (*)()> rows[] = {
      {RATING_ROW, &SettingScene::rate},
      {SHARE_ROW, &SettingScene::share},
      {ABOUT_ROW, &SettingScene::openAbout},
  };
  for (const auto& entry : rows) {
    platform::Widget* row = makeRow(entry.first, entry.second);
    if (row == nullptr) continue;
    row->setLayoutParameter(ScreenFrame::centred(0, 0));
    column->addChild(row);
  }
}

void SettingScene::addNoAdsLink() {
  const Size area = getBGSize();
  const Point origin = getBGOrigin();
  if (platform::Sprite* corner = platform::Sprite::create("common/A3Noads.png")) {
    // Anchored at its bottom-right corner, the picture stays flush with the corner of the
    // background area whatever its size.
    corner->setAnchorPoint(Point(1, 0));
    corner->setPosition(origin.x + area.width, origin.y);
    addBGChild(corner);
  }
  platform::Button* link = platform::Button::create("common/A3NoadsText.png");
  if (link == nullptr) return;
  // Centred, so that it pulses about its middle; its bottom-right corner
  // rests 30 in from the corner of the screen.
  const Size size = link->getContentSize();
  // For an origin of 0,0, an area 1080 wide and a link of 200 by 80, the centre is at x = 1080 -
  // 30 - 100 = 950 and y = 30 + 40 = 70, which puts the right edge at 1050 and the bottom edge at
  // 30.
  link->setPosition(origin.x + area.width - NO_ADS_INSET - size.width / 2, origin.y + NO_ADS_INSET + size.height / 2);
  link->setName(NO_ADS_NAME);
  link->addClickEventListener([](platform::Widget*) { openNoAdsEdition(); });
  addBGChild(link);
  // One cycle lasts four times PULSE_TIME, or 2 seconds: grow to 1.1, rest, shrink to 1.0, rest.
  // ScaleTo aims at an absolute scale, so repeating it does not make the link grow further each
  // time.
  link->runAction(platform::RepeatForever::create(platform::Sequence::create({
      platform::ScaleTo::create(PULSE_TIME, PULSE_SCALE),
      platform::Delay::create(PULSE_TIME),
      platform::ScaleTo::create(PULSE_TIME, 1.0f),
      platform::Delay::create(PULSE_TIME),
  })));
}

// A market number without a case of its own gets the Tencent text, so the result is never an empty
// key.
std::string SettingScene::shareTextKey(int market) {
  switch (market) {
    case Version::MARKET_GOOGLE: return "SHARE_CONTENT_GOOGLE";
    case Version::MARKET_360: return "SHARE_CONTENT_360";
    default: return "SHARE_CONTENT_TENCENT";
  }
}

// The address is read at the click, not when the screen is built, so one installed in the meantime
// is used.
void SettingScene::rate() {
  platform::HostDevice::getInstance().openURL(StoreSettings::current().ratingUrl);
  platform::Log::write("rating click");
}

// The market is the patch number of the version, or 0 when there is no Version. The event is
// logged once shareText has returned; whether the user went on to share is not known here.
void SettingScene::share() {
  const Version* version = Version::getInstance();
  const std::string text = ScreenFrame::localized(shareTextKey(version != nullptr ? version->patch : 0));
  PlatformUtils::shareText(ScreenFrame::localized("Chinese Chess"), text, "", "");
  if (Firebase* firebase = Firebase::getInstance()) firebase->LogEventShare("share", "android");
  platform::Log::write("share click");
}

void SettingScene::openAbout() {
  platform::Log::write("about click");
  // The about screen is pushed over this one, so popping it comes back to the settings. If it
  // cannot be made, the settings simply stay.
  if (AboutScene* about = AboutScene::create()) platform::Director::getInstance().pushScene(about);
}

void SettingScene::openNoAdsEdition() {
  platform::HostDevice::getInstance().openURL(StoreSettings::current().noAdsUrl);
}
