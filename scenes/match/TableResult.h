#pragma once

#include <functional>
#include <string>

namespace platform {
class Node;
}
class GameOverView;
class UIScene;

// The end of a game against the computer: the popup for its result, seen
// from the player's seat, over the captured final position.
class TableResult {
 public:
  using Popup = std::function<GameOverView*()>;
  struct Popups {
    Popup draw;
    Popup win;
    Popup lose;
  };

  // `result` is the game layer's text ("DRAW:...", "WIN:WHITE...",
  // "WIN:BLACK..."); the player sits white, black or both.
  static void show(UIScene* scene, platform::Node* board, const std::string& result, bool playerWhite, bool playerBlack,
                   const Popups& popups);
};
