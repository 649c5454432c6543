#pragma once

#include "scenes/beginner/BeginnerBaseScene.h"

// Lesson 3, the general: 5 picture pages, then "Practice" (or the last
// page's button) replaces the lesson by its first mission.
class BeginnerSceneL3 : public BeginnerBaseScene {
 public:
  static constexpr int LESSON = 3;

  static BeginnerSceneL3* create();
  using BeginnerBaseScene::init;
  bool init() override;
  void onPageViewChange(platform::PageView* view, int index) override;
  void onNextPage() override;
  void onPrevPage() override;
};
