#pragma once

#include <atomic>

// The player's five switches, read at start-up from the player's store and
// written through at once on every change. The music and effects switches
// also drive Sound. Other parts read the switches as public members.
// Main thread, except that the first getInstance may come from any thread:
// however many threads ask at once, one instance is made and initialized.
class SettingData {
 public:
  static SettingData* getInstance();
  // Test-only: forgets the instance (the next call reads the store again).
  static void resetForTesting();

  // Stores the switch, writes "MusicEnabled", then starts or stops the music.
  void setMusicEnabled(bool enabled);
  // Stores the switch, writes "EffectEnabled" and passes it to Sound.
  void setEffectEnabled(bool enabled);
  void setTipsEnabled(bool enabled);
  void setVibrateEnabled(bool enabled);
  void setBlackEnabled(bool enabled);

  bool musicEnabled = false;    // "MusicEnabled", default on
  bool effectEnabled = false;   // "EffectEnabled", default on
  bool tipsEnabled = false;     // "TipsEnabled", default off
  bool vibrateEnabled = false;  // "VibrateEnabled", default on
  bool blackEnabled = false;    // "BlackEnabled", default off

  // Set once the instance is initialized.
  static std::atomic<SettingData*> s_settingData;

 private:
  SettingData() = default;
  bool init();
};
