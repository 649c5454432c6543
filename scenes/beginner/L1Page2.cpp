/*
 * Blinks one overlay on the base picture, starting from an emptied box.
 */
#include "scenes/beginner/L1Page2.h"

void L1Page2::start() {
  stop();
  addBasePicture();
  blinkInBox("E2.3gif0002.png", TICK);
}

void L1Page2::stop() { clearImageBox(); }
