/*
 * Shows a running clock by repeating an action made of a one-second delay and a call to tick. The
 * action's tag is the only record of whether the clock runs: start, stop and isTicking all go
 * through it.
 */
#include "scenes/match/ClockText.h"

#include <climits>
#include <cstdio>

#include "platform/CallFunction.h"
#include "platform/Delay.h"
#include "platform/RepeatForever.h"
#include "platform/Sequence.h"
#include "scenes/match/HeaderViewKit.h"

namespace {

constexpr int CLOCK_ACTION_TAG = 20101;

}  // namespace

ClockText* ClockText::create() {
  auto* clock = platform::createAndInit<ClockText>(textFor(0), "", HeaderViewKit::SMALL_FONT_SIZE);
  if (clock != nullptr) clock->setTextColor(HeaderViewKit::TEXT_COLOR);
  return clock;
}

void ClockText::start() {
  // Without this a second start would leave two actions running and the clock would gain two
  // seconds each second.
  stop();
  auto* ticking = platform::RepeatForever::create(
      platform::Sequence::create({platform::Delay::create(1.0f), platform::CallFunction::create([this] { tick(); })}));
  ticking->setTag(CLOCK_ACTION_TAG);
  runAction(ticking);
}

void ClockText::stop() { stopAllActionsByTag(CLOCK_ACTION_TAG); }

bool ClockText::isTicking() const { return getActionByTag(CLOCK_ACTION_TAG) != nullptr; }

void ClockText::tick() {
  if (_seconds < INT_MAX) ++_seconds;
  setString(textFor(_seconds));
}

std::string ClockText::textFor(int seconds) {
  char digits[32];
  // For example, 125 seconds give 125 / 60 = 2 and 125 % 60 = 5, shown as "02:05".
  std::snprintf(digits, sizeof digits, "%02d:%02d", seconds / 60, seconds % 60);
  return HeaderViewKit::localized("time:") + digits;
}
