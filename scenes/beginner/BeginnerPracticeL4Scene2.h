#pragma once

#include "scenes/beginner/BeginnerPracticeBaseScene.h"

// Lesson 4, mission 2: exchange the two advisors within 22 moves of both sides while
// black plays random legal moves; winning records the lesson as done.
class BeginnerPracticeL4Scene2 : public BeginnerPracticeBaseScene {
 public:
  static BeginnerPracticeL4Scene2* create() { return platform::createAndInit<BeginnerPracticeL4Scene2>(); }
  using BeginnerPracticeBaseScene::init;
  bool init() override;
  void onMoveEvent(const std::string& fen, std::vector<Board::Move> moves) override;
  void onLoseEvent() override;

  Piece* getFirstPiece() const { return _first; }
  Piece* getSecondPiece() const { return _second; }

 private:
  // The pieces on d0 and f0 when the mission began; the board owns them.
  Piece* _first = nullptr;
  Piece* _second = nullptr;
};
