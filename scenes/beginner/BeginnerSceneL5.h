#pragma once

#include "scenes/beginner/BeginnerBaseScene.h"

// Lesson 5, the elephant: 5 picture pages, then "Practice" (or the last
// page's button) replaces the lesson by its first mission.
class BeginnerSceneL5 : public BeginnerBaseScene {
 public:
  static constexpr int LESSON = 5;

  static BeginnerSceneL5* create();
  using BeginnerBaseScene::init;
  bool init() override;
  void onPageViewChange(platform::PageView* view, int index) override;
  void onNextPage() override;
  void onPrevPage() override;
};
