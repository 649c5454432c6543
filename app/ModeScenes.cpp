#include "app/ModeScenes.h"

#include <utility>

#include "game/Board.h"
#include "platform/Scene.h"
#include "scenes/match/FightScene.h"
#include "scenes/research/ResearchMenuScene.h"
#include "scenes/tutorial/TutorialMenuScene.h"

ModeScenes::Entry ModeScenes::entryFor(Mode mode) {
  switch (mode) {
    case Mode::Fight:
      return playTheComputer();
    case Mode::Tutorials:
      return pushedAtOnce([] { return TutorialMenuScene::create(TutorialMenuScene::TOP_CATEGORY); });
    case Mode::Research:
      return pushedAtOnce([] { return ResearchMenuScene::create(); });
    case Mode::Profile:
    case Mode::Lessons:
    case Mode::Challenges:
    case Mode::Friends:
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

ModeScenes::Entry ModeScenes::pushedAtOnce(std::function<platform::Scene*()> make) {
  Entry entry;
  entry.make = std::move(make);
  return entry;
}

bool ModeScenes::isGameScene(const platform::Scene* scene) {
  // The LAN game and the handicap lesson join when their modes are built.
  return dynamic_cast<const FightScene*>(scene) != nullptr;
}
