/*
 * Keeps the player's switches in memory and in the UserData store, writing each change to both.
 * The instance is made on the first request under a lock and published only after init() has read
 * the store and brought Sound into line. From then on getInstance is a single atomic load.
 */
#include "services/SettingData.h"

#include <mutex>
#include <new>

#include "services/Sound.h"
#include "services/UserData.h"

std::atomic<SettingData*> SettingData::s_settingData{nullptr};

namespace {

bool readSwitch(const char* key, bool defaultValue) {
  UserData* store = UserData::getInstance();
  // Without a store the default is used, so the switches still work in memory. Any stored value
  // other than 0 counts as on.
  return store ? store->getIntegerForKey(key, defaultValue ? 1 : 0) != 0 : defaultValue;
}

void writeSwitch(const char* key, bool value) {
  if (UserData* store = UserData::getInstance()) store->setIntegerForKey(key, value ? 1 : 0);
}

// Recursive: the initializer's own calls may ask for the instance again and
// get the one being made; other threads wait until it is initialized.
std::recursive_mutex& creationMutex() {
  static std::recursive_mutex* m = new std::recursive_mutex();
  return *m;
}

SettingData* g_building = nullptr;  // guarded by creationMutex()

}  // namespace

SettingData* SettingData::getInstance() {
  // The acquire load pairs with the release store below: a thread that sees the pointer also sees
  // the switches init() filled in.
  if (SettingData* ready = s_settingData.load(std::memory_order_acquire)) return ready;
  std::lock_guard<std::recursive_mutex> lock(creationMutex());
  // Another thread may have finished the instance while this one waited for the lock.
  if (SettingData* ready = s_settingData.load(std::memory_order_acquire)) return ready;
  // Only the thread already inside init() can get here with this set, since the lock is held until
  // the instance is published. It receives the half-made instance instead of starting a second
  // one.
  if (g_building != nullptr) return g_building;
  SettingData* made = new (std::nothrow) SettingData();
  if (made == nullptr) return nullptr;
  g_building = made;
  made->init();
  g_building = nullptr;
  // Published last. Stored any earlier, the pointer would let other threads read switches that
  // still hold their initial false.
  s_settingData.store(made, std::memory_order_release);
  return made;
}

void SettingData::resetForTesting() {
  std::lock_guard<std::recursive_mutex> lock(creationMutex());
  delete s_settingData.exchange(nullptr);
}

bool SettingData::init() {
  musicEnabled = readSwitch("MusicEnabled", true);
  effectEnabled = readSwitch("EffectEnabled", true);
  tipsEnabled = readSwitch("TipsEnabled", false);
  vibrateEnabled = readSwitch("VibrateEnabled", true);
  blackEnabled = readSwitch("BlackEnabled", false);
  // Going through the setters starts or stops the music and passes the effects switch on. It also
  // writes both values back, so after a first start the store holds 1 for each.
  setMusicEnabled(musicEnabled);
  setEffectEnabled(effectEnabled);
  return true;
}

void SettingData::setMusicEnabled(bool enabled) {
  musicEnabled = enabled;
  writeSwitch("MusicEnabled", enabled);
  Sound* sound = Sound::getInstance();
  // The switch is already stored by now, so a missing Sound loses only the audible effect.
  if (sound == nullptr) return;
  if (enabled) sound->playBackgroundMusic();
  else sound->stopBackgroundMusic();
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
