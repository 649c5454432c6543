/*
 * Shows one picture through the inherited image view, with an empty action list.
 */
#include "scenes/beginner/L2Page1.h"

void L2Page1::start() {
  stop();
  runImageView("E3.1chess@3x.png", {});
}

void L2Page1::stop() { clearImageView(); }
