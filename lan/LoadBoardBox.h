#pragma once

#include "lan/SaveBoardBox.h"

// The board slots for the host's lobby to pick a stored game to resume.
class LoadBoardBox : public SaveBoardBox {
 public:
  static LoadBoardBox* create() { return platform::createAndInit<LoadBoardBox>(); }
  bool init() override;
};
