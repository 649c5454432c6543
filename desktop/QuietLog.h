#pragma once

#include "platform/Log.h"

// What a player sees of the log while it lives: the host's own lines for
// them ("Desktop: ...": the window, the language and data directory, where
// screenshots go, and whatever went wrong); every other line of the game
// and the host is dropped (the host's --verbose keeps them all).
class QuietLog {
 public:
  static constexpr const char* PLAYER_PREFIX = "Desktop: ";

  QuietLog();
  ~QuietLog();
  QuietLog(const QuietLog&) = delete;
  QuietLog& operator=(const QuietLog&) = delete;

 private:
  platform::Log::Sink _previous;
};
