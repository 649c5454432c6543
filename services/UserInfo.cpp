/*
 * Holds the player's levels, results and streaks in memory and writes changes through to
 * UserData's key/value table. init fills the fields once, before getInstance hands the object out;
 * after that the getters read only the fields. A change sets the field first and then the store,
 * through store() for one value or storeTogether() for values that belong together. Neither
 * reports a failed write, so the fields hold good for the run even without a store. The key texts
 * in init must match those in the setters and inc methods, or a value would not be found again.
 */
#include "services/UserInfo.h"

#include <climits>
#include <new>

#include "services/Localization.h"
#include "services/NumberText.h"
#include "services/UserData.h"

LazySingleton<UserInfo> UserInfo::s_userInfo;

namespace {

// A missing store and a missing key both read as 0. With the range 0 to 7, a stored 12 becomes 7
// and a stored -3 becomes 0.
int readKey(const char* key, int low, int high) {
  UserData* store = UserData::getInstance();
  return NumberText::clamp(store ? store->getIntegerForKey(key, 0) : 0, low, high);
}

int readCount(const char* key) { return readKey(key, 0, INT_MAX); }

// Adding 1 to INT_MAX would be signed overflow, which C++ leaves undefined.
int plusOne(int value) { return value == INT_MAX ? value : value + 1; }

// Builds the text key from prefix and number, so "level_" and 3 look up "level_3". Without a
// Localization the key itself is returned, so a valid level still has a visible name.
std::string levelName(const char* prefix, int level, int maxLevel) {
  if (level < 0 || level > maxLevel) return {};
  Localization* texts = Localization::getInstance();
  const std::string key = prefix + std::to_string(level);
  return texts ? texts->getLocalizationString(key) : key;
}

}  // namespace

UserInfo* UserInfo::getInstance() {
  return s_userInfo.get([] {
    UserInfo* made = new (std::nothrow) UserInfo();
    // Loading inside the factory means no caller can get an instance whose fields are still 0. It
    // also creates the UserData store if nothing has asked for it yet.
    if (made != nullptr) made->init();
    return made;
  });
}

void UserInfo::resetForTesting() { s_userInfo.reset(); }

// Clamped values stay in memory only: the store keeps its old text until a setter or inc method
// writes that key.
bool UserInfo::init() {
  realUserLevel = readKey("RealUserLevel", 0, MAX_USER_LEVEL);
  userLevel = readKey("UserLevel", 0, MAX_USER_LEVEL);
  fightSceneWin = readCount("FightScene.WIN");
  fightSceneDraw = readCount("FightScene.DRAW");
  fightSceneLose = readCount("FightScene.LOSE");
  challengeProgress = readCount("ChallengeScene.PROGRESS");
  fightSceneWinCont = readCount("FightScene.WIN_CONT");
  fightSceneLoseCont = readCount("FightScene.LOSE_CONT");
  beginnerProgress = readKey("BeginnerScene.PROGRESS", 0, MAX_BEGINNER_PROGRESS);
  beginnerUserLevel = readKey("BeginnerScene.USERLEVEL", 0, MAX_BEGINNER_USER_LEVEL);
  beginnerSceneWin = readCount("BeginnerScene.WIN");
  beginnerSceneDraw = readCount("BeginnerScene.DRAW");
  beginnerSceneLose = readCount("BeginnerScene.LOSE");
  beginnerSceneWinCont = readCount("BeginnerScene.WIN_CONT");
  beginnerSceneLoseCont = readCount("BeginnerScene.LOSE_CONT");
  return true;
}

// Takes the value as given. The ranges are applied only when init loads, so callers must pass a
// valid value themselves.
void UserInfo::store(int& field, int value, const char* key) {
  field = value;
  if (UserData* data = UserData::getInstance()) data->setIntegerForKey(key, value);
}

// A result, its streak and the other streak's end are one fact: a write that
// fails half-way keeps none of them, so the store never shows a win without
// its streak. The fields hold the new values for this run either way.
void UserInfo::storeTogether(std::initializer_list<std::pair<const char*, int>> values) {
  UserData* data = UserData::getInstance();
  // The callers have set their fields already, so without a store only the saving is skipped.
  if (data == nullptr) return;
  data->writeTogether([&] {
    for (const auto& [key, value] : values) {
      // Giving false makes writeTogether roll back the keys written before this one.
      if (!data->setIntegerForKey(key, value)) return false;
    }
    return true;
  });
}

void UserInfo::setUserLevel(int level) {
  // The same level is written through again but leaves the streak alone. At level 3 with a win
  // streak of 4, setting 3 keeps the 4, while setting 5 makes it 0. The loss streak is kept in
  // both cases.
  if (level == userLevel) {
    store(userLevel, level, "UserLevel");
    return;
  }
  fightSceneWinCont = 0;
  userLevel = level;
  storeTogether({{"FightScene.WIN_CONT", 0}, {"UserLevel", level}});
}

// These setters change one value and its key, nothing else: setting a win streak does not end the
// loss streak, and setRealUserLevel, unlike setUserLevel, ends no streak.
void UserInfo::setFightSceneWin(int value) { store(fightSceneWin, value, "FightScene.WIN"); }
void UserInfo::setFightSceneDraw(int value) { store(fightSceneDraw, value, "FightScene.DRAW"); }
void UserInfo::setFightSceneLose(int value) { store(fightSceneLose, value, "FightScene.LOSE"); }
void UserInfo::setChallengeProgress(int value) { store(challengeProgress, value, "ChallengeScene.PROGRESS"); }
void UserInfo::setFightSceneWinCont(int value) { store(fightSceneWinCont, value, "FightScene.WIN_CONT"); }
void UserInfo::setFightSceneLoseCont(int value) { store(fightSceneLoseCont, value, "FightScene.LOSE_CONT"); }
void UserInfo::setRealUserLevel(int value) { store(realUserLevel, value, "RealUserLevel"); }

void UserInfo::setBeginnerProgress(int progress) {
  // An equal value is skipped as well, without a write. At progress 5, a replayed stage 3 changes
  // nothing.
  if (progress > beginnerProgress) store(beginnerProgress, progress, "BeginnerScene.PROGRESS");
}

void UserInfo::setBeginnerUserLevel(int value) { store(beginnerUserLevel, value, "BeginnerScene.USERLEVEL"); }
void UserInfo::setBeginnerSceneWin(int value) { store(beginnerSceneWin, value, "BeginnerScene.WIN"); }
void UserInfo::setBeginnerSceneDraw(int value) { store(beginnerSceneDraw, value, "BeginnerScene.DRAW"); }
void UserInfo::setBeginnerSceneLose(int value) { store(beginnerSceneLose, value, "BeginnerScene.LOSE"); }
void UserInfo::setBeginnerSceneWinCont(int value) { store(beginnerSceneWinCont, value, "BeginnerScene.WIN_CONT"); }
void UserInfo::setBeginnerSceneLoseCont(int value) { store(beginnerSceneLoseCont, value, "BeginnerScene.LOSE_CONT"); }

// Sets all three fields before saving, so they agree even if the write fails. From 10 wins, win
// streak 0 and loss streak 2 it goes to 11, 1 and 0.
void UserInfo::incFightSceneWin() {
  fightSceneWin = plusOne(fightSceneWin);
  fightSceneWinCont = plusOne(fightSceneWinCont);
  fightSceneLoseCont = 0;
  storeTogether(
      {{"FightScene.WIN", fightSceneWin}, {"FightScene.WIN_CONT", fightSceneWinCont}, {"FightScene.LOSE_CONT", 0}});
}

void UserInfo::incFightSceneLose() {
  fightSceneLose = plusOne(fightSceneLose);
  fightSceneLoseCont = plusOne(fightSceneLoseCont);
  fightSceneWinCont = 0;
  storeTogether(
      {{"FightScene.LOSE", fightSceneLose}, {"FightScene.LOSE_CONT", fightSceneLoseCont}, {"FightScene.WIN_CONT", 0}});
}

// A draw changes a single key, so the plain setter is enough and no transaction is needed.
void UserInfo::incFightSceneDraw() { setFightSceneDraw(plusOne(fightSceneDraw)); }

// Works as incFightSceneWin does but on the beginner course's own fields and keys; the two sets of
// results never mix.
void UserInfo::incBeginnerSceneWin() {
  beginnerSceneWin = plusOne(beginnerSceneWin);
  beginnerSceneWinCont = plusOne(beginnerSceneWinCont);
  beginnerSceneLoseCont = 0;
  storeTogether({{"BeginnerScene.WIN", beginnerSceneWin},
                 {"BeginnerScene.WIN_CONT", beginnerSceneWinCont},
                 {"BeginnerScene.LOSE_CONT", 0}});
}

void UserInfo::incBeginnerSceneLose() {
  beginnerSceneLose = plusOne(beginnerSceneLose);
  beginnerSceneLoseCont = plusOne(beginnerSceneLoseCont);
  // Ending the win streak belongs to the same transaction as the loss, so a restart cannot load
  // both streaks as running.
  beginnerSceneWinCont = 0;
  storeTogether({{"BeginnerScene.LOSE", beginnerSceneLose},
                 {"BeginnerScene.LOSE_CONT", beginnerSceneLoseCont},
                 {"BeginnerScene.WIN_CONT", 0}});
}

void UserInfo::incBeginnerSceneDraw() { setBeginnerSceneDraw(plusOne(beginnerSceneDraw)); }

std::string UserInfo::convertToUserLevelString(int level) { return levelName("level_", level, MAX_USER_LEVEL); }

// The bound is one lower than for the user levels: 7 gives an empty text here but a name in
// convertToUserLevelString.
std::string UserInfo::convertToBeginnerUserLevelString(int level) {
  return levelName("beginner_level_", level, MAX_BEGINNER_USER_LEVEL);
}
