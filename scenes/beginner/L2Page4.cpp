/*
 * Runs two overlays over the base picture, first black and then red, each followed by a wait of
 * one TICK.
 */
#include "scenes/beginner/L2Page4.h"

#include "platform/Delay.h"

void L2Page4::start() {
  stop();
  runImageView(BASE_PICTURE, {addToImageView("E3.4chess-black@3x.png", false), platform::Delay::create(TICK),
                              addToImageView("E3.4chess-red@3x.png", false), platform::Delay::create(TICK)});
}

void L2Page4::stop() { clearImageView(); }
