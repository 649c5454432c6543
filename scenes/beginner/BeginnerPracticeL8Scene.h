#pragma once

#include "scenes/beginner/BeginnerPracticeBaseScene.h"

// Lesson 8, mission 1: the player is guided through three cannon moves
// while black answers from its own script.
class BeginnerPracticeL8Scene : public BeginnerPracticeBaseScene {
 public:
  static BeginnerPracticeL8Scene* create() { return createWithComputer<BeginnerPracticeL8Scene>(ComputerMaker()); }
  using BeginnerPracticeBaseScene::init;
  bool init() override;
  void onMoveEvent(const std::string& fen, std::vector<Board::Move> moves) override;
};
