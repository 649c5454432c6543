/*
 * Counts a move's seconds down from FULL to zero by running tick once a second in a finite, tagged
 * action. The tag tells whether a run is active, and stop removes the run by it. Starting a run
 * keeps the present count; only reset brings it back to FULL.
 */
#include "scenes/match/CountdownText.h"

#include <cstdio>

#include "platform/CallFunction.h"
#include "platform/Delay.h"
#include "platform/Repeat.h"
#include "platform/Sequence.h"
#include "scenes/match/HeaderViewKit.h"

namespace {

constexpr int COUNTDOWN_ACTION_TAG = 20102;

}  // namespace

CountdownText* CountdownText::create() {
  auto* countdown = platform::createAndInit<CountdownText>(textFor(FULL), "", HeaderViewKit::SMALL_FONT_SIZE);
  if (countdown != nullptr) countdown->setTextColor(HeaderViewKit::TEXT_COLOR);
  return countdown;
}

void CountdownText::startRun() {
  // A run still going would count along with the new one and take off two each second.
  stop();
  auto* run = platform::Repeat::create(
      platform::Sequence::create({platform::Delay::create(1.0f), platform::CallFunction::create([this] { tick(); })}),
      FULL);
  run->setTag(COUNTDOWN_ACTION_TAG);
  runAction(run);
}

void CountdownText::reset() {
  stop();
  _count = FULL;
  setString(textFor(_count));
}

void CountdownText::stop() { stopAllActionsByTag(COUNTDOWN_ACTION_TAG); }

bool CountdownText::isRunning() const { return getActionByTag(COUNTDOWN_ACTION_TAG) != nullptr; }

void CountdownText::tick() {
  // A run has FULL steps wherever it starts: begun at 45, it reaches 0 after 45 steps, and the
  // other 15 end here.
  if (_count <= 0) return;
  --_count;
  setString(textFor(_count));
}

std::string CountdownText::textFor(int count) {
  char digits[16];
  std::snprintf(digits, sizeof digits, "%02d''", count);
  return digits;
}
