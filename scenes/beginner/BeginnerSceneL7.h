#pragma once

#include "scenes/beginner/PieceLessonScene.h"

// Lesson 7, the chariot: 4 picture pages, then "Practice" (or the last
// page's button) replaces the lesson by its first mission.
class BeginnerSceneL7 : public PieceLessonScene {
 public:
  static constexpr int LESSON = 7;

  static BeginnerSceneL7* create() { return createWithComputer<BeginnerSceneL7>(ComputerMaker()); }
  using BeginnerBaseScene::init;
  bool init() override;
};
