#pragma once

#include "scenes/beginner/PieceLessonScene.h"

// Lesson 9, the soldier: 4 picture pages, then "Practice" (or the last
// page's button) replaces the lesson by its first mission.
class BeginnerSceneL9 : public PieceLessonScene {
 public:
  static constexpr int LESSON = 9;

  static BeginnerSceneL9* create() { return createWithComputer<BeginnerSceneL9>(ComputerMaker()); }
  using BeginnerBaseScene::init;
  bool init() override;
};
