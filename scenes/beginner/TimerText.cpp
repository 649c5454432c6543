/*
 * Counts down by running a one-second delay and a tick as many times as there are seconds, with
 * _remaining as the value shown.
 */
#include "scenes/beginner/TimerText.h"

#include <cstdio>

#include "platform/CallFunction.h"
#include "platform/Delay.h"
#include "platform/Log.h"
#include "platform/Repeat.h"
#include "platform/Sequence.h"

TimerText* TimerText::create(const std::string& text, const std::string& fontName, float fontSize) {
  return platform::createAndInit<TimerText>(text, fontName, fontSize);
}

// 905 seconds gives "15:05"; minutes are not wrapped into hours, so 3600 gives "60:00".
std::string TimerText::format(unsigned seconds) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%02u:%02u", seconds / 60, seconds % 60);
  return buffer;
}

void TimerText::startTimer(unsigned seconds) {
  // Ends an earlier countdown, whose ticks would otherwise be added to the new ones.
  stopAllActions();
  platform::Log::write("startTimer %d", static_cast<int>(seconds));
  _remaining = seconds;
  setString(format(_remaining));
  // A zero start shows 00:00 without calling the completion.
  if (seconds == 0) return;
  runAction(platform::Repeat::create(
      platform::Sequence::create({platform::Delay::create(1), platform::CallFunction::create([this]() { tick(); })}),
      seconds));
}

void TimerText::tick() {
  if (_remaining == 0) return;
  --_remaining;
  setString(format(_remaining));
  if (_remaining == 0 && _completion) _completion();
}
