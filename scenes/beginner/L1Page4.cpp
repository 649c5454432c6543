/*
 * Blinks a single overlay over the base picture in a cleared box.
 */
#include "scenes/beginner/L1Page4.h"

void L1Page4::start() {
  stop();
  addBasePicture();
  blinkInBox("E2.5gif0001.png", TICK);
}

void L1Page4::stop() { clearImageBox(); }
