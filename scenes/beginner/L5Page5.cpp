/*
 * Hands the practice button a pointer to _practice, not a copy.
 */
#include "scenes/beginner/L5Page5.h"

void L5Page5::start() {
  stop();
  startPracticeButton(&_practice);
}

void L5Page5::stop() { clearImageView(); }
