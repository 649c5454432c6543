#pragma once

#include "scenes/beginner/Page.h"

// The cannon's capture as a flip-book: a cannon jumps the one piece between
// it and its target; the frames follow each other every 1/3 s and the last
// one stays.
class L8Page3 : public Page {
 public:
  static constexpr int FIRST_FRAME = 3;
  static constexpr int LAST_FRAME = 9;
  static constexpr float FRAME_SECONDS = 1.0f / 3;

  static L8Page3* create() { return platform::createAndInit<L8Page3>(); }
  void start() override;
  void stop() override;
};
