// The fixed positions of "xqengine bench" and the search benchmark: UCCI
// position arguments, so each reads as the opening it comes from.
#pragma once

inline const char *const cszBenchPositions[] = {
    "startpos",
    "startpos moves h2e2 h9g7 h0g2 i9h9 i0h0 b9c7 h0h4 b7a7",
    "startpos moves c3c4 g6g5 b0c2 h9g7 b2a2 h7i7 a0b0 i9h9",
    "startpos moves b2e2 b9c7 b0c2 a9b9 a0b0 h9g7 h0g2 c6c5 b0b6 b7a7",
    "startpos moves h2e2 b7e7 h0g2 b9c7 i0h0 a9b9 h0h6 h9g7 h6g6 i9h9",
    "startpos moves h2e2 h9g7 h0g2 g6g5 i0h0 i9h9 g3g4 h7i7 b0c2 c9e7 b2b6 b9c7",
    "fen 2bak4/4a4/4b4/9/2p1c4/6R2/9/4B4/4A4/4KAB2 w",
    "fen 3k5/4a4/4ba3/p8/9/2N6/P3p4/4B4/4A4/3AK4 w",
    "fen 3ak1b2/4a4/4b4/5r3/9/9/9/4B4/2R1A4/3K1A3 w",
    "fen r1bakab1r/9/1cn3nc1/p1p1p1p1p/9/9/P1P1P1P1P/1CN3NC1/9/R1BAKAB1R w",
};
constexpr int BENCH_POSITION_COUNT = sizeof(cszBenchPositions) / sizeof(cszBenchPositions[0]);
