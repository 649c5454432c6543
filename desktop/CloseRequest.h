#pragma once

// How the host leaves when the window is closed: as a player would, with
// the back key pressed until the main menu shows, so each scene keeps its
// game by its own way out (a phone keeps nothing when an app in the
// background ends); only then does the application go to the background and
// the host end. One press is a key-down frame and a key-up frame; the next
// press waits for the scene change the last one asked for. A scene that
// never gives way cannot hold the host: after MAX_FRAMES it ends anyway.
class CloseRequest {
 public:
  static constexpr int MAX_FRAMES = 240;
  enum class Step { Nothing, BackDown, BackUp, End };

  void request() { _requested = true; }
  bool isRequested() const { return _requested; }

  // What the host does this frame, before its input: `atMainMenu` when the
  // root scene is the one showing, `sceneChanging` while a scene change is
  // still to be applied.
  Step next(bool atMainMenu, bool sceneChanging);

 private:
  bool _requested = false;
  bool _ended = false;
  bool _backHeld = false;
  int _frames = 0;
};
