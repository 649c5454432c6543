#include "services/UserInfo.h"

#include <climits>
#include <mutex>
#include <new>

#include "services/Localization.h"
#include "services/NumberText.h"
#include "services/UserData.h"

std::atomic<UserInfo*> UserInfo::s_userInfo{nullptr};

namespace {

int readKey(const char* key, int low, int high) {
  UserData* store = UserData::getInstance();
  return NumberText::clamp(store ? store->getIntegerForKey(key, 0) : 0, low, high);
}

int readCount(const char* key) { return readKey(key, 0, INT_MAX); }

int plusOne(int value) { return value == INT_MAX ? value : value + 1; }

std::string levelName(const char* prefix, int level, int maxLevel) {
  if (level < 0 || level > maxLevel) return {};
  Localization* texts = Localization::getInstance();
  const std::string key = prefix + std::to_string(level);
  return texts ? texts->getLocalizationString(key) : key;
}

std::mutex& creationMutex() {
  static std::mutex* m = new std::mutex();
  return *m;
}

}  // namespace

UserInfo* UserInfo::getInstance() {
  if (UserInfo* ready = s_userInfo.load(std::memory_order_acquire)) return ready;
  std::lock_guard<std::mutex> lock(creationMutex());
  if (UserInfo* ready = s_userInfo.load(std::memory_order_acquire)) return ready;
  UserInfo* made = new (std::nothrow) UserInfo();
  if (made == nullptr) return nullptr;
  made->init();
  s_userInfo.store(made, std::memory_order_release);
  return made;
}

void UserInfo::resetForTesting() {
  std::lock_guard<std::mutex> lock(creationMutex());
  delete s_userInfo.exchange(nullptr);
}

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

void UserInfo::store(int& field, int value, const char* key) {
  field = value;
  if (UserData* data = UserData::getInstance()) data->setIntegerForKey(key, value);
}

void UserInfo::setUserLevel(int level) {
  if (level != userLevel) store(fightSceneWinCont, 0, "FightScene.WIN_CONT");
  store(userLevel, level, "UserLevel");
}

void UserInfo::setFightSceneWin(int value) { store(fightSceneWin, value, "FightScene.WIN"); }
void UserInfo::setFightSceneDraw(int value) { store(fightSceneDraw, value, "FightScene.DRAW"); }
void UserInfo::setFightSceneLose(int value) { store(fightSceneLose, value, "FightScene.LOSE"); }
void UserInfo::setChallengeProgress(int value) { store(challengeProgress, value, "ChallengeScene.PROGRESS"); }
void UserInfo::setFightSceneWinCont(int value) { store(fightSceneWinCont, value, "FightScene.WIN_CONT"); }
void UserInfo::setFightSceneLoseCont(int value) { store(fightSceneLoseCont, value, "FightScene.LOSE_CONT"); }
void UserInfo::setRealUserLevel(int value) { store(realUserLevel, value, "RealUserLevel"); }

void UserInfo::setBeginnerProgress(int progress) {
  if (progress > beginnerProgress) store(beginnerProgress, progress, "BeginnerScene.PROGRESS");
}

void UserInfo::setBeginnerUserLevel(int value) { store(beginnerUserLevel, value, "BeginnerScene.USERLEVEL"); }
void UserInfo::setBeginnerSceneWin(int value) { store(beginnerSceneWin, value, "BeginnerScene.WIN"); }
void UserInfo::setBeginnerSceneDraw(int value) { store(beginnerSceneDraw, value, "BeginnerScene.DRAW"); }
void UserInfo::setBeginnerSceneLose(int value) { store(beginnerSceneLose, value, "BeginnerScene.LOSE"); }
void UserInfo::setBeginnerSceneWinCont(int value) { store(beginnerSceneWinCont, value, "BeginnerScene.WIN_CONT"); }
void UserInfo::setBeginnerSceneLoseCont(int value) { store(beginnerSceneLoseCont, value, "BeginnerScene.LOSE_CONT"); }

void UserInfo::incFightSceneWin() {
  setFightSceneWin(plusOne(fightSceneWin));
  setFightSceneWinCont(plusOne(fightSceneWinCont));
  setFightSceneLoseCont(0);
}

void UserInfo::incFightSceneLose() {
  setFightSceneLose(plusOne(fightSceneLose));
  setFightSceneLoseCont(plusOne(fightSceneLoseCont));
  setFightSceneWinCont(0);
}

void UserInfo::incFightSceneDraw() { setFightSceneDraw(plusOne(fightSceneDraw)); }

void UserInfo::incBeginnerSceneWin() {
  setBeginnerSceneWin(plusOne(beginnerSceneWin));
  setBeginnerSceneWinCont(plusOne(beginnerSceneWinCont));
  setBeginnerSceneLoseCont(0);
}

void UserInfo::incBeginnerSceneLose() {
  setBeginnerSceneLose(plusOne(beginnerSceneLose));
  setBeginnerSceneLoseCont(plusOne(beginnerSceneLoseCont));
  setBeginnerSceneWinCont(0);
}

void UserInfo::incBeginnerSceneDraw() { setBeginnerSceneDraw(plusOne(beginnerSceneDraw)); }

std::string UserInfo::convertToUserLevelString(int level) { return levelName("level_", level, MAX_USER_LEVEL); }

std::string UserInfo::convertToBeginnerUserLevelString(int level) {
  return levelName("beginner_level_", level, MAX_BEGINNER_USER_LEVEL);
}
