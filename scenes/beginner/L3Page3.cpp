/*
 * Runs one overlay for a TICK, then a second, added with the flag true, for BLINK_SECONDS.
 */
#include "scenes/beginner/L3Page3.h"

#include "platform/Delay.h"

void L3Page3::start() {
  stop();
  runImageView(BASE_PICTURE, {addToImageView("E4.3pic@3x.png", false), platform::Delay::create(TICK),
                              addToImageView("E4.3pic2@3x.png", true), platform::Delay::create(BLINK_SECONDS)});
}

void L3Page3::stop() { clearImageView(); }
