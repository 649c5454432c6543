#pragma once

#include <string>

#include "platform/Point.h"

namespace platform {
class Button;
}
class UIScene;

// The short notices of the game tables ("Illegal move", "checked", ...): a
// button picture titled with the localized key, in the interface layer, that
// waits, fades out in 0.5 s and removes itself. It takes no touch.
class MatchNotice {
 public:
  static constexpr float FADE_SECONDS = 0.5f;

  static platform::Button* show(UIScene* scene, const std::string& key, float wait, const platform::Point& position,
                                float rotation = 0);
};
