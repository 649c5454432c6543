#pragma once

// Who plays a side of the analysis board: the person at the device or the
// computer. The numbering is the one the game against the computer uses
// for its roles (0 the person, 1 the computer), so the two can be
// exchanged freely.
struct ResearchRole {
  enum Role { HUMAN = 0, COMPUTER = 1 };
};
