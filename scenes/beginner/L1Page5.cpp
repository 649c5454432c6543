/*
 * Shows two pictures in turn over the base picture, after clearing what an earlier start left.
 */
#include "scenes/beginner/L1Page5.h"

#include "platform/Delay.h"

void L1Page5::start() {
  stop();
  // The list runs in order, and each delay holds its picture for BLINK_SECONDS before the next
  // step.
  runImageView(
      BASE_PICTURE,
      {addToImageView("E2.6gif0001.png", true, platform::Point(0.5f, 0),
                      [](const platform::Size& view) { return platform::Point(view.width / 2, view.height - 40); }),
       platform::Delay::create(BLINK_SECONDS),
       addToImageView("E2.6gif0002.png", true, platform::Point(0.5f, 1),
                      [](const platform::Size& view) { return platform::Point(view.width / 2, 30); }),
       platform::Delay::create(BLINK_SECONDS)});
}

void L1Page5::stop() { clearImageView(); }
