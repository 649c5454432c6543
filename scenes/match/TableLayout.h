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
  // The near player's header alone, at the bottom right.
  static void placeSelfHeader(UIScene* scene, platform::Node* selfHeader);
  // The game layer alone, in the middle; after the header views.
  static void placeGameLayer(UIScene* scene, platform::Node* gameLayer);
  static platform::Point centre(UIScene* scene);
  // A "checked" or "mated" notice: in the computer's half when the player
  // gave it (the event's text names the mover), else in the player's.
  static void noticeForMover(UIScene* scene, const std::string& key, const platform::CustomEvent& event,
                             bool playerBlack);
};
