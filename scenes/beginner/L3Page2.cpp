/*
 * Runs a single overlay over the base picture, followed by one TICK.
 */
#include "scenes/beginner/L3Page2.h"

#include "platform/Delay.h"

void L3Page2::start() {
  stop();
  runImageView(BASE_PICTURE, {addToImageView("E4.2pic@3x.png", false), platform::Delay::create(TICK)});
}

void L3Page2::stop() { clearImageView(); }
