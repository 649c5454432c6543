#include "app/ModeScenes.h"

#include "game/Board.h"
#include "platform/Scene.h"
#include "scenes/beginner/BeginnerMapScene.h"
#include "scenes/beginner/BeginnerSceneL10.h"
#include "scenes/match/FightScene.h"

ModeScenes::Entry ModeScenes::entryFor(Mode mode) {
  switch (mode) {
    case Mode::Fight:
      return playTheComputer();
    case Mode::Lessons:
      return beginnerCourse();
    case Mode::Profile:
    case Mode::Challenges:
    case Mode::Friends:
    case Mode::Tutorials:
    case Mode::Research:
    case Mode::Settings:
      break;
  }
  return Entry{};
}

ModeScenes::Entry ModeScenes::playTheComputer() {
  Entry entry;
  entry.preload = [](Done done) { FightScene::preload(std::move(done)); };
  // Level -1: the player's own level. The seating comes from the settings
  // or from a game kept on leaving.
  entry.make = [] { return FightScene::create(FightScene::HUMAN, FightScene::COMPUTER, -1, Board::START_FEN); };
  return entry;
}

ModeScenes::Entry ModeScenes::beginnerCourse() {
  Entry entry;
  entry.preload = [](Done done) { BeginnerMapScene::preload(std::move(done)); };
  entry.make = [] { return BeginnerMapScene::create(); };
  return entry;
}

bool ModeScenes::isGameScene(const platform::Scene* scene) {
  // The LAN game joins when its mode is built.
  return dynamic_cast<const FightScene*>(scene) != nullptr || dynamic_cast<const BeginnerSceneL10*>(scene) != nullptr;
}
