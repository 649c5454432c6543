#pragma once

#include <string>

// A restart asked for from a popup button ("continue game", "Challenge
// again", the OK of "Are you sure to reset?"). The scene's restart tears the
// popup down, so it never runs inside the button's handler: "EV_RESET" is
// posted to the main thread and dispatched on the next frame, after the
// handler and the popup's removal are done.
class DeferredReset {
 public:
  // "EV_RESET" without payload.
  static void post();
  // "EV_RESET" with a text ("WHITE" or "BLACK" from the two-player menus).
  static void post(const std::string& payload);
};
