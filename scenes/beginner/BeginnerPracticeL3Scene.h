#pragma once

#include "scenes/beginner/BeginnerPracticeBaseScene.h"

// Lesson 3, mission 1: the player is guided through red's three general moves
// while black answers from its own script.
class BeginnerPracticeL3Scene : public BeginnerPracticeBaseScene {
 public:
  static BeginnerPracticeL3Scene* create() { return platform::createAndInit<BeginnerPracticeL3Scene>(); }
  using BeginnerPracticeBaseScene::init;
  bool init() override;
  void onMoveEvent(const std::string& fen, std::vector<Board::Move> moves) override;
};
