#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/AudioEngine.h"

namespace platform {

// The audio engine of the headless core: plays nothing, keeps the state a
// real engine would (music playing or paused, volumes, effects by id) and
// records every call as a line, such as
//   "playEffect sound/move.mp3 loop=0 pitch=1 pan=0 gain=1",
// so tests can assert what was asked for and in what order.
class HeadlessAudioEngine : public AudioEngine {
 public:
  enum class EffectState { Playing, Paused };

  // The process's headless engine.
  static HeadlessAudioEngine& getDefault();

  void preloadBackgroundMusic(const std::string& path) override;
  void playBackgroundMusic(const std::string& path, bool loop) override;
  void stopBackgroundMusic(bool releaseData) override;
  void pauseBackgroundMusic() override;
  void resumeBackgroundMusic() override;
  bool isBackgroundMusicPlaying() const override { return _musicPlaying && !_musicPaused; }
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

  // ---- for tests ----
  const std::vector<std::string>& calls() const { return _calls; }
  void clearCalls() { _calls.clear(); }
  const std::string& getMusicPath() const { return _musicPath; }
  bool isMusicPaused() const { return _musicPaused; }
  bool isPreloaded(const std::string& path) const { return _preloaded.count(path) != 0; }
  // Effects not stopped (looping ones, or ones not yet finished: the headless
  // engine never finishes an effect by itself).
  const std::map<unsigned, EffectState>& getEffects() const { return _effects; }
  bool hasEnded() const { return _ended; }
  void reset();

 private:
  void record(const std::string& line) { _calls.push_back(line); }

  std::vector<std::string> _calls;
  std::set<std::string> _preloaded;
  std::string _musicPath;
  bool _musicPlaying = false;
  bool _musicPaused = false;
  float _musicVolume = 1;
  float _effectsVolume = 1;
  std::map<unsigned, EffectState> _effects;
  unsigned _nextEffect = 1;
  bool _ended = false;
};

}  // namespace platform
