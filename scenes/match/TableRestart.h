#pragma once

#include <functional>

class UIScene;

// A new game on a table against the computer. Only one computer player can
// run the engine at a time, so the scene first removes every child (and its
// computer player with them), then makes the scene that replaces it.
class TableRestart {
 public:
  // Once per scene (false when a restart is already under way): the
  // scene's actions stop and its children go, the players with them; the
  // scene then forgets its pointers to them.
  static bool clear(UIScene* scene, bool* restarting);
  // Shows `next` in place of the running scene; when it could not be made,
  // nothing is left of the old table: `failure` is logged and the player
  // goes to the main menu rather than a blank screen.
  static void replaceWith(UIScene* next, const char* failure);
  // Runs `restart` on the next frame while `scene` is still on stage: for a
  // restart asked from inside a menu's handler, which goes with the table.
  static void nextFrame(UIScene* scene, std::function<void()> restart);
};
