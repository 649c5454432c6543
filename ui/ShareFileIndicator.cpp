/*
 * Passes the fixed text about PGN and its picture to the inherited initNotice, whose result init
 * returns.
 */
#include "ui/ShareFileIndicator.h"

ShareFileIndicator* ShareFileIndicator::create() { return platform::createAndInit<ShareFileIndicator>(); }

bool ShareFileIndicator::init() {
  return initNotice("PGN is a plain text computer-processible format for recording chess games.",
                    "common/B6ShareBook.png");
}
