/*
 * Blinks two overlays over the base picture after emptying the box.
 */
#include "scenes/beginner/L1Page3.h"

void L1Page3::start() {
  stop();
  addBasePicture();
  blinkInBox("E2.4gif0001.png", TICK);
  blinkInBox("E2.4gif0002.png", 1);
}

void L1Page3::stop() { clearImageBox(); }
