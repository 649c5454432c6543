// Counts the legal move sequences of a given length: the move generator's
// and MakeMove's check against known totals.
#pragma once

#include <cstdint>

#include "engine/PositionStruct.h"

int64_t Perft(PositionStruct &pos, int nDepth);
