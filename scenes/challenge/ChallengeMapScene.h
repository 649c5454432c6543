#pragma once

#include <functional>
#include <vector>

#include "platform/Scene.h"
#include "scenes/challenge/ChallengeScene.h"
#include "services/EndGameData.h"

class ChallengeMap;
namespace platform {
class Button;
}

// The screen of the endgame challenges: the gates of the first group of the
// endgame database on a ChallengeMap, and an Exit button. Touching a flag
// reads the group's sub-gates on the input-output worker and pushes the
// challenge game for the touched gate; coming back, the red flag moves to
// the stored progress.
//
// Of the first Gate row, the second integer column (`level`) names the
// group (the `tid` of its sub-gates) and the fifth (`flags`) the number of
// gates on the map.
//
// A touch opens at most one gate per stay on the map: the next one is taken
// once the map has been entered again.
//
// Main thread only.
class ChallengeMapScene : public platform::Scene {
 public:
  static constexpr int PRELOAD_PICTURES = 15;
  static const char* const PRELOAD[PRELOAD_PICTURES];

  // The Gate rows read by the preload; only the first is used.
  static std::vector<EndGameData::EndGameClass> _endGameClass;
  // Pictures of the running preload that have finished loading.
  static int preload_counter;

  // Loads the map's pictures asynchronously, then reads the Gate rows on the
  // input-output worker; `done` runs on the main thread after both.
  static void preload(std::function<void()> done);
  // Null when no Gate row has been read (or the map cannot be built).
  static ChallengeMapScene* create();

  using Scene::init;
  bool init() override;

  // The maker of the computer player handed to the challenge games pushed
  // from here (tests, tools); empty for the built-in engine.
  void setComputerMaker(ChallengeScene::ComputerMaker maker) { _computerMaker = std::move(maker); }

  // ---- for the tests and tools that drive the scene ----
  ChallengeMap* getMap() const { return _map; }
  platform::Button* getExitButton() const { return _exitButton; }
  bool isClickEnabled() const { return _clickEnabled; }

 private:
  void onGateClick(int gate, int group);
  void onSubGates(int gate, const std::vector<EndGameData::EndGameItem>& items);
  void onEnterScene();

  ChallengeMap* _map = nullptr;
  platform::Button* _exitButton = nullptr;
  bool _clickEnabled = false;
  ChallengeScene::ComputerMaker _computerMaker;
};
