/*
 * Keeps the settings given to initMission and, after each move event, decides from them whether
 * the mission is won; a loss passes the stored scene maker on for the retry.
 */
#include "scenes/beginner/MateMissionScene.h"

#include "game/model/Rule.h"

bool MateMissionScene::initMission(const std::string& fen, const char* missionKey, int lesson, bool captureWins,
                                   SceneMaker again) {
  if (!BeginnerPracticeBaseScene::init(fen)) return false;
  setMission(missionKey);
  _lesson = lesson;
  _captureWins = captureWins;
  _again = std::move(again);
  return true;
}

void MateMissionScene::onMoveEvent(const std::string&, std::vector<Board::Move> moves) {
  if (!passesMoveLimit(moves, LONG_LIMIT)) return;
  const bool mate = Rule::getInstance()->isMate(getBoard()->getFen());
  // Only the latest move is looked at, whichever side made it; moves must not be empty here.
  const bool captured = _captureWins && moves.back().captured;
  if (mate || captured) runMission2Success(_lesson);
}

void MateMissionScene::onLoseEvent() { runMission2Failure(_again); }
