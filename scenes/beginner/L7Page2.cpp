/*
 * Lists a SHOW picture at one tick and a BLINK at two.
 */
#include "scenes/beginner/L7Page2.h"

L7Page2::L7Page2()
    : TimelinePage({{"E11.2gif0001@3x.png", TICK, Kind::SHOW}, {"E11.2gif0002@3x.png", 2 * TICK, Kind::BLINK}}, false) {
}
