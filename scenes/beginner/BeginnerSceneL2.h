#pragma once

#include "scenes/beginner/BeginnerBaseScene.h"

// Lesson 2, the pieces: the two armies, the seven arms, each piece's name spoken,
// and which half of the board belongs to whom. A picture book without practice: Next on the last
// page opens the chapter-complete popup and records the lesson as done.
class BeginnerSceneL2 : public BeginnerBaseScene {
 public:
  static constexpr int LESSON = 2;

  static BeginnerSceneL2* create();
  using BeginnerBaseScene::init;
  bool init() override;
  void onNextPage() override;
};
