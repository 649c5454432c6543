#pragma once

#include "scenes/beginner/PieceLessonScene.h"

// Lesson 8, the cannon: 4 picture pages, then "Practice" (or the last
// page's button) replaces the lesson by its first mission.
class BeginnerSceneL8 : public PieceLessonScene {
 public:
  static constexpr int LESSON = 8;

  static BeginnerSceneL8* create() { return createWithComputer<BeginnerSceneL8>(ComputerMaker()); }
  using BeginnerBaseScene::init;
  bool init() override;
};
