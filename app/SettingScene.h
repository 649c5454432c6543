#pragma once

#include <string>

#include "ui/UIScene.h"

namespace platform {
class Button;
class VBox;
class Widget;
}  // namespace platform

// The settings screen: the five switches (music, effects, tips, vibrate,
// play as black), each stored the moment it is clicked; rating the
// application, sharing it and the about screen; and the pulsing link to
// the edition without advertisements. The banner is shown while the screen
// is the running scene.
class SettingScene : public UIScene {
 public:
  static constexpr const char* NO_ADS_NAME = "noads";
  // The three rows are named by their title keys.
  static constexpr const char* RATING_ROW = "Rating";
  static constexpr const char* SHARE_ROW = "Share";
  static constexpr const char* ABOUT_ROW = "About";
  static constexpr const char* ROW_ARROW = "common/A3arrow@3x.png";

  static SettingScene* create();
  ~SettingScene() override = default;
  using UIScene::init;
  bool init() override;

  // The localization key of the share text for a store edition (the third
  // number of the application's version).
  static std::string shareTextKey(int market);

  // What the three rows do.
  static void rate();
  static void share();
  static void openAbout();
  static void openNoAdsEdition();

 private:
  void addSwitches(platform::VBox* column);
  void addRows(platform::VBox* column);
  void addNoAdsLink();
};
