#pragma once

namespace platform {
class Node;
}

// The picture of the final position that a result popup shows: the board
// captured at 0.7 into the texture cache under GameOverView::captureKey(),
// replacing an earlier one. No file is written.
class ResultPicture {
 public:
  static constexpr float SCALE = 0.7f;

  static bool capture(platform::Node* board);
};
