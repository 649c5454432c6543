/*
 * Runs a root scene that keeps one chosen screen on top of itself. Creation stores the options,
 * registers the input listeners and seeds the player data, all before any screen is built. The
 * first entry opens the screen and later entries only hide the banner, so after going back the
 * root waits for a tap. Taps and the first entry share openScreen, which refuses to push while a
 * scene change is under way.
 */
#include "tools/settings-gallery/SettingsGalleryRoot.h"

#include "app/AboutScene.h"
#include "app/SettingScene.h"
#include "app/UserScene.h"
#include "platform/Director.h"
#include "platform/HostDevice.h"
#include "platform/KeyboardListener.h"
#include "platform/Text.h"
#include "platform/TouchListener.h"
#include "services/Ads.h"
#include "services/UserInfo.h"
#include "ui/BGLayer.h"

using platform::Director;

bool SettingsGalleryRoot::isScreen(const std::string& name) {
  return name == "settings" || name == "about" || name == "profile";
}

SettingsGalleryRoot* SettingsGalleryRoot::create(const Options& options) {
  return platform::createAndInit<SettingsGalleryRoot>(options);
}

bool SettingsGalleryRoot::init(const Options& options) {
  if (!UIScene::init()) return false;
  _options = options;
  if (BGLayer* background = BGLayer::create()) addChild(background, -1);
  if (platform::Text* hint = platform::Text::create("Tap to open the screen again", "", 60)) {
    hint->setTextColor(platform::Color(88, 49, 14));
    hint->setPosition(getDesignSize().width / 2, getDesignSize().height / 2);
    addUIChild(hint);
  }
  platform::TouchListener* touches = platform::TouchListener::create();
  touches->onBegan = [this](const platform::Touch&) {
    openScreen();
    return true;
  };
  // The touch listener is tied to this node, while the keyboard listener below has a fixed
  // priority and no node. The back key can therefore reach onBack while a pushed screen is on top.
  Director::getInstance().getEventDispatcher().addTouchListenerForNode(touches, this);
  platform::KeyboardListener* keys = platform::KeyboardListener::create();
  keys->onKeyReleased = [this](platform::KeyCode key) {
    if (key == platform::KeyCode::Back) onBack();
  };
  Director::getInstance().getEventDispatcher().addKeyboardListenerAtPriority(keys, 1);

  // Set before any screen exists, so a screen that reads the version while being built gets this
  // one.
  if (!options.version.empty()) platform::HostDevice::getInstance().setVersion(options.version);
  seedStanding();
  setOnEnterCallback([this] {
    // Like the main menu, which hides the banner again when it is back.
    if (Ads* ads = Ads::getInstance()) ads->hideAds("BANNER");
    if (_openedOnce) return;
    _openedOnce = true;
    // Opening is posted and not called directly, because openScreen does nothing until this root
    // is the running scene with no change pending.
    Director::getInstance().getScheduler().postToMainThread([this] { openScreen(); });
  });
  return true;
}

// A negative value means keep what is stored, while 0 is a real value: losses of 0 overwrites the
// count, and -1 leaves it alone.
void SettingsGalleryRoot::seedStanding() const {
  UserInfo* info = UserInfo::getInstance();
  if (info == nullptr) return;
  if (_options.level >= 0) info->setRealUserLevel(_options.level);
  if (_options.wins >= 0) info->setFightSceneWin(_options.wins);
  if (_options.draws >= 0) info->setFightSceneDraw(_options.draws);
  if (_options.losses >= 0) info->setFightSceneLose(_options.losses);
  if (_options.progress >= 0) info->setChallengeProgress(_options.progress);
}

void SettingsGalleryRoot::openScreen() {
  Director& director = Director::getInstance();
  // Stops a second tap from stacking another screen while a push is still pending.
  if (director.getRunningScene() != this || director.hasPendingSceneChange()) return;
  if (_options.screen == "profile") {
    // The profile is created inside the preload callback, so it is not built before its preload
    // has reported back.
    UserScene::preload([] {
      if (UserScene* profile = UserScene::create()) Director::getInstance().pushScene(profile);
    });
    return;
  }
  platform::Scene* screen = nullptr;
  if (_options.screen == "about") screen = AboutScene::create();
  else screen = SettingScene::create();
  if (screen != nullptr) director.pushScene(screen);
}

void SettingsGalleryRoot::onBack() {
  Director& director = Director::getInstance();
  // With the root itself on stage there is nothing to return to, so the application ends.
  // Otherwise the top screen is popped.
  if (director.getRunningScene() == this) {
    director.end();
    return;
  }
  if (Ads* ads = Ads::getInstance()) ads->hideAds("BANNER");
  director.popScene();
}
