#pragma once

#include <functional>
#include <string>

namespace platform {
class Scene;
}

// What the main menu opens: for each mode the preload of its pictures and
// the factory of its scene, and which running scenes are games that the
// back key sends home. A mode whose scenes are not built yet has neither:
// the menu then takes it for a scene that cannot be made (nothing is
// pushed, the buttons stay usable) and says the mode is coming.
class ModeScenes {
 public:
  enum class Mode { Profile, Lessons, Fight, Challenges, Friends, Tutorials, Research, Settings };
  using Done = std::function<void()>;
  struct Entry {
    std::function<void(Done)> preload;       // empty: nothing to load first
    std::function<platform::Scene*()> make;  // empty, or null made: not pushed
    // The notice's key when `make` gives null; empty: the mode is coming.
    std::string cannotOpen = {};
  };

  ModeScenes() = delete;

  static Entry entryFor(Mode mode);
  // The games that keep themselves when sent home ("EV_HOMEPAGE"): the
  // game against the computer, the LAN game and the handicap lesson.
  static bool isGameScene(const platform::Scene* scene);

 private:
  // The game against the computer: red human, black computer, the player's
  // own level, the opening position.
  static Entry playTheComputer();
  static Entry endgameChallenges();
  static Entry settings();
  static Entry profile();
  // The lesson map, once its pictures are in.
  static Entry beginnerCourse();
  // A mode menu without pictures of its own to load first: the tutorial
  // menu (the top category) and the chessbook list.
  static Entry pushedAtOnce(std::function<platform::Scene*()> make);
};
