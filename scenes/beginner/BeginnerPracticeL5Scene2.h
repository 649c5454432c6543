#pragma once

#include "scenes/beginner/BeginnerPracticeBaseScene.h"

// Lesson 5, mission 2: exchange the two elephants within 22 moves of both sides while
// black plays random legal moves; winning records the lesson as done.
class BeginnerPracticeL5Scene2 : public BeginnerPracticeBaseScene {
 public:
  static BeginnerPracticeL5Scene2* create() { return platform::createAndInit<BeginnerPracticeL5Scene2>(); }
  using BeginnerPracticeBaseScene::init;
  bool init() override;
  void onMoveEvent(const std::string& fen, std::vector<Board::Move> moves) override;
  void onLoseEvent() override;

  Piece* getFirstPiece() const { return _first; }
  Piece* getSecondPiece() const { return _second; }

 private:
  // The pieces on c0 and g0 when the mission began; the board owns them.
  Piece* _first = nullptr;
  Piece* _second = nullptr;
};
