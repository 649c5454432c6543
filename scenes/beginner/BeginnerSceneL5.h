#pragma once

#include "scenes/beginner/PieceLessonScene.h"

// Lesson 5, the elephant: 5 picture pages, then "Practice" (or the last
// page's button) replaces the lesson by its first mission.
class BeginnerSceneL5 : public PieceLessonScene {
 public:
  static constexpr int LESSON = 5;

  static BeginnerSceneL5* create();
  using BeginnerBaseScene::init;
  bool init() override;
};
