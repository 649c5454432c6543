/*
 * Hands the practice button a pointer to _practice, not a copy.
 */
#include "scenes/beginner/L4Page4.h"

void L4Page4::start() {
  stop();
  startPracticeButton(&_practice);
}

void L4Page4::stop() { clearImageView(); }
