#pragma once

// Events of LAN play: the board slots after the opponent left, and the
// peer's answer to a request.
// The texts never change: analytics events and tests name them.
namespace LanEvents {

inline constexpr char BACKUP[] = "EV_BACKUP";
inline constexpr char REQUEST_REPLY[] = "EV_REQUEST_REPLY";

}  // namespace LanEvents
