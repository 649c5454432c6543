/*
 * Runs three overlays over the base picture: two for a TICK each, then one added with the flag
 * true for BLINK_SECONDS.
 */
#include "scenes/beginner/L5Page2.h"

#include "platform/Delay.h"

void L5Page2::start() {
  stop();
  runImageView(BASE_PICTURE, {addToImageView("E8.2gif0001@3x.png", false), platform::Delay::create(TICK),
                              addToImageView("E8.2gif0002@3x.png", false), platform::Delay::create(TICK),
                              addToImageView("E8.2gif0003@3x.png", true), platform::Delay::create(BLINK_SECONDS)});
}

void L5Page2::stop() { clearImageView(); }
