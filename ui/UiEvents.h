#pragma once

// Events of the interface kit: a deferred restart, and the way home that
// menus and the back key take.
// The texts never change: analytics events and tests name them.
namespace UiEvents {

inline constexpr char RESET[] = "EV_RESET";
inline constexpr char HOMEPAGE[] = "EV_HOMEPAGE";

}  // namespace UiEvents
