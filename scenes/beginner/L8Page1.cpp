/*
 * Lists three SHOW pictures one tick apart, then a BLINK picture at the fourth tick.
 */
#include "scenes/beginner/L8Page1.h"

L8Page1::L8Page1()
    : TimelinePage({{"E3.4chess-black@3x.png", TICK, Kind::SHOW},
                    {"E3.4chess-red@3x.png", 2 * TICK, Kind::SHOW},
                    {"E12.1gif0001@3x.png", 3 * TICK, Kind::SHOW},
                    {"E12.1gif0002@3x.png", 4 * TICK, Kind::BLINK}},
                   false) {}
