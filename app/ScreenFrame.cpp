/*
 * Builds the common frame of a screen and ties the banner advertisement to the time that screen is
 * running. A scene calls build from its init, then stacks its own widgets in the returned column
 * using makeTitle and centred. showBannerWhileRunning sets enter and exit callbacks: entering asks
 * for a banner or starts a delayed, tagged action, and leaving cancels that action by its tag
 * before hiding the banner. Nothing is stored here, and the Ads and Localization singletons are
 * tested for null wherever they are fetched.
 */
#include "app/ScreenFrame.h"

#include "platform/Button.h"
#include "platform/CallFunction.h"
#include "platform/Delay.h"
#include "platform/Director.h"
#include "platform/LinearLayoutParameter.h"
#include "platform/Sequence.h"
#include "platform/VBox.h"
#include "services/Ads.h"
#include "services/Localization.h"
#include "ui/BGLayer.h"
#include "ui/UIScene.h"

using platform::Button;
using platform::LinearLayoutParameter;
using platform::Point;

namespace {

constexpr const char* BANNER = "BANNER";

}  // namespace

// Without a Localization instance the key itself is shown, so a widget still gets a readable text.
std::string ScreenFrame::localized(const std::string& key) {
  Localization* texts = Localization::getInstance();
  return texts != nullptr ? texts->getLocalizationString(key) : key;
}

LinearLayoutParameter* ScreenFrame::centred(float top, float bottom) {
  LinearLayoutParameter* parameter = LinearLayoutParameter::create();
  parameter->setGravity(LinearLayoutParameter::Gravity::CenterHorizontal);
  parameter->setMargin(platform::Margin(0, top, 0, bottom));
  return parameter;
}

platform::VBox* ScreenFrame::build(UIScene* scene) {
  if (BGLayer* background = BGLayer::create()) scene->addChild(background, -1);
  platform::VBox* column = platform::VBox::create(scene->getDesignSize());
  if (column == nullptr) return nullptr;
  scene->addUIChild(column);

  Button* exit = Button::create("common/menu.png");
  // A missing button picture costs only the Exit button; null is returned only for a missing
  // column, which callers treat as a failed init.
  if (exit == nullptr) return column;
  exit->setAnchorPoint(Point(0, 0));
  exit->setPosition(scene->getBGOrigin().x, scene->getBGOrigin().y + EXIT_Y);
  exit->setTitleText(localized("Exit"));
  exit->setTitleFontSize(EXIT_SIZE);
  exit->setTitleColor(EXIT_COLOR);
  exit->setName(EXIT_NAME);
  exit->addClickEventListener([](platform::Widget*) { platform::Director::getInstance().popScene(); });
  scene->addBGChild(exit);
  return column;
}

Button* ScreenFrame::makeTitle(const std::string& key) {
  Button* title = Button::create("common/button3.png");
  if (title == nullptr) return nullptr;
  // The title is a button used as a picture with text on it; zoom scale 0 keeps it from growing
  // when pressed.
  title->setZoomScale(0);
  title->setTitleText(localized(key));
  title->setTitleFontSize(TITLE_SIZE);
  title->setTitleColor(TITLE_COLOR);
  return title;
}

void ScreenFrame::showBannerWhileRunning(UIScene* scene) {
  if (Ads* ads = Ads::getInstance()) ads->initAds(BANNER, nullptr);
  scene->setOnEnterCallback([scene] { onEntered(scene); });
  scene->setOnExitCallback([scene] { onLeft(scene); });
}

void ScreenFrame::onEntered(UIScene* scene) {
  Ads* ads = Ads::getInstance();
  if (ads == nullptr) return;
  // With no banner loaded, this entry only requests one; it can be shown at a later entry that
  // finds it loaded.
  if (!ads->isAdsLoaded(BANNER)) {
    ads->cacheAds(BANNER);
    return;
  }
  platform::Action* show = platform::Sequence::create({
      platform::Delay::create(BANNER_DELAY),
      platform::CallFunction::create([] {
        // The instance is fetched again because this runs after the delay, not while the scene is
        // being entered.
        if (Ads* ads = Ads::getInstance()) ads->showAds(BANNER);
      }),
  });
  // onLeft finds the waiting action by this tag alone, so both must use the same one.
  show->setTag(BANNER_ACTION_TAG);
  scene->runAction(show);
}

void ScreenFrame::onLeft(UIScene* scene) {
  // A show still waiting would otherwise wait out the time away and then
  // show the banner beside the next entry's own.
  scene->stopAllActionsByTag(BANNER_ACTION_TAG);
  if (Ads* ads = Ads::getInstance()) ads->hideAds(BANNER);
}
