#pragma once

#include "scenes/beginner/BeginnerPracticeBaseScene.h"

// Lesson 5, mission 1: the player is guided through red's three elephant moves
// while black answers from its own script.
class BeginnerPracticeL5Scene : public BeginnerPracticeBaseScene {
 public:
  static BeginnerPracticeL5Scene* create() { return platform::createAndInit<BeginnerPracticeL5Scene>(); }
  using BeginnerPracticeBaseScene::init;
  bool init() override;
  void onMoveEvent(const std::string& fen, std::vector<Board::Move> moves) override;
};
