#pragma once

#include <string>

#include "platform/Text.h"

// A header's clock: the localized "time:" followed by minutes and seconds of
// its seconds counter. While it runs, each second adds one to the counter
// and shows it; minutes are not bounded (100 minutes read "100:00").
class ClockText : public platform::Text {
 public:
  // "time:" and "00:00" in the header's look, the counter at 0, not running.
  static ClockText* create();
  using Text::init;

  // Starts ticking from the counter's current value, replacing a clock that
  // is already running. It ticks once the text is on stage.
  void start();
  void stop();
  bool isTicking() const;
  // One tick: the counter goes up by one and the text shows it.
  void tick();

  // Sets the counter; the text follows at the next tick.
  void setSeconds(int seconds) { _seconds = seconds; }
  int getSeconds() const { return _seconds; }

  // The localized "time:" and "%02d:%02d" of the minutes and seconds.
  static std::string textFor(int seconds);

 private:
  int _seconds = 0;
};
