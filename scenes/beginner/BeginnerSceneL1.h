#pragma once

#include "scenes/beginner/BeginnerBaseScene.h"

// Lesson 1, the board: what it is, its 90 points, the river, the palaces and the
// names of the files. A picture book without practice: Next on the last
// page opens the chapter-complete popup and records the lesson as done.
class BeginnerSceneL1 : public BeginnerBaseScene {
 public:
  static constexpr int LESSON = 1;

  static BeginnerSceneL1* create();
  using BeginnerBaseScene::init;
  bool init() override;
  void onNextPage() override;
};
