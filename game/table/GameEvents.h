#pragma once

// The game table's events: dispatched by `GameLayer` at each turn and after
// each move, and followed by `UIPlayer` for the game menus' requests.
// The texts never change: analytics events and tests name them.
namespace GameEvents {

inline constexpr char WHITE_START[] = "EV_WHITE_START";
inline constexpr char BLACK_START[] = "EV_BLACK_START";
inline constexpr char CHECKED[] = "EV_CHECKED";
inline constexpr char CAPTURE[] = "EV_CAPTURE";
inline constexpr char MATED[] = "EV_MATED";
inline constexpr char ILLEGAL[] = "EV_ILLEGAL";
inline constexpr char ILLEGAL_CHECKING[] = "EV_ILLEGAL_CHECKING";
inline constexpr char ILLEGAL_REPEAT[] = "EV_ILLEGAL_REPEAT";
inline constexpr char GAMEOVER[] = "EV_GAMEOVER";
inline constexpr char DRAW_EVENT[] = "EV_DRAW_EVENT";
inline constexpr char REGRET[] = "EV_REGRET";
inline constexpr char RESIGN[] = "EV_RESIGN";
inline constexpr char DRAW[] = "EV_DRAW";

}  // namespace GameEvents
