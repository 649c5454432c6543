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
  // "Saved data cannot be read or written.", once a run: whoever finds out
  // first (the main menu at start, a table whose resumed game cannot be
  // deleted) tells the player. On `scene`, or on the next scene when null.
  static void tellStoreCannotBeWritten(platform::Scene* scene);
  static constexpr const char* STORE_CANNOT_BE_WRITTEN = "Saved data cannot be read or written.";
  // Shrinks the title of a notice bar until it fits between the ornaments
  // at the bar's two ends (a long text in one language or another).
  static void fitTitle(platform::Button* notice);

 private:
  static constexpr int ON_TOP = 1000;
  // What each end of the bar takes for its ornament, in picture points.
  static constexpr float BAR_END = 80;
  static constexpr float SMALLEST_TITLE = 24;
  static platform::Button* make(const std::string& key, float wait, const platform::Point& position,
                                float rotation = 0);
};
