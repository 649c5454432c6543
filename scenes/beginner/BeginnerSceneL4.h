#pragma once

#include "scenes/beginner/PieceLessonScene.h"

// Lesson 4, the advisor: 4 picture pages, then "Practice" (or the last
// page's button) replaces the lesson by its first mission.
class BeginnerSceneL4 : public PieceLessonScene {
 public:
  static constexpr int LESSON = 4;

  static BeginnerSceneL4* create();
  using BeginnerBaseScene::init;
  bool init() override;
};
