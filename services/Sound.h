#pragma once

#include <atomic>
#include <string>
#include <unordered_map>

namespace platform {
class AudioEngine;
}

// Every sound of the game by name ("move", "check", "ma3", ...), preloaded
// once, played through the engine's audio engine. Effects stay silent until
// the settings pass the effects switch; the spoken piece names of the
// beginner course play whatever that switch says. Main thread, except that
// the first getInstance may come from any thread: however many threads ask
// at once, one instance is made and the sounds are preloaded once.
class Sound {
 public:
  static Sound* getInstance();
  // Test-only: forgets the instance (the next call preloads again).
  static void resetForTesting();

  // Loops the "background" music. Looks at no switch: the settings call it
  // only when music is on.
  void playBackgroundMusic();
  // Stops the music and releases its data.
  void stopBackgroundMusic();
  // Plays the named effect once, when effects are on and the name is known.
  void playEffect(const std::string& name);
  // Plays the named sound once whatever the effects switch says.
  void playPronunciation(const std::string& name);
  void setEffectEnabled(bool enabled) { effectEnabled = enabled; }
  bool isEffectEnabled() const { return effectEnabled; }

  // Set once the sounds are preloaded.
  static std::atomic<Sound*> s_sound;

 private:
  Sound() = default;
  bool init();
  void play(const std::string& name);

  platform::AudioEngine* _engine = nullptr;
  std::unordered_map<std::string, std::string> _sounds;  // name -> path
  bool effectEnabled = false;
};
