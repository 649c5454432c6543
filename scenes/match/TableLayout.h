#pragma once

#include <string>

#include "platform/Point.h"

namespace platform {
class CustomEvent;
class Node;
}  // namespace platform
class UIScene;

// Where the parts of a game against the computer stand: the computer's
// header at the top left, the player's at the bottom right, the board's
// game layer in the middle, and the notices about check and mate.
class TableLayout {
 public:
  // Places the three in the scene's interface layer; the header views go in
  // before the game layer so they hear its first turn event.
  static void place(UIScene* scene, platform::Node* enemyHeader, platform::Node* selfHeader, platform::Node* gameLayer);
  static platform::Point centre(UIScene* scene);
  // A "checked" or "mated" notice: in the computer's half when the player
  // gave it (the event's text names the mover), else in the player's.
  static void noticeForMover(UIScene* scene, const std::string& key, const platform::CustomEvent& event,
                             bool playerBlack);
  // Listens for the board's warnings ("EV_ILLEGAL_CHECKING", "EV_ILLEGAL")
  // and for check and mate ("EV_CHECKED", "EV_MATED") and shows their
  // notices; the scene removes these listeners when it leaves the stage.
  static void listenForNotices(UIScene* scene, bool playerBlack);
};
