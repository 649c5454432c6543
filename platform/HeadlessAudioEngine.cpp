/*
 * Stands in for a sound device: commands append a text line to a call log and update the plain
 * fields that the getters read. Music has one path and two flags, playing and paused, while
 * effects sit in a map from id to state until they are stopped. Preloaded music and effects share
 * one set of paths. Nothing here locks or moves on by itself, so the state changes through calls
 * alone.
 */
#include "platform/HeadlessAudioEngine.h"

#include <algorithm>
#include <cstdio>

namespace platform {

namespace {
// Limits a volume to 0..1: 1.5 is stored and logged as 1, -0.2 as 0.
float clampVolume(float v) { return std::clamp(v, 0.0f, 1.0f); }

// %g drops trailing zeros, so 1.0f gives "1" and 0.5f gives "0.5"; tests that compare log lines
// depend on this form.
std::string number(float v) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", static_cast<double>(v));
  return text;
}
}  // namespace

HeadlessAudioEngine& HeadlessAudioEngine::getDefault() {
  static HeadlessAudioEngine engine;
  return engine;
}

void HeadlessAudioEngine::preloadBackgroundMusic(const std::string& path) {
  record("preloadBackgroundMusic " + path);
  _preloaded.insert(path);
}

void HeadlessAudioEngine::playBackgroundMusic(const std::string& path, bool loop) {
  record("playBackgroundMusic " + path + " loop=" + (loop ? "1" : "0"));
  _musicPath = path;
  _musicPlaying = true;
  _musicPaused = false;
  _ended = false;
}

void HeadlessAudioEngine::stopBackgroundMusic(bool releaseData) {
  record(std::string("stopBackgroundMusic release=") + (releaseData ? "1" : "0"));
  // The path outlives a stop, so a later stop with release still finds the entry. Erasing a path
  // that was not preloaded does nothing.
  if (releaseData) _preloaded.erase(_musicPath);
  _musicPlaying = false;
  _musicPaused = false;
}

void HeadlessAudioEngine::pauseBackgroundMusic() {
  record("pauseBackgroundMusic");
  // Without playing music the flag stays clear, otherwise isMusicPaused would report a pause of
  // nothing.
  if (_musicPlaying) _musicPaused = true;
}

void HeadlessAudioEngine::resumeBackgroundMusic() {
  record("resumeBackgroundMusic");
  _musicPaused = false;
}

void HeadlessAudioEngine::setBackgroundMusicVolume(float volume) {
  // Clamped before recording, so the line shows the volume in force and not the one asked for.
  _musicVolume = clampVolume(volume);
  record("setBackgroundMusicVolume " + number(_musicVolume));
}

void HeadlessAudioEngine::setEffectsVolume(float volume) {
  _effectsVolume = clampVolume(volume);
  record("setEffectsVolume " + number(_effectsVolume));
}

void HeadlessAudioEngine::preloadEffect(const std::string& path) {
  record("preloadEffect " + path);
  _preloaded.insert(path);
}

void HeadlessAudioEngine::unloadEffect(const std::string& path) {
  record("unloadEffect " + path);
  _preloaded.erase(path);
}

unsigned HeadlessAudioEngine::playEffect(const std::string& path, bool loop, float pitch, float pan, float gain) {
  record("playEffect " + path + " loop=" + (loop ? "1" : "0") + " pitch=" + number(pitch) + " pan=" + number(pan) +
         " gain=" + number(gain));
  // An empty path is logged but starts nothing. Ids count up from 1, which leaves 0 to mean no
  // effect.
  if (path.empty()) return 0;
  const unsigned id = _nextEffect++;
  _effects[id] = EffectState::Playing;
  _ended = false;
  return id;
}

void HeadlessAudioEngine::pauseEffect(unsigned id) {
  record("pauseEffect " + std::to_string(id));
  auto it = _effects.find(id);
  // An unknown or stopped id is logged and otherwise ignored; writing through operator[] would put
  // a stopped effect back into the map.
  if (it != _effects.end()) it->second = EffectState::Paused;
}

void HeadlessAudioEngine::resumeEffect(unsigned id) {
  record("resumeEffect " + std::to_string(id));
  auto it = _effects.find(id);
  if (it != _effects.end()) it->second = EffectState::Playing;
}

void HeadlessAudioEngine::stopEffect(unsigned id) {
  record("stopEffect " + std::to_string(id));
  _effects.erase(id);
}

void HeadlessAudioEngine::pauseAllEffects() {
  record("pauseAllEffects");
  for (auto& e : _effects) e.second = EffectState::Paused;
}

void HeadlessAudioEngine::resumeAllEffects() {
  record("resumeAllEffects");
  for (auto& e : _effects) e.second = EffectState::Playing;
}

void HeadlessAudioEngine::stopAllEffects() {
  record("stopAllEffects");
  _effects.clear();
}

// Volumes, the music path, the call log and the id counter survive, so an effect played afterwards
// does not reuse an earlier id. Playing music or an effect clears the ended flag again.
void HeadlessAudioEngine::end() {
  record("end");
  _effects.clear();
  _preloaded.clear();
  _musicPlaying = false;
  _musicPaused = false;
  _ended = true;
}

// Assigning a fresh engine also empties the log, sets both volumes back to 1 and restarts the ids
// at 1; references from getDefault stay valid.
void HeadlessAudioEngine::reset() { *this = HeadlessAudioEngine(); }

}  // namespace platform
