#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/AudioEngine.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace platform {

// Music and effects through SDL2_mixer (mp3 among others). Files are read
// through the file utilities, so an installed deciphering delegate applies
// to sounds as to pictures. Effects are decoded once and kept; each played
// effect takes a mixer channel, its volume the effects volume times its
// gain, its pan the channel's panning. SDL_mixer has no pitch: effects play
// at their own rate whatever pitch is asked.
//
// Without a sound device (a server, CI) the engine still keeps its state
// (volumes, music playing or paused) and plays nothing; this is logged once.
class SdlAudioEngine : public AudioEngine {
 public:
  SdlAudioEngine();
  ~SdlAudioEngine() override;
  SdlAudioEngine(const SdlAudioEngine&) = delete;
  SdlAudioEngine& operator=(const SdlAudioEngine&) = delete;

  bool hasDevice() const { return _open; }

  void preloadBackgroundMusic(const std::string& path) override;
  void playBackgroundMusic(const std::string& path, bool loop) override;
  void stopBackgroundMusic(bool releaseData) override;
  void pauseBackgroundMusic() override;
  void resumeBackgroundMusic() override;
  bool isBackgroundMusicPlaying() const override;
  float getBackgroundMusicVolume() const override { return _musicVolume; }
  void setBackgroundMusicVolume(float volume) override;

  float getEffectsVolume() const override { return _effectsVolume; }
  void setEffectsVolume(float volume) override;
  void preloadEffect(const std::string& path) override;
  void unloadEffect(const std::string& path) override;
  using AudioEngine::playEffect;
  unsigned playEffect(const std::string& path, bool loop, float pitch, float pan, float gain) override;
  void pauseEffect(unsigned id) override;
  void resumeEffect(unsigned id) override;
  void stopEffect(unsigned id) override;
  void pauseAllEffects() override;
  void resumeAllEffects() override;
  void stopAllEffects() override;
  void end() override;

  // The mixer volume (0-128) for a volume of 0-1, clamped.
  static int mixerVolume(float volume);

 private:
  struct Music;
  struct Channel {
    unsigned id = 0;
    float gain = 1;
  };

  bool open();
  Mix_Chunk* effect(const std::string& path);
  bool loadMusic(const std::string& path);
  void freeMusic();
  int channelOf(unsigned id) const;

  bool _open = false;
  bool _ended = false;
  float _musicVolume = 1;
  float _effectsVolume = 1;
  bool _musicPlaying = false;
  bool _musicPaused = false;
  std::unique_ptr<Music> _music;
  std::map<std::string, Mix_Chunk*> _effects;
  std::vector<Channel> _channels;
  unsigned _nextId = 1;
};

}  // namespace platform
