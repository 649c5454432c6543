#pragma once

#include "scenes/beginner/BeginnerPracticeBaseScene.h"

// Lesson 7, mission 1: the player is guided through three chariot moves
// while black answers from its own script.
class BeginnerPracticeL7Scene : public BeginnerPracticeBaseScene {
 public:
  static BeginnerPracticeL7Scene* create() { return createWithComputer<BeginnerPracticeL7Scene>(ComputerMaker()); }
  using BeginnerPracticeBaseScene::init;
  bool init() override;
  void onMoveEvent(const std::string& fen, std::vector<Board::Move> moves) override;
};
