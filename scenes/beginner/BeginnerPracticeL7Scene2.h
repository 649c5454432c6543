#pragma once

#include "scenes/beginner/MateMissionScene.h"

// Lesson 7, mission 2: against the computer, mate the black general
// within 62 moves of both sides; winning records lesson 7 as done.
class BeginnerPracticeL7Scene2 : public MateMissionScene {
 public:
  static BeginnerPracticeL7Scene2* create() { return createWithComputer<BeginnerPracticeL7Scene2>(ComputerMaker()); }
  using BeginnerPracticeBaseScene::init;
  bool init() override;
};
