#pragma once

#include "scenes/beginner/PieceLessonScene.h"

// Lesson 3, the general: 5 picture pages, then "Practice" (or the last
// page's button) replaces the lesson by its first mission.
class BeginnerSceneL3 : public PieceLessonScene {
 public:
  static constexpr int LESSON = 3;

  static BeginnerSceneL3* create();
  using BeginnerBaseScene::init;
  bool init() override;
};
