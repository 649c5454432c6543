/*
 * Runs four overlays over the base picture in list order: three added with the flag false and a
 * TICK each, then one with true and BLINK_SECONDS.
 */
#include "scenes/beginner/L4Page1.h"

#include "platform/Delay.h"

void L4Page1::start() {
  stop();
  runImageView(BASE_PICTURE, {addToImageView("E3.4chess-black@3x.png", false), platform::Delay::create(TICK),
                              addToImageView("E3.4chess-red@3x.png", false), platform::Delay::create(TICK),
                              addToImageView("E6.1gif0001@3x.png", false), platform::Delay::create(TICK),
                              addToImageView("E6.1gif0002@3x.png", true), platform::Delay::create(BLINK_SECONDS)});
}

void L4Page1::stop() { clearImageView(); }
