#pragma once

#include <functional>

#include "platform/KeyCode.h"
#include "platform/RefPtr.h"
#include "ui/UIScene.h"

namespace platform {
class KeyboardListener;
}
class DialogBox;
class MainMenuLayer;

// The root of the scene stack for the whole run: the backdrop, the main
// menu layer and the bottom row (tutorials, research, settings). It owns
// the application's one back-key handler: on the menu it asks before the
// application ends, over a game it sends the game home ("EV_HOMEPAGE"),
// over any other scene it hides the banner and pops that scene.
//
// A back key does one thing only: it is ignored while a scene change is
// under way, while a popup is open on the menu, and over a game already
// sent home that has not left yet.
class MainMenuScene : public UIScene {
 public:
  static constexpr int PRELOAD_COUNT = 12;
  static constexpr int KEY_PRIORITY = 10;

  static MainMenuScene* create();
  ~MainMenuScene() override;
  using UIScene::init;
  bool init() override;

  // Loads the menu's twelve pictures through the texture cache; `done` runs
  // on the main thread once twelve loads have completed (what they found is
  // not looked at). Preloads under way at once share the counter.
  static void preload(std::function<void()> done);
  static int preload_counter;

  // Which running scenes the back key sends home; the mode table's games
  // unless replaced (a mode added later, a test's stand-in).
  void setGameSceneTest(std::function<bool(const platform::Scene*)> test) { _isGameScene = std::move(test); }

  DialogBox* getExitDialog() const { return _exitDialog; }
  MainMenuLayer* getMenuLayer() const { return _layer; }

 private:
  void buildBottomRow();
  void onKeyReleased(platform::KeyCode code);
  void askToExit();
  bool hasPopup() const;
  void onEntered();
  void tellIfStoreIsReadOnly();

  DialogBox* _exitDialog = nullptr;
  MainMenuLayer* _layer = nullptr;
  platform::RefPtr<platform::KeyboardListener> _keyListener;
  std::function<bool(const platform::Scene*)> _isGameScene;
  // The game last sent home, compared only, never followed: it is gone, or
  // going, once the menu is entered again.
  const platform::Scene* _sentHome = nullptr;
  bool _storeChecked = false;
};
