/*
 * Turns one finished game into a change of the stored standing and a message. Each win or loss
 * call first counts the game in UserInfo, then reads the streak that count left; off a step it
 * answers the plain text and touches no level. On a step the level is clamped, moved by one where
 * the range allows, and written back before the message is built, so the text names the new level.
 * Draws are only counted.
 */
#include "scenes/match/LevelRules.h"

#include <algorithm>

#include "scenes/match/LocalizedFormat.h"
#include "services/Firebase.h"
#include "services/Localization.h"
#include "services/NumberText.h"
#include "services/UserInfo.h"

namespace {

std::string localized(const std::string& key) { return Localization::getInstance()->getLocalizationString(key); }

void unlockAchievement(const std::string& id) {
  // Without a Firebase instance the achievement is skipped; the level change stands.
  if (Firebase* firebase = Firebase::getInstance()) firebase->LogEventUnlockAchievement(id);
}

}  // namespace

std::string LevelRules::fightWin() {
  UserInfo* user = UserInfo::getInstance();
  user->incFightSceneWin();
  // The win is counted before this test: streaks of 1 and 2 stop here, 3 and 6 go on.
  if (user->getFightSceneWinCont() % 3 != 0) return localized("FightWinString");

  const int level = NumberText::clamp(user->getUserLevel(), 0, UserInfo::MAX_USER_LEVEL);
  std::string message;
  if (level < UserInfo::MAX_USER_LEVEL) {
    user->setUserLevel(level + 1);  // a new level also ends the win streak
    message = LocalizedFormat::withText("FightContWinString", user->getUserLevelString());
  } else {
    message = localized("FightWinString");  // the streak goes on counting
  }
  // A win never lowers the real level: with real at 5 and the user at 2, the third win gives user
  // level 3, while real stays 5 and "FightScene5" is logged.
  const int real = std::max(user->getRealUserLevel(), user->getUserLevel());
  user->setRealUserLevel(real);
  unlockAchievement("FightScene" + std::to_string(real));
  return message;
}

std::string LevelRules::fightLose() {
  UserInfo* user = UserInfo::getInstance();
  user->incFightSceneLose();
  if (user->getFightSceneLoseCont() % 3 != 0) return localized("FightLoseString");

  const int level = NumberText::clamp(user->getUserLevel(), 0, UserInfo::MAX_USER_LEVEL);
  std::string message;
  if (level >= 1) {
    user->setUserLevel(level - 1);  // the loss streak goes on: three more for the next fall
    message = LocalizedFormat::withText("FightContLoseString", user->getUserLevelString());
  } else {
    message = localized("FightLoseString");
  }
  // A loss never raises it: a real level of 5 falls to 2 when the user level drops from 3 to 2.
  user->setRealUserLevel(std::min(user->getRealUserLevel(), user->getUserLevel()));
  return message;
}

void LevelRules::fightDraw() { UserInfo::getInstance()->incFightSceneDraw(); }

std::string LevelRules::beginnerWin() {
  UserInfo* user = UserInfo::getInstance();
  user->incBeginnerSceneWin();
  if (user->getBeginnerSceneWinCont() % 2 != 0) return localized("BeginnerWinString");

  const int level = NumberText::clamp(user->getBeginnerUserLevel(), 0, UserInfo::MAX_BEGINNER_USER_LEVEL);
  std::string message;
  if (level < UserInfo::MAX_BEGINNER_USER_LEVEL) {
    user->setBeginnerUserLevel(level + 1);
    message = LocalizedFormat::withText("BeginnerContWinString", user->getBeginnerUserLevelString());
  } else {
    message = localized("BeginnerTopWinString");
  }
  // The level is read back after the raise; at the top level, 6, an even streak logs
  // "BeginnerScene6" again.
  unlockAchievement("BeginnerScene" + std::to_string(user->getBeginnerUserLevel()));
  return message;
}

std::string LevelRules::beginnerLose() {
  UserInfo* user = UserInfo::getInstance();
  user->incBeginnerSceneLose();
  if (user->getBeginnerSceneLoseCont() % 2 != 0) return localized("BeginnerLoseString");

  const int level = NumberText::clamp(user->getBeginnerUserLevel(), 0, UserInfo::MAX_BEGINNER_USER_LEVEL);
  if (level < 1) return localized("BeginnerLoseString");
  user->setBeginnerUserLevel(level - 1);
  return LocalizedFormat::withText("BeginnerContLoseString", user->getBeginnerUserLevelString());
}

void LevelRules::beginnerDraw() { UserInfo::getInstance()->incBeginnerSceneDraw(); }
