#pragma once

#include <string>

#include "ui/UIScene.h"

// The root of the gallery's scene stack, standing in for the main menu: it
// pushes the chosen beginner scene once on stage (the lesson map after its
// preload) and answers the back key as the main menu does ("EV_HOMEPAGE"
// over the handicap lesson, a pop over any other scene, the end over
// itself). A tap here opens the scene again.
class BeginnerGalleryRoot : public UIScene {
 public:
  struct Options {
    std::string scene = "map";  // map, l1, l2, l10, mission1, mission2
    int progress = -1;          // the stored beginner progress
    int hearts = -1;            // the stored hearts
    int level = -1;             // the stored beginner level
  };

  static BeginnerGalleryRoot* create(const Options& options);
  using UIScene::init;
  bool init(const Options& options);

 private:
  void openScene();
  void onBack();

  Options _options;
  bool _openedOnce = false;
};
