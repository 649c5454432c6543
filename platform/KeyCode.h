#pragma once

namespace platform {

// The keys the game reacts to. The phone's back key is the one that matters;
// the desktop host maps Escape to it.
enum class KeyCode { Back, Menu, Enter, Other };

}  // namespace platform
