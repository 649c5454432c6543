#pragma once

#include <string>

#include "ui/UIScene.h"

// The root of the gallery's scene stack, standing in for the main menu: it
// pushes the chosen table once its pictures are in, and answers the back
// key as the main menu does ("EV_HOMEPAGE" over the game against the
// computer, a pop over the two-player game, the end over itself). "home"
// from a table comes back here; a tap here starts the table again.
class MatchGalleryRoot : public UIScene {
 public:
  struct Options {
    std::string table = "fight";  // "fight" or "local"
    std::string fen;              // a kept game to resume; "" for none
    int level = -1;
    bool black = false;
  };

  static MatchGalleryRoot* create(const Options& options);
  using UIScene::init;
  bool init(const Options& options);

 private:
  void openTable();
  void onBack();
  void logBoardPoints();

  Options _options;
  bool _opening = false;
  bool _openedOnce = false;
};
