#pragma once

#include <vector>

#include "scenes/beginner/Page.h"

// How the general steps: one point along a line. The page picture stands over the "Illegal" / "Legal" legend.
class L3Page4 : public Page {
 public:
  static L3Page4* create() { return platform::createAndInit<L3Page4>(); }
  bool init() override;
  void start() override;
  void stop() override;

  const std::vector<platform::Widget*>& getLegend() const { return _legend; }

 private:
  std::vector<platform::Widget*> _legend;  // owned by the page's tree
};
