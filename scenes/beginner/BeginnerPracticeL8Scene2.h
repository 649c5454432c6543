#pragma once

#include "scenes/beginner/MateMissionScene.h"

// Lesson 8, mission 2: against the computer, mate the black general
// within 62 moves of both sides; winning records lesson 8 as done.
class BeginnerPracticeL8Scene2 : public MateMissionScene {
 public:
  static BeginnerPracticeL8Scene2* create() { return createWithComputer<BeginnerPracticeL8Scene2>(ComputerMaker()); }
  using BeginnerPracticeBaseScene::init;
  bool init() override;
};
