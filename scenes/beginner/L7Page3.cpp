/*
 * Lists two SHOW pictures at one and two ticks, then two BLINK pictures, at three and eight.
 */
#include "scenes/beginner/L7Page3.h"

L7Page3::L7Page3()
    : TimelinePage({{"E11.2gif0001@3x.png", TICK, Kind::SHOW},
                    {"E11.3gif0001@3x.png", 2 * TICK, Kind::SHOW},
                    {"E11.3gif0002@3x.png", 3 * TICK, Kind::BLINK},
                    {"E11.3gif0003@3x.png", 8 * TICK, Kind::BLINK}},
                   true) {}
