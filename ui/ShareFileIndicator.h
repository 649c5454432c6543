#pragma once

#include "ui/NoticeIndicator.h"

// The full-screen notice shown after a chessbook was shared as PGN; any touch closes it.
class ShareFileIndicator : public NoticeIndicator {
 public:
  static ShareFileIndicator* create();
  bool init() override;
};
