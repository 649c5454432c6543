/*
 * Runs four overlays over the base picture in list order: black, red and a third for a TICK each,
 * then one added with the flag true for BLINK_SECONDS.
 */
#include "scenes/beginner/L5Page1.h"

#include "platform/Delay.h"

void L5Page1::start() {
  stop();
  runImageView(BASE_PICTURE, {addToImageView("E3.4chess-black@3x.png", false), platform::Delay::create(TICK),
                              addToImageView("E3.4chess-red@3x.png", false), platform::Delay::create(TICK),
                              addToImageView("E8.1gif0001@3x.png", false), platform::Delay::create(TICK),
                              addToImageView("E8.1gif0002@3x.png", true), platform::Delay::create(BLINK_SECONDS)});
}

void L5Page1::stop() { clearImageView(); }
