#pragma once

#include <string>

#include "platform/Text.h"

// A header's move countdown: seconds left for the current move, 60 to 0,
// shown as "%02d''". A run is sixty steps of one second each; at 0 the text
// stays at 00 and nothing else happens (the side keeps the move).
class CountdownText : public platform::Text {
 public:
  static constexpr int FULL = 60;

  // "60''" in the header's look, not running.
  static CountdownText* create();
  using Text::init;

  // Starts one run from the counter's current value. It counts once the text
  // is on stage.
  void startRun();
  // Stops the run, sets the counter back to 60 and shows "60''".
  void reset();
  void stop();
  bool isRunning() const;
  // One step: nothing at 0, else the counter goes down by one and shows.
  void tick();

  int getCount() const { return _count; }

  static std::string textFor(int count);

 private:
  int _count = FULL;
};
