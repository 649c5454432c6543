#pragma once

#include <string>
#include <vector>

#include "ui/UIScene.h"

// A game table (background, board, the pieces of the opening position) with
// one of the interface kit's popups over it. An answered popup is logged and
// shown again a moment later, so every button can be tried.
class GalleryScene : public UIScene {
 public:
  static const std::vector<std::string>& popupNames();

  static GalleryScene* create(const std::string& popup);
  using UIScene::init;
  bool init(const std::string& popup);
  void onEnter() override;

 private:
  void buildTable();
  void showPopup();
  void showAgainLater(const std::string& answer);
  std::string text(const char* key) const;

  std::string _popup;
};
