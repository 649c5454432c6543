#pragma once

#include <vector>

#include "scenes/beginner/Page.h"

// Blocking the elephant's eye: over the bare board the elephant's points
// appear one by one, with the piece that blocks a move. The page picture
// stands over the "Illegal" / "Legal" legend.
class L5Page4 : public Page {
 public:
  static L5Page4* create() { return platform::createAndInit<L5Page4>(); }
  bool init() override;
  void start() override;
  void stop() override;

  const std::vector<platform::Widget*>& getLegend() const { return _legend; }
  platform::ImageView* getPagePicture() const { return _pagePicture; }

 private:
  std::vector<platform::Widget*> _legend;       // owned by the page's tree
  platform::ImageView* _pagePicture = nullptr;  // the legend's first widget
};
