/*
 * Lists a SHOW picture at one tick and a BLINK at two.
 */
#include "scenes/beginner/L8Page2.h"

L8Page2::L8Page2()
    : TimelinePage({{"E12.2gif0001@3x.png", TICK, Kind::SHOW}, {"E12.2gif0002@3x.png", 2 * TICK, Kind::BLINK}}, false) {
}
