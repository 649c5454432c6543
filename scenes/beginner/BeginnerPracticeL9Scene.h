#pragma once

#include "scenes/beginner/BeginnerPracticeBaseScene.h"

// Lesson 9, mission 1: the player is guided through three soldier moves, the last one sideways over the river
// while black answers from its own script.
class BeginnerPracticeL9Scene : public BeginnerPracticeBaseScene {
 public:
  static BeginnerPracticeL9Scene* create() { return createWithComputer<BeginnerPracticeL9Scene>(ComputerMaker()); }
  using BeginnerPracticeBaseScene::init;
  bool init() override;
  void onMoveEvent(const std::string& fen, std::vector<Board::Move> moves) override;
};
