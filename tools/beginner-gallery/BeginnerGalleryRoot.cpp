/*
 * Runs the bottom scene of the gallery's stack. Its init writes the requested progress, level and
 * hearts to the stores, then arranges for the chosen scene to be pushed once the root is on stage.
 * Taps and that first opening share openScene, while the back key goes through onBack, which acts
 * on whichever scene is running.
 */
#include "tools/beginner-gallery/BeginnerGalleryRoot.h"

#include "platform/Color.h"
#include "platform/Director.h"
#include "platform/KeyboardListener.h"
#include "platform/Text.h"
#include "platform/TouchListener.h"
#include "scenes/beginner/BeginnerMapScene.h"
#include "scenes/beginner/BeginnerSceneL1.h"
#include "scenes/beginner/BeginnerSceneL10.h"
#include "scenes/beginner/BeginnerSceneL2.h"
#include "services/UserData.h"
#include "services/UserInfo.h"
#include "tools/beginner-gallery/DemoMissions.h"
#include "ui/BGLayer.h"
#include "ui/UiEvents.h"

using platform::Director;

BeginnerGalleryRoot* BeginnerGalleryRoot::create(const Options& options) {
  return platform::createAndInit<BeginnerGalleryRoot>(options);
}

bool BeginnerGalleryRoot::init(const Options& options) {
  if (!UIScene::init()) return false;
  _options = options;
  // Order -1 puts the picture beneath children added with order 0 or more. The root still works
  // without it.
  if (BGLayer* background = BGLayer::create()) addChild(background, -1);
  if (platform::Text* hint = platform::Text::create("Tap to open again", "", 60)) {
    hint->setTextColor(platform::Color(88, 49, 14));
    hint->setPosition(getDesignOrigin().x + getDesignSize().width / 2,
                      getDesignOrigin().y + getDesignSize().height / 2);
    addUIChild(hint);
  }
  platform::TouchListener* touches = platform::TouchListener::create();
  touches->onBegan = [this](const platform::Touch&) {
    openScene();
    return true;
  };
  Director::getInstance().getEventDispatcher().addTouchListenerForNode(touches, this);
  platform::KeyboardListener* keys = platform::KeyboardListener::create();
  keys->onKeyReleased = [this](platform::KeyCode key) {
    if (key == platform::KeyCode::Back) onBack();
  };
  // Registered by priority and not for this node, because onBack must also answer while a pushed
  // scene is running.
  Director::getInstance().getEventDispatcher().addKeyboardListenerAtPriority(keys, 1);

  // The progress only rises: use a fresh --data-dir for a lower one.
  if (options.progress >= 0) UserInfo::getInstance()->setBeginnerProgress(options.progress);
  // A negative value, the default, leaves the store alone; 0 is a real value and is written.
  if (options.level >= 0) UserInfo::getInstance()->setBeginnerUserLevel(options.level);
  if (options.hearts >= 0) UserData::getInstance()->setIntegerForKey(BeginnerMapScene::STARS_KEY, options.hearts);
  setOnEnterCallback([this]() {
    // Popping the pushed scene makes the root enter again. Without the flag it would open the
    // scene anew each time and Back could never rest here.
    if (_openedOnce) return;
    _openedOnce = true;
    // Posted, so that the push happens after the enter callback has returned and not in the middle
    // of it.
    Director::getInstance().getScheduler().postToMainThread([this]() { openScene(); });
  });
  return true;
}

void BeginnerGalleryRoot::openScene() {
  // Pushes only from the root itself, so a tap or posted call that arrives while another scene is
  // in front does not stack a second one.
  if (Director::getInstance().getRunningScene() != this) return;
  const std::string& name = _options.scene;
  if (name == "map") {
    // The map is created in the callback, once its preload is done, so this branch returns without
    // a scene to push.
    BeginnerMapScene::preload([]() {
      if (BeginnerMapScene* map = BeginnerMapScene::create()) Director::getInstance().pushScene(map);
    });
    return;
  }
  platform::Scene* scene = nullptr;
  if (name == "l1") scene = BeginnerSceneL1::create();
  if (name == "l2") scene = BeginnerSceneL2::create();
  if (name == "l10") scene = BeginnerSceneL10::create(BeginnerSceneL10::HUMAN, BeginnerSceneL10::COMPUTER, -1, "");
  // The piece lessons as the map opens them.
  if (name.size() == 2 && name[0] == 'l' && name[1] >= '3' && name[1] <= '9')
    scene = BeginnerMapScene::makeLesson(name[1] - '1');
  if (name == "mission1") scene = DemoMission1::create();
  if (name == "mission2") scene = DemoMission2::create();
  // Stays null for a name that matches nothing or a scene that failed to build; the root then
  // simply stays.
  if (scene != nullptr) Director::getInstance().pushScene(scene);
}

void BeginnerGalleryRoot::onBack() {
  platform::Scene* running = Director::getInstance().getRunningScene();
  // Tested first, since this lesson also differs from the root and would otherwise just be popped.
  if (dynamic_cast<BeginnerSceneL10*>(running) != nullptr) {
    Director::getInstance().getEventDispatcher().dispatchCustomEvent(UiEvents::HOMEPAGE);
  } else if (running != this) {
    Director::getInstance().popScene();
  } else {
    Director::getInstance().end();
  }
}
