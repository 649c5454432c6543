#pragma once

#include "scenes/beginner/MateMissionScene.h"

// Lesson 9, mission 2: against the computer, mate the black general
// within 62 moves of both sides; winning records lesson 9 as done.
class BeginnerPracticeL9Scene2 : public MateMissionScene {
 public:
  static BeginnerPracticeL9Scene2* create() { return createWithComputer<BeginnerPracticeL9Scene2>(ComputerMaker()); }
  using BeginnerPracticeBaseScene::init;
  bool init() override;
};
