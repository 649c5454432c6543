#include "scenes/beginner/L4Page3.h"

bool L4Page3::init() {
  if (!Page::init()) return false;
  // Left opaque: the page shows whole while it first scrolls into view.
  _legend = buildLegend("E6.3gif0001@3x.png");
  return !_legend.empty();
}

void L4Page3::start() {
  stop();
  fadeInLegend(_legend);
}

void L4Page3::stop() { hideLegend(_legend); }
