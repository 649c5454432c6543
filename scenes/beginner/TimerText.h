#pragma once

#include <functional>
#include <string>

#include "platform/Text.h"

// A minutes-and-seconds countdown ("15:00") that ticks once a second on the
// frame clock and calls its completion when it reaches 00:00. It counts only
// while on stage; stopping its actions freezes it where it is.
class TimerText : public platform::Text {
 public:
  static TimerText* create(const std::string& text, const std::string& fontName, float fontSize);

  // Starts counting down from `seconds`, replacing a countdown under way.
  void startTimer(unsigned seconds);
  unsigned getRemaining() const { return _remaining; }
  void setCompletion(std::function<void()> completion) { _completion = std::move(completion); }

  static std::string format(unsigned seconds);

 private:
  void tick();

  unsigned _remaining = 0;
  std::function<void()> _completion;
};
