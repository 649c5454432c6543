/*
 * Lists two SHOW pictures, at one and two ticks.
 */
#include "scenes/beginner/L6Page2.h"

L6Page2::L6Page2()
    : TimelinePage({{"E10.2gif0001@3x.png", TICK, Kind::SHOW}, {"E10.2gif0002@3x.png", 2 * TICK, Kind::SHOW}}, false) {}
