/*
 * Hands the practice button a pointer to _practice, not a copy.
 */
#include "scenes/beginner/L3Page5.h"

void L3Page5::start() {
  stop();
  startPracticeButton(&_practice);
}

void L3Page5::stop() { clearImageView(); }
