#include "app/ModeScenes.h"

#include "game/Board.h"
#include "lan/FriendFightScene.h"
#include "lan/LANFightScene.h"
#include "platform/Scene.h"
#include "scenes/challenge/ChallengeMapScene.h"
#include "scenes/match/FightScene.h"

ModeScenes::Entry ModeScenes::entryFor(Mode mode) {
  switch (mode) {
    case Mode::Fight:
      return playTheComputer();
    case Mode::Challenges:
      return endgameChallenges();
    case Mode::Friends:
      return Entry{[](Done done) { FriendFightScene::preload(std::move(done)); },
                   [] { return static_cast<platform::Scene*>(FriendFightScene::create()); }};
    case Mode::Profile:
    case Mode::Lessons:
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

ModeScenes::Entry ModeScenes::endgameChallenges() {
  Entry entry;
  entry.preload = [](Done done) { ChallengeMapScene::preload(std::move(done)); };
  entry.make = [] { return ChallengeMapScene::create(); };
  return entry;
}

bool ModeScenes::isGameScene(const platform::Scene* scene) {
  // The LAN game and the handicap lesson join when their modes are built.
  return dynamic_cast<const FightScene*>(scene) != nullptr || dynamic_cast<const LANFightScene*>(scene) != nullptr;
}
