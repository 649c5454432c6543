#include "scenes/beginner/L3Page4.h"

bool L3Page4::init() {
  if (!Page::init()) return false;
  // Left opaque: the page shows whole while it first scrolls into view.
  _legend = buildLegend("E4.4pic@3x.png");
  return !_legend.empty();
}

void L3Page4::start() {
  stop();
  fadeInLegend(_legend);
}

void L3Page4::stop() { hideLegend(_legend); }
