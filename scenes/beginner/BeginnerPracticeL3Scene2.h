#pragma once

#include "scenes/beginner/BeginnerPracticeBaseScene.h"

// Lesson 3, mission 2: bring the general to e1 within 22 moves of both sides while
// black plays its script; winning records the lesson as done.
class BeginnerPracticeL3Scene2 : public BeginnerPracticeBaseScene {
 public:
  static BeginnerPracticeL3Scene2* create() { return platform::createAndInit<BeginnerPracticeL3Scene2>(); }
  using BeginnerPracticeBaseScene::init;
  bool init() override;
  void onMoveEvent(const std::string& fen, std::vector<Board::Move> moves) override;
  void onLoseEvent() override;
};
