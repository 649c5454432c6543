/*
 * Lists a SHOW picture at one tick and a BLINK at two.
 */
#include "scenes/beginner/L9Page2.h"

L9Page2::L9Page2()
    : TimelinePage({{"E13.2gif0001@3x.png", TICK, Kind::SHOW}, {"E13.2gif0002@3x.png", 2 * TICK, Kind::BLINK}}, false) {
}
