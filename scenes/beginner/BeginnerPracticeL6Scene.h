#pragma once

#include "scenes/beginner/BeginnerPracticeBaseScene.h"

// Lesson 6, mission 1: the player is guided through the horse's three moves
// while black answers from its own script.
class BeginnerPracticeL6Scene : public BeginnerPracticeBaseScene {
 public:
  static BeginnerPracticeL6Scene* create() { return createWithComputer<BeginnerPracticeL6Scene>(ComputerMaker()); }
  using BeginnerPracticeBaseScene::init;
  bool init() override;
  void onMoveEvent(const std::string& fen, std::vector<Board::Move> moves) override;
};
