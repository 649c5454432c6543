#pragma once

// Events of the game menus, result popups and level menus that the match
// scenes and the modes built on them share.
// The texts never change: analytics events and tests name them.
namespace MatchEvents {

inline constexpr char TIP[] = "EV_TIP";
inline constexpr char SAVE[] = "EV_SAVE";
inline constexpr char SHARE[] = "EV_SHARE";
inline constexpr char SETTING[] = "EV_SETTING";
inline constexpr char SWITCH[] = "EV_SWITCH";
inline constexpr char LEVEL[] = "EV_LEVEL";
inline constexpr char LEVEL_CHANGE[] = "EV_LEVEL_CHANGE";

}  // namespace MatchEvents
