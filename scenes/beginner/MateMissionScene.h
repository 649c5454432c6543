#pragma once

#include <string>
#include <vector>

#include "scenes/beginner/BeginnerPracticeBaseScene.h"

// Mission 2 of the lessons on the horse, chariot, cannon and soldier: the
// player against the computer from a reduced position, to be won by mate
// within 62 moves of both sides (in the horse's lesson a capture by either
// side wins too). Winning records the lesson; losing offers a fresh try.
class MateMissionScene : public BeginnerPracticeBaseScene {
 public:
  void onMoveEvent(const std::string& fen, std::vector<Board::Move> moves) override;
  void onLoseEvent() override;

  int getLesson() const { return _lesson; }

 protected:
  // `again` makes the fresh mission a retry starts.
  bool initMission(const std::string& fen, const char* missionKey, int lesson, bool captureWins, SceneMaker again);

 private:
  int _lesson = 0;
  bool _captureWins = false;
  SceneMaker _again;
};
