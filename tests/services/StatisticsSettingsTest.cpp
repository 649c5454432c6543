/*
 * Checks that settings and player statistics are read from the UserData store when SettingData and
 * UserInfo are created, and written back through their setters. A case therefore puts stored
 * values in place before it first asks for either singleton. Music and effect switches also act on
 * the audio engine and Sound, so those are checked alongside the stored keys. The restart helper
 * drops the singletons but leaves the database file, which shows what was really saved.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/HeadlessAudioEngine.h"
#include "services/Localization.h"
#include "services/SettingData.h"
#include "services/Sound.h"
#include "services/UserData.h"
#include "services/UserInfo.h"
#include "tests/services/ServicesTest.h"

using platform::HeadlessAudioEngine;

namespace {

class StatisticsSettingsTest : public ServicesTest {
 protected:
  UserData& store() { return *UserData::getInstance(); }
  // -1000 means that the key is not stored, as no case stores that value. It tells a missing key
  // from a stored 0, which a default of 0 would hide.
  int key(const char* name) { return store().getIntegerForKey(name, -1000); }
  // The singletons as a new process finds them.
  void restart() {
    // UserData is reset as well, so the next read has to come from a newly opened store and not
    // from the old connection.
    UserInfo::resetForTesting();
    SettingData::resetForTesting();
    UserData::resetForTesting();
  }
};

}  // namespace

TEST_F(StatisticsSettingsTest, AnEmptyStoreGivesTheDefaultSwitchesAndStartsTheMusic) {
  SettingData* settings = SettingData::getInstance();
  EXPECT_TRUE(settings->musicEnabled);
  EXPECT_TRUE(settings->effectEnabled);
  EXPECT_FALSE(settings->tipsEnabled);
  EXPECT_TRUE(settings->vibrateEnabled);
  EXPECT_FALSE(settings->blackEnabled);
  EXPECT_EQ(key("MusicEnabled"), 1) << "written back at once";
  EXPECT_EQ(key("EffectEnabled"), 1);
  // Creation writes back the music and effect switches alone. Reading TipsEnabled through the
  // helper does not store the default either.
  EXPECT_EQ(key("TipsEnabled"), -1000) << "the other switches are written only when set";
  EXPECT_TRUE(HeadlessAudioEngine::getDefault().isBackgroundMusicPlaying());
  EXPECT_TRUE(Sound::getInstance()->isEffectEnabled());
}

TEST_F(StatisticsSettingsTest, StoredSwitchesReadAsNonZero) {
  // These values go in before SettingData is created, since it reads its switches then. Any value
  // but 0 counts as on, so 7 and -1 both give true.
  store().setIntegerForKey("VibrateEnabled", 0);
  store().setIntegerForKey("TipsEnabled", 7);
  store().setIntegerForKey("BlackEnabled", -1);
  store().setIntegerForKey("MusicEnabled", 0);
  store().setIntegerForKey("EffectEnabled", 0);
  SettingData* settings = SettingData::getInstance();
  EXPECT_FALSE(settings->vibrateEnabled);
  EXPECT_TRUE(settings->tipsEnabled);
  EXPECT_TRUE(settings->blackEnabled);
  EXPECT_FALSE(settings->musicEnabled);
  EXPECT_FALSE(HeadlessAudioEngine::getDefault().isBackgroundMusicPlaying());
  EXPECT_FALSE(Sound::getInstance()->isEffectEnabled());
}

TEST_F(StatisticsSettingsTest, EverySwitchIsWrittenThrough) {
  SettingData* settings = SettingData::getInstance();
  // Each switch is set to the opposite of its default, so a switch that was not saved would come
  // back after the restart with the wrong value.
  settings->setMusicEnabled(false);
  settings->setEffectEnabled(false);
  settings->setTipsEnabled(true);
  settings->setVibrateEnabled(false);
  settings->setBlackEnabled(true);
  EXPECT_FALSE(HeadlessAudioEngine::getDefault().isBackgroundMusicPlaying());
  EXPECT_FALSE(Sound::getInstance()->isEffectEnabled());
  restart();
  settings = SettingData::getInstance();
  EXPECT_EQ(std::vector<bool>({settings->musicEnabled, settings->effectEnabled, settings->tipsEnabled,
                               settings->vibrateEnabled, settings->blackEnabled}),
            std::vector<bool>({false, false, true, false, true}));
}

// The win streak ends when the level really changes: setting 3 again keeps the streak of 2, while
// going from 3 to 4 clears it, in the store as well. The lose streak of 1 survives the same
// change.
TEST_F(StatisticsSettingsTest, LevelChangesEndTheWinStreakOnly) {
  UserInfo* info = UserInfo::getInstance();
  info->setUserLevel(3);
  info->setFightSceneWinCont(2);
  info->setUserLevel(3);
  EXPECT_EQ(info->getFightSceneWinCont(), 2) << "the same level again touches no streak";
  info->setFightSceneLoseCont(1);
  info->setUserLevel(4);
  EXPECT_EQ(info->getFightSceneWinCont(), 0);
  EXPECT_EQ(info->getFightSceneLoseCont(), 1);
  EXPECT_EQ(key("FightScene.WIN_CONT"), 0);
  EXPECT_EQ(key("UserLevel"), 4);
  info->setBeginnerSceneWinCont(2);
  info->setBeginnerUserLevel(5);
  EXPECT_EQ(info->getBeginnerSceneWinCont(), 2) << "the beginner level ends no streak";
}

// A win clears the lose streak and a loss clears the win streak. In the fight scene two losses
// make a lose streak of 2, then the win sets it to 0 and the win streak to 1.
TEST_F(StatisticsSettingsTest, ResultsCountAndMoveTheStreaks) {
  UserInfo* info = UserInfo::getInstance();
  info->incFightSceneLose();
  info->incFightSceneLose();
  info->incFightSceneWin();
  EXPECT_EQ(info->getFightSceneLoseCont(), 0);
  EXPECT_EQ(info->getFightSceneWinCont(), 1);
  info->incFightSceneDraw();
  EXPECT_EQ(info->getFightSceneWinCont(), 1) << "a draw keeps the streaks";
  EXPECT_EQ(std::vector<int>({info->getFightSceneWin(), info->getFightSceneDraw(), info->getFightSceneLose()}),
            std::vector<int>({1, 1, 2}));
  // Two wins, a loss and a draw leave totals of 2, 1 and 1. The loss turns the win streak of 2
  // into 0 and starts a lose streak of 1, which the draw leaves alone.
  info->incBeginnerSceneWin();
  info->incBeginnerSceneWin();
  info->incBeginnerSceneLose();
  info->incBeginnerSceneDraw();
  EXPECT_EQ(std::vector<int>({info->getBeginnerSceneWin(), info->getBeginnerSceneDraw(), info->getBeginnerSceneLose(),
                              info->getBeginnerSceneWinCont(), info->getBeginnerSceneLoseCont()}),
            std::vector<int>({2, 1, 1, 0, 1}));
  restart();
  info = UserInfo::getInstance();
  // The streaks are compared after the restart too, so they must be saved along with the totals.
  EXPECT_EQ(std::vector<int>({info->getFightSceneWin(), info->getFightSceneDraw(), info->getFightSceneLose(),
                              info->getFightSceneWinCont(), info->getFightSceneLoseCont(), info->getBeginnerSceneWin(),
                              info->getBeginnerSceneLoseCont()}),
            std::vector<int>({1, 1, 2, 1, 0, 2, 1}))
      << "everything was written through";
}

// Beginner progress keeps the highest value seen: 6, then 4, stays 6, and 7 raises it. Challenge
// progress stores whatever it is given, so 5 followed by 2 ends at 2.
TEST_F(StatisticsSettingsTest, ProgressOnlyRisesButTheChallengeTakesAnyValue) {
  UserInfo* info = UserInfo::getInstance();
  info->setBeginnerProgress(6);
  info->setBeginnerProgress(4);
  EXPECT_EQ(info->getBeginnerProgress(), 6);
  info->setBeginnerProgress(7);
  EXPECT_EQ(key("BeginnerScene.PROGRESS"), 7);
  info->setChallengeProgress(5);
  info->setChallengeProgress(2);
  EXPECT_EQ(key("ChallengeScene.PROGRESS"), 2);
  info->setRealUserLevel(6);
  EXPECT_EQ(key("RealUserLevel"), 6);
}

// Values from a damaged or edited store are clamped to what the game has
// screens for; counts never wrap.
TEST_F(StatisticsSettingsTest, ValuesReadBackAreClamped) {
  // The values are stored as text because 99999999999 does not fit in an int. It must read back as
  // 2147483647, not as a wrapped number.
  const std::vector<std::pair<const char*, const char*>> stored = {{"UserLevel", "12"},
                                                                   {"RealUserLevel", "-3"},
                                                                   {"BeginnerScene.PROGRESS", "40"},
                                                                   {"BeginnerScene.USERLEVEL", "9"},
                                                                   {"FightScene.WIN", "-5"},
                                                                   {"FightScene.LOSE", "99999999999"},
                                                                   {"FightScene.WIN_CONT", "2147483647"}};
  for (const auto& [name, value] : stored) store().setStringForKey(name, value);
  // Clamping shows on the first read: user level 12 becomes 7, real level -3 becomes 0, beginner
  // progress 40 becomes 9, beginner level 9 becomes 6 and a win count of -5 becomes 0.
  UserInfo* info = UserInfo::getInstance();
  EXPECT_EQ(info->getUserLevel(), 7);
  EXPECT_EQ(info->getRealUserLevel(), 0);
  EXPECT_EQ(info->getBeginnerProgress(), 9);
  EXPECT_EQ(info->getBeginnerUserLevel(), 6);
  EXPECT_EQ(info->getFightSceneWin(), 0);
  EXPECT_EQ(info->getFightSceneLose(), 2147483647);
  // The win streak already stands at the largest int, so one more win has to leave it there;
  // adding 1 would overflow, which is undefined for a signed int. The lose count is tested at the
  // same limit.
  info->incFightSceneWin();
  EXPECT_EQ(info->getFightSceneWinCont(), 2147483647);
  info->incFightSceneLose();
  EXPECT_EQ(info->getFightSceneLose(), 2147483647);
}

TEST_F(StatisticsSettingsTest, LevelNamesComeFromTheLanguageFile) {
  // The texts must be written before the first lookup, because Localization loads its file once.
  assets.write("language/en-US.lang.json", R"({"level_0": "Novice", "level_7": "Master",
                                              "beginner_level_6": "Top pupil"})");
  EXPECT_EQ(UserInfo::convertToUserLevelString(0), "Novice");
  EXPECT_EQ(UserInfo::convertToUserLevelString(7), "Master");
  EXPECT_EQ(UserInfo::convertToUserLevelString(3), "level_3") << "no text: the key itself";
  // User levels run from 0 to 7 and beginner levels from 0 to 6. Outside that range the result is
  // empty, unlike a valid level without a text, which gives its key.
  EXPECT_EQ(UserInfo::convertToUserLevelString(8), "");
  EXPECT_EQ(UserInfo::convertToUserLevelString(-1), "");
  EXPECT_EQ(UserInfo::convertToBeginnerUserLevelString(6), "Top pupil");
  EXPECT_EQ(UserInfo::convertToBeginnerUserLevelString(7), "");
  UserInfo::getInstance()->setUserLevel(7);
  EXPECT_EQ(UserInfo::getInstance()->getUserLevelString(), "Master");
  // The beginner level was never set, so it is 0, and the language file has no text for it; the
  // key comes back.
  EXPECT_EQ(UserInfo::getInstance()->getBeginnerUserLevelString(), "beginner_level_0");
}
