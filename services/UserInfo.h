#pragma once

#include <initializer_list>
#include <string>
#include <utility>

#include "services/LazySingleton.h"

// The player's standing: the computer level, results and streaks of the
// game against the computer, the challenge progress, and the beginner
// course's progress, level, results and streaks. Each counter mirrors one
// key of the player's store and is written through at once.
//
// Values read back are clamped to their valid ranges (levels 0 to 7, the
// beginner level 0 to 6, the beginner progress 0 to 9, counts from 0), so
// a damaged or hand-edited store cannot put the game in a state it has no
// screen for. Counters stop at the largest int instead of wrapping.
// Main thread, except that the first getInstance may come from any thread:
// however many threads ask at once, one instance is made and loaded.
class UserInfo {
 public:
  static constexpr int MAX_USER_LEVEL = 7;
  static constexpr int MAX_BEGINNER_USER_LEVEL = 6;
  static constexpr int MAX_BEGINNER_PROGRESS = 9;

  static UserInfo* getInstance();
  // Test-only: forgets the instance (the next call reads the store again).
  static void resetForTesting();

  int getUserLevel() const { return userLevel; }
  int getFightSceneWin() const { return fightSceneWin; }
  int getFightSceneDraw() const { return fightSceneDraw; }
  int getFightSceneLose() const { return fightSceneLose; }
  int getChallengeProgress() const { return challengeProgress; }
  int getFightSceneWinCont() const { return fightSceneWinCont; }
  int getFightSceneLoseCont() const { return fightSceneLoseCont; }
  int getRealUserLevel() const { return realUserLevel; }
  int getBeginnerProgress() const { return beginnerProgress; }
  int getBeginnerUserLevel() const { return beginnerUserLevel; }
  int getBeginnerSceneWin() const { return beginnerSceneWin; }
  int getBeginnerSceneDraw() const { return beginnerSceneDraw; }
  int getBeginnerSceneLose() const { return beginnerSceneLose; }
  int getBeginnerSceneWinCont() const { return beginnerSceneWinCont; }
  int getBeginnerSceneLoseCont() const { return beginnerSceneLoseCont; }

  // A new level (not the same one again) first ends the win streak.
  void setUserLevel(int level);
  void setFightSceneWin(int value);
  void setFightSceneDraw(int value);
  void setFightSceneLose(int value);
  void setChallengeProgress(int value);  // any value, a lower one too
  void setFightSceneWinCont(int value);
  void setFightSceneLoseCont(int value);
  void setRealUserLevel(int value);
  // Only ever raises the progress.
  void setBeginnerProgress(int progress);
  void setBeginnerUserLevel(int value);  // ends no streak
  void setBeginnerSceneWin(int value);
  void setBeginnerSceneDraw(int value);
  void setBeginnerSceneLose(int value);
  void setBeginnerSceneWinCont(int value);
  void setBeginnerSceneLoseCont(int value);

  // Win: wins + 1, win streak + 1, loss streak 0. Loss the other way round.
  // Draw: draws + 1, streaks kept.
  void incFightSceneWin();
  void incFightSceneLose();
  void incFightSceneDraw();
  void incBeginnerSceneWin();
  void incBeginnerSceneLose();
  void incBeginnerSceneDraw();

  // The localized name of a level ("level_0" to "level_7"), "" for others.
  static std::string convertToUserLevelString(int level);
  std::string getUserLevelString() const { return convertToUserLevelString(userLevel); }
  // "beginner_level_0" to "beginner_level_6", "" for others.
  static std::string convertToBeginnerUserLevelString(int level);
  std::string getBeginnerUserLevelString() const { return convertToBeginnerUserLevelString(beginnerUserLevel); }

  // Set once the instance is loaded.
  static LazySingleton<UserInfo> s_userInfo;

 private:
  UserInfo() = default;
  bool init();
  static void store(int& field, int value, const char* key);
  static void storeTogether(std::initializer_list<std::pair<const char*, int>> values);

  int userLevel = 0;
  int fightSceneWin = 0;
  int fightSceneDraw = 0;
  int fightSceneLose = 0;
  int challengeProgress = 0;
  int fightSceneWinCont = 0;
  int fightSceneLoseCont = 0;
  int realUserLevel = 0;
  int beginnerProgress = 0;
  int beginnerUserLevel = 0;
  int beginnerSceneWin = 0;
  int beginnerSceneDraw = 0;
  int beginnerSceneLose = 0;
  int beginnerSceneWinCont = 0;
  int beginnerSceneLoseCont = 0;
};
