#pragma once

#include "ui/UILayer.h"

namespace platform {
class VBox;
}

// The splash: emblem, name and slogan, then one action sequence that makes
// the services one step each (settings with sound, the player's store, the
// statistics, the endgame database, the advertisements), turns a spinner
// 720 degrees in 2.4 s, caches the advertisements, preloads the main menu's
// pictures and replaces the welcome scene by the main menu.
class WelcomeLayer : public UILayer {
 public:
  static constexpr float SPINNER_STEP_SECONDS = 0.1f;
  static constexpr float SPINNER_STEP_DEGREES = 30;
  static constexpr unsigned SPINNER_STEPS = 24;

  static WelcomeLayer* create();
  ~WelcomeLayer() override = default;
  using UILayer::init;
  bool init() override;

 private:
  static void loadFileNameLookupTable();
  void addSlogan();
  void startSequence(platform::VBox* box);
  static void startSpinner(platform::VBox* box);
  static void handOver();
};
