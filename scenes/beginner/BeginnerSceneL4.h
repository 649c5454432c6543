#pragma once

#include "scenes/beginner/BeginnerBaseScene.h"

// Lesson 4, the advisor: 4 picture pages, then "Practice" (or the last
// page's button) replaces the lesson by its first mission.
class BeginnerSceneL4 : public BeginnerBaseScene {
 public:
  static constexpr int LESSON = 4;

  static BeginnerSceneL4* create();
  using BeginnerBaseScene::init;
  bool init() override;
  void onPageViewChange(platform::PageView* view, int index) override;
  void onNextPage() override;
  void onPrevPage() override;
};
