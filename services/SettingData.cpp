#include "services/SettingData.h"

#include <new>

#include "services/Sound.h"
#include "services/UserData.h"

SettingData* SettingData::s_settingData = nullptr;

namespace {

bool readSwitch(const char* key, bool defaultValue) {
  UserData* store = UserData::getInstance();
  return store ? store->getIntegerForKey(key, defaultValue ? 1 : 0) != 0 : defaultValue;
}

void writeSwitch(const char* key, bool value) {
  if (UserData* store = UserData::getInstance()) store->setIntegerForKey(key, value ? 1 : 0);
}

}  // namespace

SettingData* SettingData::getInstance() {
  if (s_settingData != nullptr) return s_settingData;
  SettingData* made = new (std::nothrow) SettingData();
  // Published before init: init's music setter may already ask for it.
  s_settingData = made;
  if (made != nullptr) made->init();
  return made;
}

void SettingData::resetForTesting() {
  delete s_settingData;
  s_settingData = nullptr;
}

bool SettingData::init() {
  musicEnabled = readSwitch("MusicEnabled", true);
  effectEnabled = readSwitch("EffectEnabled", true);
  tipsEnabled = readSwitch("TipsEnabled", false);
  vibrateEnabled = readSwitch("VibrateEnabled", true);
  blackEnabled = readSwitch("BlackEnabled", false);
  setMusicEnabled(musicEnabled);
  setEffectEnabled(effectEnabled);
  return true;
}

void SettingData::setMusicEnabled(bool enabled) {
  musicEnabled = enabled;
  writeSwitch("MusicEnabled", enabled);
  Sound* sound = Sound::getInstance();
  if (sound == nullptr) return;
  if (enabled)
    sound->playBackgroundMusic();
  else
    sound->stopBackgroundMusic();
}

void SettingData::setEffectEnabled(bool enabled) {
  effectEnabled = enabled;
  writeSwitch("EffectEnabled", enabled);
  if (Sound* sound = Sound::getInstance()) sound->setEffectEnabled(enabled);
}

void SettingData::setTipsEnabled(bool enabled) {
  tipsEnabled = enabled;
  writeSwitch("TipsEnabled", enabled);
}

void SettingData::setVibrateEnabled(bool enabled) {
  vibrateEnabled = enabled;
  writeSwitch("VibrateEnabled", enabled);
}

void SettingData::setBlackEnabled(bool enabled) {
  blackEnabled = enabled;
  writeSwitch("BlackEnabled", enabled);
}
