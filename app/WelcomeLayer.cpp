/*
 * Shows the splash and lets one action sequence carry the start-up to the main menu. init fills a
 * vertical box, startSequence calls up the service singletons, startSpinner adds the turning
 * picture and handOver opens the menu. The steps from the spinner on are static and reach the
 * screen through the box pointer or the singletons, so they need no layer. The language's path
 * table is loaded before the first picture is created.
 */
#include "app/WelcomeLayer.h"

#include "app/MainMenuScene.h"
#include "platform/CallFunction.h"
#include "platform/Delay.h"
#include "platform/Director.h"
#include "platform/FileUtils.h"
#include "platform/HostDevice.h"
#include "platform/ImageView.h"
#include "platform/LinearLayoutParameter.h"
#include "platform/Log.h"
#include "platform/Repeat.h"
#include "platform/RotateBy.h"
#include "platform/Sequence.h"
#include "platform/Text.h"
#include "platform/VBox.h"
#include "services/Ads.h"
#include "services/EndGameData.h"
#include "services/Localization.h"
#include "services/PlatformUtils.h"
#include "services/SettingData.h"
#include "services/UserData.h"
#include "services/UserInfo.h"

using platform::CallFunction;
using platform::ImageView;
using platform::LinearLayoutParameter;
using platform::Margin;
using platform::Point;
using platform::Size;

namespace {

// A lookup key handed to Localization, so rewording it changes which entry is found.
constexpr const char* SLOGAN_KEY = "The Chinese civilization disseminating immortal.";
constexpr float SLOGAN_SIZE = 48;
constexpr platform::Color SLOGAN_COLOR(37, 28, 11, 255);

// Each call makes a new parameter, so two children do not share a margin.
LinearLayoutParameter* centred(float top) {
  LinearLayoutParameter* parameter = LinearLayoutParameter::create();
  parameter->setGravity(LinearLayoutParameter::Gravity::CenterHorizontal);
  parameter->setMargin(Margin(0, top, 0, 0));
  return parameter;
}

// A picture that cannot be made is skipped, and the splash goes on without it.
void addPicture(platform::VBox* box, const char* path, float top) {
  ImageView* picture = ImageView::create(path);
  if (picture == nullptr) return;
  picture->setLayoutParameter(centred(top));
  box->addChild(picture);
}

}  // namespace

WelcomeLayer* WelcomeLayer::create() { return platform::createAndInit<WelcomeLayer>(); }

bool WelcomeLayer::init() {
  if (!UILayer::init()) return false;
  loadFileNameLookupTable();
  const Size design = getDesignSize();
  platform::VBox* box = platform::VBox::create(design);
  if (box == nullptr) return true;
  addChild(box);
  addPicture(box, "common/A0pic@3x.png", 400);
  addPicture(box, "common/A0text@3x.png", 0);
  addSlogan();
  startSequence(box);
  return true;
}

void WelcomeLayer::loadFileNameLookupTable() {
  const bool chinese = platform::HostDevice::getInstance().getLanguage() == platform::HostDevice::Language::Chinese;
  platform::FileUtils::getInstance()->loadFileNameLookupTable(chinese ? "language/zh-CN.path.plist"
                                                                      : "language/en-US.path.plist");
}

// The slogan is a child of the layer, not of the box, so it is placed by position: centred, with
// its lower edge 36 units above the bottom. Without a localized text there is no slogan.
void WelcomeLayer::addSlogan() {
  Localization* texts = Localization::getInstance();
  const std::string slogan = texts != nullptr ? texts->getLocalizationString(SLOGAN_KEY) : std::string();
  if (slogan.empty()) return;
  platform::Text* text = platform::Text::create(slogan, "", SLOGAN_SIZE);
  if (text == nullptr) return;
  text->setTextColor(SLOGAN_COLOR);
  text->setAnchorPoint(Point(0.5f, 0));
  text->setPosition(getDesignSize().width / 2, 36);
  addChild(text);
}

// The results of the getInstance calls are dropped, because they are made only to have each
// service created now. The last step captures the bare box pointer, which holds because the box
// itself runs the sequence.
void WelcomeLayer::startSequence(platform::VBox* box) {
  // One call-function step a service, so each is made on its own frame
  // while the splash is up.
  box->runAction(platform::Sequence::create({
      platform::Delay::create(0.1f),
      CallFunction::create([] { SettingData::getInstance(); }),
      CallFunction::create([] { UserData::getInstance(); }),
      CallFunction::create([] { UserInfo::getInstance(); }),
      CallFunction::create([] { EndGameData::getInstance(); }),
      CallFunction::create([] { Ads::getInstance(); }),
      CallFunction::create([box] { startSpinner(box); }),
  }));
}

// Without the spinner picture the hand-over happens at once, so a missing file does not stop the
// start-up.
void WelcomeLayer::startSpinner(platform::VBox* box) {
  ImageView* spinner = ImageView::create("common/A0loading@3x.png");
  if (spinner == nullptr) {
    handOver();
    return;
  }
  spinner->setLayoutParameter(centred(0));
  box->addChild(spinner);
  spinner->runAction(platform::Sequence::create({
      platform::Repeat::create(platform::RotateBy::create(SPINNER_STEP_SECONDS, SPINNER_STEP_DEGREES), SPINNER_STEPS),
      CallFunction::create([] { handOver(); }),
  }));
}

// The menu is created inside the preload's callback, not beside it, so it is built once the
// preload has reported back. If it cannot be made, the splash stays and the log says so.
void WelcomeLayer::handOver() {
  if (Ads* ads = Ads::getInstance()) ads->cacheAllAds();
  MainMenuScene::preload([] {
    MainMenuScene* menu = MainMenuScene::create();
    if (menu == nullptr) {
      platform::Log::write("WelcomeScene: the main menu cannot be made");
      return;
    }
    platform::Director::getInstance().replaceScene(menu);
    PlatformUtils::initForNewIntent();
  });
}
