#pragma once

#include "ui/NoticeIndicator.h"

// The full-screen notice shown after a chessbook was saved; any touch closes it.
class SaveIndicator : public NoticeIndicator {
 public:
  static SaveIndicator* create();
  bool init() override;
};
