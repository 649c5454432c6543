#pragma once

#include "scenes/beginner/BeginnerPracticeBaseScene.h"

// Two practice missions for the gallery in the shape of lesson 3's: a
// guided general against a scripted one, then the general to e1.
class DemoMission1 : public BeginnerPracticeBaseScene {
 public:
  static DemoMission1* create() { return platform::createAndInit<DemoMission1>(); }
  using BeginnerPracticeBaseScene::init;
  bool init() override;
  void onMoveEvent(const std::string& fen, std::vector<Board::Move> moves) override;
};

class DemoMission2 : public BeginnerPracticeBaseScene {
 public:
  static DemoMission2* create() { return platform::createAndInit<DemoMission2>(); }
  using BeginnerPracticeBaseScene::init;
  bool init() override;
  void onMoveEvent(const std::string& fen, std::vector<Board::Move> moves) override;
  void onLoseEvent() override;
};
