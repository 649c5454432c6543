#pragma once

// Events of the application's life cycle.
// The texts never change: analytics events and tests name them.
namespace AppEvents {

inline constexpr char SUSPEND[] = "EV_SUSPEND";
inline constexpr char RESUME[] = "EV_RESUME";

}  // namespace AppEvents
