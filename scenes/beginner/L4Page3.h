#pragma once

#include <vector>

#include "scenes/beginner/Page.h"

// How the advisor steps: one point diagonally, on the palace's five points. The page picture stands over the "Illegal"
// / "Legal" legend.
class L4Page3 : public Page {
 public:
  static L4Page3* create() { return platform::createAndInit<L4Page3>(); }
  bool init() override;
  void start() override;
  void stop() override;

  const std::vector<platform::Widget*>& getLegend() const { return _legend; }

 private:
  std::vector<platform::Widget*> _legend;  // owned by the page's tree
};
