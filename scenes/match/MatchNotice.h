#pragma once

#include <string>

#include "platform/Point.h"

namespace platform {
class Button;
class Scene;
}  // namespace platform
class UIScene;

// The short notices of the game tables ("Illegal move", "checked", ...): a
// button picture titled with the localized key, in the interface layer, that
// waits, fades out in 0.5 s and removes itself. It takes no touch.
class MatchNotice {
 public:
  static constexpr float FADE_SECONDS = 0.5f;

  static platform::Button* show(UIScene* scene, const std::string& key, float wait, const platform::Point& position,
                                float rotation = 0);
  // The same notice in the middle of the screen, above all of the scene.
  static platform::Button* showOnTop(platform::Scene* scene, const std::string& key, float wait);
  // The same notice, in the middle of the scene that runs once the scene
  // change under way is done: what a table that is leaving has to say
  // (a game that could not be kept) shows where the player goes.
  static void showOnNextScene(const std::string& key, float wait = 3);

 private:
  static constexpr int ON_TOP = 1000;
  static platform::Button* make(const std::string& key, float wait, const platform::Point& position,
                                float rotation = 0);
};
