#pragma once

#include "scenes/beginner/PieceLessonScene.h"

// Lesson 6, the horse: 4 picture pages, then "Practice" (or the last
// page's button) replaces the lesson by its first mission.
class BeginnerSceneL6 : public PieceLessonScene {
 public:
  static constexpr int LESSON = 6;

  static BeginnerSceneL6* create() { return createWithComputer<BeginnerSceneL6>(ComputerMaker()); }
  using BeginnerBaseScene::init;
  bool init() override;
};
