/*
 * Plays a flip-book by giving each frame its own delayed action, all started together; a frame is
 * hidden when its time is up, as the next one appears.
 */
#include "scenes/beginner/L8Page3.h"

#include <cstdio>
#include <vector>

#include "platform/Delay.h"
#include "platform/Hide.h"
#include "platform/Sequence.h"

using platform::Action;
using platform::Delay;

void L8Page3::start() {
  stop();
  addBasePicture();
  // The cannon alone first, gone at once when the flip-book begins.
  const float flipStart = 5 * TICK;
  addNullImageWithAction(
      platform::Sequence::create({Delay::create(TICK), ActionLoadImage(picture("E12.3gif0002@3x.png")), fadeIn(),
                                  Delay::create(3 * TICK), platform::Hide::create()}));
  showInBox("E12.3gif0001@3x.png", 2 * TICK);
  for (int k = FIRST_FRAME; k <= LAST_FRAME; ++k) {
    char name[32];
    std::snprintf(name, sizeof name, "E12.3gif%04d@3x.png", k);
    // Frame 3 comes at flipStart, frame 5 2/3 s later and frame 9 after 2 s. The zero fade shows a
    // frame without a transition.
    std::vector<Action*> steps = {Delay::create(flipStart + static_cast<float>(k - FIRST_FRAME) * FRAME_SECONDS),
                                  ActionLoadImage(picture(name)), fadeIn(0)};
    // The last frame gets no Hide, so the end position stays up.
    if (k < LAST_FRAME) {
      steps.push_back(Delay::create(FRAME_SECONDS));
      steps.push_back(platform::Hide::create());
    }
    addNullImageWithAction(platform::Sequence::create(steps));
  }
}

void L8Page3::stop() { clearImageBox(); }
