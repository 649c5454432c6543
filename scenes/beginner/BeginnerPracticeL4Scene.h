#pragma once

#include "scenes/beginner/BeginnerPracticeBaseScene.h"

// Lesson 4, mission 1: the player is guided through red's three advisor moves
// while black answers from its own script.
class BeginnerPracticeL4Scene : public BeginnerPracticeBaseScene {
 public:
  static BeginnerPracticeL4Scene* create() { return platform::createAndInit<BeginnerPracticeL4Scene>(); }
  using BeginnerPracticeBaseScene::init;
  bool init() override;
  void onMoveEvent(const std::string& fen, std::vector<Board::Move> moves) override;
};
