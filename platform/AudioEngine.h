#pragma once

#include <string>

namespace platform {

// Background music and sound effects. Volumes are 0 to 1; an effect's pitch
// is a rate (1 unchanged), its pan runs from -1 (left) to 1 (right) and its
// gain multiplies the effects volume. Main thread only.
//
// getInstance() is the installed engine, or the process's headless one
// (HeadlessAudioEngine) when none is installed, so the headless core plays
// nothing and records what it was asked to play.
class AudioEngine {
 public:
  virtual ~AudioEngine() = default;

  static AudioEngine* getInstance();
  // Not owned; null goes back to the headless engine.
  static void setInstance(AudioEngine* engine);

  virtual void preloadBackgroundMusic(const std::string& path) = 0;
  virtual void playBackgroundMusic(const std::string& path, bool loop) = 0;
  // releaseData also drops the decoded music.
  virtual void stopBackgroundMusic(bool releaseData) = 0;
  virtual void pauseBackgroundMusic() = 0;
  virtual void resumeBackgroundMusic() = 0;
  virtual bool isBackgroundMusicPlaying() const = 0;
  virtual float getBackgroundMusicVolume() const = 0;
  virtual void setBackgroundMusicVolume(float volume) = 0;

  virtual float getEffectsVolume() const = 0;
  virtual void setEffectsVolume(float volume) = 0;
  virtual void preloadEffect(const std::string& path) = 0;
  virtual void unloadEffect(const std::string& path) = 0;
  // An id for the playing effect (0 when it cannot be played).
  virtual unsigned playEffect(const std::string& path, bool loop, float pitch, float pan, float gain) = 0;
  unsigned playEffect(const std::string& path) { return playEffect(path, false, 1.0f, 0.0f, 1.0f); }
  virtual void pauseEffect(unsigned id) = 0;
  virtual void resumeEffect(unsigned id) = 0;
  virtual void stopEffect(unsigned id) = 0;
  virtual void pauseAllEffects() = 0;
  virtual void resumeAllEffects() = 0;
  virtual void stopAllEffects() = 0;

  // Stops everything and frees the audio device (the delegate's destructor).
  virtual void end() = 0;
};

}  // namespace platform
