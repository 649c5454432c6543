#include "app/ModeScenes.h"

#include "platform/Scene.h"

ModeScenes::Entry ModeScenes::entryFor(Mode mode) {
  switch (mode) {
    case Mode::Fight:
      return playTheComputer();
    case Mode::Profile:
    case Mode::Lessons:
    case Mode::Challenges:
    case Mode::Friends:
    case Mode::Tutorials:
    case Mode::Research:
    case Mode::Settings:
      break;
  }
  return Entry{};
}

// SEAM (FightScene): the match scenes are not merged yet. When they are,
// this becomes FightScene::preload and FightScene::create(HUMAN, COMPUTER,
// -1, Board::START_FEN), and isGameScene recognizes FightScene.
ModeScenes::Entry ModeScenes::playTheComputer() { return Entry{}; }

bool ModeScenes::isGameScene(const platform::Scene* scene) {
  (void)scene;
  return false;
}
