/*
 * Draws four frames at intervals of TICK, clearing the box first so restarts do not stack them.
 */
#include "scenes/beginner/L1Page1.h"

void L1Page1::start() {
  stop();
  addImageWithAction(picture("E2.2gif0001.png"), fadeIn());
  showInBox("E2.2gif0002.png", TICK, 0);
  showInBox("E2.2gif0003.png", 2 * TICK, 0);
  showInBox("E2.2gif0004.png", 3 * TICK, 0.5f);
}

void L1Page1::stop() { clearImageBox(); }
