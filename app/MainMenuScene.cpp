/*
 * Puts the menu on screen and answers the back key for the scenes above it as well. init() adds
 * the backdrop, the menu layer and the bottom row, and registers a key listener that stays until
 * the destructor. onKeyReleased() then treats the running scene in one of three ways: the menu
 * asks whether to exit, a game scene is sent an event, and another scene is popped. Each entry to
 * the menu resets the record of the game sent home and takes the banner away.
 */
#include "app/MainMenuScene.h"

#include "app/MainMenuLayer.h"
#include "app/ModeScenes.h"
#include "platform/Button.h"
#include "platform/CallFunction.h"
#include "platform/Delay.h"
#include "platform/Director.h"
#include "platform/FileUtils.h"
#include "platform/KeyboardListener.h"
#include "platform/Log.h"
#include "platform/Sequence.h"
#include "platform/Sprite.h"
#include "platform/TextureCache.h"
#include "scenes/match/MatchNotice.h"
#include "services/Ads.h"
#include "services/Localization.h"
#include "services/UserData.h"
#include "services/Utils.h"
#include "ui/DialogBox.h"
#include "ui/PopupBox.h"
#include "ui/UiEvents.h"

#include <unistd.h>

using platform::Director;
using platform::Point;
using platform::Size;

// Pictures finished so far in the current preload. It is shared by all callbacks, so one preload
// must end before the next begins.
int MainMenuScene::preload_counter = 0;

namespace {

// The list has to fill PRELOAD_COUNT: a shorter one would still compile, with null pointers in the
// remaining places.
constexpr const char* PRELOAD_PICTURES[MainMenuScene::PRELOAD_COUNT] = {
    "common/A1backdrop2.png",    "common/A1btn_myID@3x.png",     "common/A1backface@3x.png",
    "common/head_level1.png",    "common/A1btn1@3x.png",         "common/A1btn2@3x.png",
    "common/A1btn3@3x.png",      "common/A1btn4@3x.png",         "common/A1backdrop@3x.jpg",
    "common/A1btn_small@3x.png", "common/A1Cylinder-middle.png", "common/A1Cylinder-side.png",
};

constexpr float BOTTOM_SPREAD = 335;
constexpr float BOTTOM_RAISE = 25;
constexpr float BOTTOM_TITLE_SIZE = 40;
constexpr platform::Color BOTTOM_TITLE_COLOR(244, 231, 195);

std::string localized(const char* key) {
  Localization* texts = Localization::getInstance();
  return texts != nullptr ? texts->getLocalizationString(key) : key;
}

}  // namespace

MainMenuScene* MainMenuScene::create() { return platform::createAndInit<MainMenuScene>(); }

MainMenuScene::~MainMenuScene() {
  // The menu lives as long as the application; a test's menu goes earlier
  // and takes its key listener along.
  if (_keyListener) Director::getInstance().getEventDispatcher().removeListener(_keyListener.get());
}

void MainMenuScene::preload(std::function<void()> done) {
  for (const char* picture : PRELOAD_PICTURES) {
    // Each callback holds its own copy of done, since preload() can return before the pictures are
    // in.
    platform::TextureCache::getInstance().addImageAsync(picture, [done](platform::Texture2D*) {
      // The texture is not looked at, so a callback counts whether or not its picture could be
      // loaded.
      if (++preload_counter < PRELOAD_COUNT) return;
      // Reset before done() runs, so that done() may itself start a new preload from zero.
      preload_counter = 0;
      if (done) done();
    });
  }
}

bool MainMenuScene::init() {
  if (!UIScene::init()) return false;
  _isGameScene = ModeScenes::isGameScene;
  if (platform::Sprite* backdrop = platform::Sprite::create("common/A1backdrop@3x.jpg")) {
    const Size visible = getVisibleSize();
    const Point origin = getVisibleOrigin();
    backdrop->setAnchorPoint(Point(0.5f, 0.5f));
    backdrop->setPosition(origin.x + visible.width / 2, origin.y + visible.height / 2);
    // Order -1 keeps the backdrop behind the layer, which is added with the default order.
    addChild(backdrop, -1);
  }
  _layer = MainMenuLayer::create();
  if (_layer != nullptr) addChild(_layer);
  buildBottomRow();

  _keyListener = platform::KeyboardListener::create();
  _keyListener->onKeyReleased = [this](platform::KeyCode code) { onKeyReleased(code); };
  // Registered by priority and not for one scene, because the key must also be heard while another
  // scene runs above the menu. The callback holds this, which is why the destructor has to remove
  // the listener.
  Director::getInstance().getEventDispatcher().addKeyboardListenerAtPriority(_keyListener.get(), KEY_PRIORITY);

  setOnEnterCallback([this] { onEntered(); });
  setOnExitCallback([] { Utils::purgeCachedData(); });
  return true;
}

void MainMenuScene::buildBottomRow() {
  struct Stand {
    const char* picture;
    float offset;
    const char* title;
    const char* item;
    ModeScenes::Mode mode;
  };
  const Stand stands[] = {
      {"common/A1Cylinder-side.png", -BOTTOM_SPREAD, "tutorial", "tutorial", ModeScenes::Mode::Tutorials},
      {"common/A1Cylinder-middle.png", 0, "create", "create", ModeScenes::Mode::Research},
      {"common/A1Cylinder-side.png", BOTTOM_SPREAD, "setting", "setting", ModeScenes::Mode::Settings},
  };
  const Size area = getBGSize();
  const Point origin = getBGOrigin();
  for (const Stand& stand : stands) {
    platform::Sprite* base = platform::Sprite::create(stand.picture);
    if (base == nullptr) continue;
    base->setAnchorPoint(Point(0.5f, 0));
    // The anchor is the middle of the lower edge, so each stand rests on the bottom of the
    // background area. With an area 1080 wide from x = 0 the stands are centred at 205, 540 and
    // 875.
    base->setPosition(origin.x + area.width / 2 + stand.offset, origin.y);
    addBGChild(base);
    platform::Button* button = platform::Button::create("common/A1btn_small@3x.png");
    if (button == nullptr) continue;
    const Size size = base->getContentSize();
    // Relative to the stand, whose child the button is: centred across it, with its middle 25
    // above the stand's top edge.
    button->setPosition(size.width / 2, size.height + BOTTOM_RAISE);
    button->setTitleText(localized(stand.title));
    button->setTitleFontSize(BOTTOM_TITLE_SIZE);
    button->setTitleColor(BOTTOM_TITLE_COLOR);
    button->setZoomScale(0.1f);
    const std::string item = stand.item;
    const ModeScenes::Mode mode = stand.mode;
    button->addClickEventListener([this, item, mode](platform::Widget*) {
      MainMenuLayer::announce(item);
      // Passed as unguarded, so a mode that cannot be made shows its notice without touching the
      // guard of the mode buttons.
      if (_layer != nullptr) _layer->open(mode, false);
    });
    base->addChild(button);
  }
}

// A damaged store is opened read-only; a folder, file or mount the player
// may not write keeps nothing either, and neither does a full disk, which
// only a real write finds (rolled back at once). Either way the player
// hears of it once.
void MainMenuScene::tellIfStoreIsReadOnly() {
  if (_storeChecked) return;
  // Set before the checks, so later entries to the menu skip them whatever the outcome.
  _storeChecked = true;
  const std::string folder = platform::FileUtils::getInstance()->getWritablePath();
  const std::string file = folder + "userdata.db";
  // access() returns 0 when the access is granted. A file that does not exist yet is no obstacle,
  // as long as the folder can be written.
  const bool writable =
      ::access(folder.c_str(), W_OK) == 0 && (::access(file.c_str(), F_OK) != 0 || ::access(file.c_str(), W_OK) == 0);
  // The real write is tried only when the permissions allow it.
  if (writable && UserData::getInstance()->canWrite()) return;
  platform::Log::write("MainMenuScene: saved data in %s cannot be read or written", folder.c_str());
  MatchNotice::tellStoreCannotBeWritten(this);
}

void MainMenuScene::onEntered() {
  // Cleared on return to the menu: a new game scene may be given the address of the old one, and
  // its first back key would otherwise be ignored.
  _sentHome = nullptr;
  tellIfStoreIsReadOnly();
  // The Ads instance is looked up when the delay has passed, not when the menu is entered.
  runAction(platform::Sequence::create({
      platform::Delay::create(0.5f),
      platform::CallFunction::create([] {
        if (Ads* ads = Ads::getInstance()) ads->hideAds("BANNER");
      }),
  }));
}

bool MainMenuScene::hasPopup() const {
  // Looks at direct children only; a popup nested deeper in another node is not found.
  for (const platform::Node* child : getChildren()) {
    if (dynamic_cast<const PopupBox*>(child) != nullptr) return true;
  }
  return false;
}

void MainMenuScene::onKeyReleased(platform::KeyCode code) {
  if (code != platform::KeyCode::Back) return;
  Director& director = Director::getInstance();
  // AppDelegate stops the loop in the background and starts it again in the foreground; a back key
  // in between is dropped.
  if (!director.isFrameLoopRunning()) return;
  // A pop or a trip home already asked for takes effect at the end of the
  // frame; a second back key must not pop the scene under it as well.
  if (director.hasPendingSceneChange()) return;
  platform::Scene* running = director.getRunningScene();
  if (running == nullptr) return;
  if (running == this) {
    askToExit();
    return;
  }
  // A game scene is not popped here: the event leaves the leaving to its listeners. _sentHome
  // keeps further back keys from sending the event again for the same scene.
  if (_isGameScene && _isGameScene(running)) {
    if (running == _sentHome) return;
    _sentHome = running;
    director.getEventDispatcher().dispatchCustomEvent(UiEvents::HOMEPAGE);
    return;
  }
  if (Ads* ads = Ads::getInstance()) ads->hideAds("BANNER");
  director.popScene();
}

void MainMenuScene::askToExit() {
  // The exit dialog, or any other popup of the menu, is answered first.
  if (hasPopup()) return;
  _exitDialog =
      DialogBox::create(localized("Are you sure to exit ?"), localized("OK"), localized("Cancel"), [this](bool exit) {
        // Runs for either answer, so the pointer does not outlast the question; only a yes ends
        // the director.
        _exitDialog = nullptr;
        if (exit) Director::getInstance().end();
      });
  if (_exitDialog != nullptr) addPopupChild(_exitDialog);
}
