/*
 * Runs the black and red overlays one TICK apart, then a third one, added with the flag true,
 * which is given BLINK_SECONDS instead of a TICK.
 */
#include "scenes/beginner/L3Page1.h"

#include "platform/Delay.h"

void L3Page1::start() {
  stop();
  runImageView(BASE_PICTURE, {addToImageView("E3.4chess-black@3x.png", false), platform::Delay::create(TICK),
                              addToImageView("E3.4chess-red@3x.png", false), platform::Delay::create(TICK),
                              addToImageView("E4.1pic@3x.png", true), platform::Delay::create(BLINK_SECONDS)});
}

void L3Page1::stop() { clearImageView(); }
