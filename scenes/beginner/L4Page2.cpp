/*
 * Runs a single overlay over the base picture, followed by one TICK.
 */
#include "scenes/beginner/L4Page2.h"

#include "platform/Delay.h"

void L4Page2::start() {
  stop();
  runImageView(BASE_PICTURE, {addToImageView("E6.2pic@3x.png", false), platform::Delay::create(TICK)});
}

void L4Page2::stop() { clearImageView(); }
