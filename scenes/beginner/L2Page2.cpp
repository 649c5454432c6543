/*
 * Clears the image view, then runs one overlay, added with the flag true, and a wait of
 * BLINK_SECONDS.
 */
#include "scenes/beginner/L2Page2.h"

#include "platform/Delay.h"

void L2Page2::start() {
  stop();
  runImageView("E3.1chess@3x.png",
               {addToImageView("E3.2gif0001@3x.png", true), platform::Delay::create(BLINK_SECONDS)});
}

void L2Page2::stop() { clearImageView(); }
