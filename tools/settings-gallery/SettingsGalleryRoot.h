#pragma once

#include <string>

#include "ui/UIScene.h"

// The root of the gallery's scene stack, standing in for the main menu: it
// seeds the player's standing, pushes the chosen screen once it is on stage
// (the profile after its preload, as the main menu does), pushes it again
// on a tap, and answers the back key as the main menu does over these
// screens (hide the banner, pop) and over itself (end).
class SettingsGalleryRoot : public UIScene {
 public:
  struct Options {
    std::string screen = "settings";  // "settings", "about" or "profile"
    std::string version;              // "" keeps the host's
    int level = -1;                   // the player's level; -1 keeps the stored one
    int wins = -1;
    int draws = -1;
    int losses = -1;
    int progress = -1;
  };

  static bool isScreen(const std::string& name);

  static SettingsGalleryRoot* create(const Options& options);
  using UIScene::init;
  bool init(const Options& options);

 private:
  void seedStanding() const;
  void openScreen();
  void onBack();

  Options _options;
  bool _openedOnce = false;
};
