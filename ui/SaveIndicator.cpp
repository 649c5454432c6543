/*
 * Passes a fixed text and picture to the inherited initNotice, whose result init returns.
 */
#include "ui/SaveIndicator.h"

SaveIndicator* SaveIndicator::create() { return platform::createAndInit<SaveIndicator>(); }

bool SaveIndicator::init() {
  return initNotice("Chessbook has been saved to the following location", "common/B6savebook.png");
}
