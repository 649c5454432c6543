/*
 * Schedules the whole page at once: start gives every picture its own action, which begins with a
 * delay counted from the page's start. No picture waits for another, so they keep step only
 * through the frame tables in the header. stop hides the legend and clears the image box, and
 * start calls it first.
 */
#include "scenes/beginner/L6Page3.h"

#include <cstdio>

#include "platform/Delay.h"
#include "platform/FadeOut.h"
#include "platform/Sequence.h"

using platform::Action;
using platform::Delay;

namespace {

std::string numbered(const char* stem, int n) {
  char name[64];
  std::snprintf(name, sizeof name, "E10.3%s%04d@3x.png", stem, n);
  return name;
}

float frames(int count) { return static_cast<float>(count) * L6Page3::FRAME; }

}  // namespace

bool L6Page3::init() {
  if (!Page::init()) return false;
  _legend = buildLegendRow();
  return !_legend.empty();
}

Action* L6Page3::createActionForRI(const std::string& path, float delay) {
  return platform::Sequence::create({Delay::create(delay), ActionLoadImage(path), fadeIn(), Delay::create(5 * TICK),
                                     platform::FadeOut::create(TICK)});
}

// The second delay makes up for the start, so the second blinks of all markers fall together.
// Marker 3 waits 210 frames, then 450 - 210 = 240 after its first blink; marker 7 starts at 450
// and waits 0. No start may exceed LEGAL_ALIGN, or the delay turns negative.
Action* L6Page3::createActionForGO(const std::string& path, int index) {
  const int start = LEGAL_START[index];
  return platform::Sequence::create({Delay::create(frames(start)), ActionLoadImage(path), blink(),
                                     Delay::create(frames(LEGAL_ALIGN - start)), blink(),
                                     Delay::create(frames(LAST_HOLD[index])), platform::FadeOut::create(TICK)});
}

// Aligned in the same way: marker 1 waits 620 frames, then 120, while markers 5 and 6 start at 740
// and wait 0.
Action* L6Page3::createActionForNOWAY(const std::string& path, int index) {
  const int start = ILLEGAL_START[index];
  return platform::Sequence::create({Delay::create(frames(start)), ActionLoadImage(path), blink(),
                                     Delay::create(frames(ILLEGAL_ALIGN - start)), blink()});
}

void L6Page3::start() {
  stop();
  fadeInLegend(_legend);
  addBasePicture();
  showInBox("E10.3ma@3x.png", TICK);
  // Path 1 comes at two ticks and path 8 seven seconds later, the same one-second step as the 60
  // frames between LEGAL_START entries.
  for (int n = 1; n <= MOVES; ++n)
    addNullImageWithAction(createActionForRI(picture(numbered("ri", n)), 2 * TICK + static_cast<float>(n - 1)));
  for (int i = 0; i < MOVES; ++i) addNullImageWithAction(createActionForGO(picture(numbered("go", i + 1)), i));
  for (int k = 0; k < BLOCKERS; ++k) showInBox(numbered("obstacle", k + 1), frames(BLOCKER_FRAME[k]));
  for (int i = 0; i < MOVES; ++i) addNullImageWithAction(createActionForNOWAY(picture(numbered("noway", i + 1)), i));
}

void L6Page3::stop() {
  hideLegend(_legend);
  clearImageBox();
}
