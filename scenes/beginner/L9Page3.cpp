/*
 * Lists a SHOW picture at one tick, then BLINK pictures at two and seven.
 */
#include "scenes/beginner/L9Page3.h"

L9Page3::L9Page3()
    : TimelinePage({{"E13.2gif0001@3x.png", TICK, Kind::SHOW},
                    {"E13.3gif0001@3x.png", 2 * TICK, Kind::BLINK},
                    {"E13.3gif0002@3x.png", 7 * TICK, Kind::BLINK}},
                   true) {}
