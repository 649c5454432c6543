/*
 * Restarts its button by stopping first, and clears the same container that start fills.
 */
#include "scenes/beginner/PracticePage.h"

void PracticePage::start() {
  stop();
  if (_inImageView) {
    startPracticeButton(&_practice);
  } else {
    addPracticeButtonToBox(&_practice);
  }
}

void PracticePage::stop() {
  if (_inImageView) {
    clearImageView();
  } else {
    clearImageBox();
  }
}
