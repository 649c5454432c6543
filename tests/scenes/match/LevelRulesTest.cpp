/*
 * Checks how the result of a game moves the user's level, streaks and totals, for the ordinary
 * ladder and for the beginner one. A table row puts UserInfo into a starting state, calls one
 * LevelRules function, and then compares three things: the values left in UserInfo, the message
 * returned and the analytics lines captured in the log. UserInfo is shared and keeps its values
 * from call to call, which is why a row sets the level and streaks first and why a streak can be
 * followed over several calls.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/Log.h"
#include "scenes/match/LevelRules.h"
#include "scenes/match/LocalizedFormat.h"
#include "services/UserInfo.h"
#include "tests/scenes/match/MatchTest.h"

namespace {

using platform::LogCapture;

class LevelRulesTest : public MatchTest {
 protected:
  UserInfo& user() { return *UserInfo::getInstance(); }
  static std::string achievement(const std::string& id) { return "analytics: LogEventUnlockAchievement(" + id + ")"; }
  static int achievements(const LogCapture& log) {
    int n = 0;
    // The comparison counts as 1 or 0, so the total is the number of lines naming the event,
    // whichever achievement they carry.
    for (const std::string& line : log.lines()) n += line.find("LogEventUnlockAchievement") != std::string::npos;
    return n;
  }
};

struct FightCase {
  const char* name;
  int level, winCont, loseCont, real;
  char result;  // 'W' or 'L'
  int levelAfter, winContAfter, loseContAfter, realAfter;
  const char* messageKey;
  bool namesLevel;            // the message carries the new level's name
  const char* achievementId;  // "" for none
};

TEST_F(LevelRulesTest, FightResultsMoveTheLevelAfterThreeInARow) {
  // Three wins in a row raise the level and clear the streak, and the real level goes up to the
  // new level if it was below: 1 becomes 4, but 6 stays. The achievement is named after the real
  // level, hence FightScene6 at level 4. A third loss lowers the level, keeps the streak at 3 and
  // pulls the real level down to the new one: 6 becomes 4, but 2 stays.
  const FightCase cases[] = {
      {"third win raises", 3, 2, 0, 1, 'W', 4, 0, 0, 4, "FightContWinString", true, "FightScene4"},
      {"real level above stays", 3, 2, 0, 6, 'W', 4, 0, 0, 6, "FightContWinString", true, "FightScene6"},
      {"top level keeps counting", 7, 5, 0, 7, 'W', 7, 6, 0, 7, "FightWinString", false, "FightScene7"},
      {"top level raises real", 7, 2, 0, 5, 'W', 7, 3, 0, 7, "FightWinString", false, "FightScene7"},
      {"plain win", 2, 0, 4, 5, 'W', 2, 1, 0, 5, "FightWinString", false, ""},
      {"third loss lowers", 5, 0, 2, 6, 'L', 4, 0, 3, 4, "FightContLoseString", true, ""},
      {"bottom level stays", 0, 0, 2, 3, 'L', 0, 0, 3, 0, "FightLoseString", false, ""},
      {"real level below stays", 5, 0, 2, 2, 'L', 4, 0, 3, 2, "FightContLoseString", true, ""},
      {"plain loss", 5, 4, 0, 5, 'L', 5, 0, 1, 5, "FightLoseString", false, ""},
  };
  for (const FightCase& c : cases) {
    SCOPED_TRACE(c.name);
    user().setUserLevel(c.level);
    user().setFightSceneWinCont(c.winCont);
    user().setFightSceneLoseCont(c.loseCont);
    user().setRealUserLevel(c.real);
    // The totals run on from row to row, so each row is measured against what it found.
    const int wins = user().getFightSceneWin(), losses = user().getFightSceneLose();
    LogCapture log;
    const std::string message = c.result == 'W' ? LevelRules::fightWin() : LevelRules::fightLose();

    EXPECT_EQ(user().getUserLevel(), c.levelAfter);
    EXPECT_EQ(user().getFightSceneWinCont(), c.winContAfter);
    EXPECT_EQ(user().getFightSceneLoseCont(), c.loseContAfter);
    EXPECT_EQ(user().getRealUserLevel(), c.realAfter);
    EXPECT_EQ(user().getFightSceneWin(), wins + (c.result == 'W'));
    EXPECT_EQ(user().getFightSceneLose(), losses + (c.result == 'L'));
    const std::string levelName = text("level_" + std::to_string(c.levelAfter));
    EXPECT_EQ(message, c.namesLevel ? LocalizedFormat::fill(text(c.messageKey), "%s", levelName) : text(c.messageKey));
    if (c.namesLevel) { EXPECT_NE(message.find(levelName), std::string::npos); }
    EXPECT_EQ(achievements(log), *c.achievementId ? 1 : 0);
    if (*c.achievementId) { EXPECT_TRUE(log.contains(achievement(c.achievementId))); }
  }
}

TEST_F(LevelRulesTest, EveryThirdStraightLossLowersAgain) {
  user().setUserLevel(5);
  user().setFightSceneLoseCont(2);
  // The streak goes 3, 4, 5, 6 over the four losses. The level falls when it reaches a multiple of
  // three, to 4 at the third loss and to 3 at the sixth.
  LevelRules::fightLose();
  EXPECT_EQ(user().getUserLevel(), 4);
  EXPECT_EQ(user().getFightSceneLoseCont(), 3);
  LevelRules::fightLose();
  LevelRules::fightLose();
  EXPECT_EQ(user().getUserLevel(), 4) << "the streak was not reset by the fall";
  LevelRules::fightLose();
  EXPECT_EQ(user().getUserLevel(), 3) << "the sixth straight loss";
}

TEST_F(LevelRulesTest, DrawKeepsTheStreaks) {
  user().setUserLevel(2);
  LevelRules::fightWin();
  // The draw leaves the win streak at 1, so the two wins after it make it 3.
  LevelRules::fightDraw();
  EXPECT_EQ(user().getFightSceneDraw(), 1);
  EXPECT_EQ(user().getFightSceneWinCont(), 1);
  LevelRules::fightWin();
  EXPECT_EQ(user().getUserLevel(), 2);
  LevelRules::fightWin();
  EXPECT_EQ(user().getUserLevel(), 3) << "win, draw, win, win";
}

struct BeginnerCase {
  const char* name;
  int level, winCont, loseCont;
  char result;
  int levelAfter;
  const char* messageKey;
  bool namesLevel;
  const char* achievementId;
};

TEST_F(LevelRulesTest, BeginnerResultsMoveTheLevelAfterTwoInARow) {
  // The step is two results here. A win that makes the streak 3 does not raise the level, and at
  // level 6 the second win changes only the message and the achievement.
  const BeginnerCase cases[] = {
      {"second win raises", 2, 1, 0, 'W', 3, "BeginnerContWinString", true, "BeginnerScene3"},
      {"top level", 6, 1, 0, 'W', 6, "BeginnerTopWinString", false, "BeginnerScene6"},
      {"first win", 2, 0, 1, 'W', 2, "BeginnerWinString", false, ""},
      {"third win", 2, 2, 0, 'W', 2, "BeginnerWinString", false, ""},
      {"second loss lowers", 2, 0, 1, 'L', 1, "BeginnerContLoseString", true, ""},
      {"bottom level", 0, 0, 1, 'L', 0, "BeginnerLoseString", false, ""},
      {"first loss", 4, 3, 0, 'L', 4, "BeginnerLoseString", false, ""},
  };
  for (const BeginnerCase& c : cases) {
    SCOPED_TRACE(c.name);
    user().setBeginnerUserLevel(c.level);
    user().setBeginnerSceneWinCont(c.winCont);
    user().setBeginnerSceneLoseCont(c.loseCont);
    LogCapture log;
    const std::string message = c.result == 'W' ? LevelRules::beginnerWin() : LevelRules::beginnerLose();
    EXPECT_EQ(user().getBeginnerUserLevel(), c.levelAfter);
    const std::string levelName = text("beginner_level_" + std::to_string(c.levelAfter));
    EXPECT_EQ(message, c.namesLevel ? LocalizedFormat::fill(text(c.messageKey), "%s", levelName) : text(c.messageKey));
    EXPECT_EQ(achievements(log), *c.achievementId ? 1 : 0);
    if (*c.achievementId) { EXPECT_TRUE(log.contains(achievement(c.achievementId))); }
  }
  const int draws = user().getBeginnerSceneDraw();
  LevelRules::beginnerDraw();
  EXPECT_EQ(user().getBeginnerSceneDraw(), draws + 1);
}

}  // namespace
