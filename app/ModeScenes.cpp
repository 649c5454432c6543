/*
 * Maps each menu mode to an Entry holding an optional preload and a factory, both run later by the
 * caller, so making an entry neither loads pictures nor builds a scene. entryFor chooses by mode
 * and leaves most entries to small builder functions; where there is a preload, it hands the
 * caller's completion callback on to the scene class. isGameScene stands apart from this path and
 * classifies a scene that already exists. No state is kept between calls.
 */
#include "app/ModeScenes.h"

#include <utility>

#include "app/SettingScene.h"
#include "app/UserScene.h"
#include "game/table/Board.h"
#include "lan/FriendFightScene.h"
#include "lan/LANFightScene.h"
#include "platform/Scene.h"
#include "scenes/beginner/BeginnerMapScene.h"
#include "scenes/beginner/BeginnerSceneL10.h"
#include "scenes/challenge/ChallengeMapScene.h"
#include "scenes/match/FightScene.h"
#include "scenes/research/ResearchMenuScene.h"
#include "scenes/tutorial/TutorialMenuScene.h"

// The switch names each enumerator and has no default, so a compiler that warns about unhandled
// enumerators can point out a mode added without a case.
ModeScenes::Entry ModeScenes::entryFor(Mode mode) {
  switch (mode) {
    case Mode::Fight: return playTheComputer();
    case Mode::Tutorials:
      return pushedAtOnce([] { return TutorialMenuScene::create(TutorialMenuScene::TOP_CATEGORY); });
    case Mode::Research: return pushedAtOnce([] { return ResearchMenuScene::create(); });
    case Mode::Lessons: return beginnerCourse();
    case Mode::Challenges: return endgameChallenges();
    case Mode::Friends:
      return Entry{[](Done done) { FriendFightScene::preload(std::move(done)); },
                   [] { return static_cast<platform::Scene*>(FriendFightScene::create()); }};
    case Mode::Settings: return settings();
    case Mode::Profile: return profile();
  }
  // Reached only by a value outside the enumerators; both functions are then empty, so the caller
  // has nothing to push.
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
  // No gate read: the endgame database could not be copied or read.
  entry.cannotOpen = "The endgame challenges cannot be opened.";
  return entry;
}

ModeScenes::Entry ModeScenes::settings() {
  Entry entry;
  entry.make = [] { return static_cast<platform::Scene*>(SettingScene::create()); };
  return entry;
}

ModeScenes::Entry ModeScenes::profile() {
  Entry entry;
  entry.preload = [](Done done) { UserScene::preload(std::move(done)); };
  entry.make = [] { return static_cast<platform::Scene*>(UserScene::create()); };
  return entry;
}

ModeScenes::Entry ModeScenes::beginnerCourse() {
  Entry entry;
  entry.preload = [](Done done) { BeginnerMapScene::preload(std::move(done)); };
  entry.make = [] { return BeginnerMapScene::create(); };
  return entry;
}

// Leaves preload empty, which the caller must test before calling it, since calling an empty
// std::function throws.
ModeScenes::Entry ModeScenes::pushedAtOnce(std::function<platform::Scene*()> make) {
  Entry entry;
  entry.make = std::move(make);
  return entry;
}

// Tests the dynamic type, so a class derived from one of these three counts too, and a null scene
// gives false because dynamic_cast of null is null.
bool ModeScenes::isGameScene(const platform::Scene* scene) {
  return dynamic_cast<const FightScene*>(scene) != nullptr || dynamic_cast<const BeginnerSceneL10*>(scene) != nullptr ||
         dynamic_cast<const LANFightScene*>(scene) != nullptr;
}
