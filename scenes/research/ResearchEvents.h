#pragma once

// Events of the analysis controls.
// The texts never change: analytics events and tests name them.
namespace ResearchEvents {

inline constexpr char PREV[] = "EV_PREV";
inline constexpr char NEXT[] = "EV_NEXT";

}  // namespace ResearchEvents
