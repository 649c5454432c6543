#pragma once

#include "scenes/beginner/MateMissionScene.h"

// Lesson 6, mission 2: against the computer, mate the black general, or capture any piece (either side's capture
// counts) within 62 moves of both sides; winning records lesson 6 as done.
class BeginnerPracticeL6Scene2 : public MateMissionScene {
 public:
  static BeginnerPracticeL6Scene2* create() { return createWithComputer<BeginnerPracticeL6Scene2>(ComputerMaker()); }
  using BeginnerPracticeBaseScene::init;
  bool init() override;
};
