/*
 * Plays one music track and many short effects through SDL_mixer, and keeps the volume and play
 * state itself so that queries work without a device. Music is held as undecoded bytes that the
 * mixer streams from, while effects are decoded once and cached by path. Each effect started gets
 * an id stored in the slot of its mixer channel, and later calls find the channel again through
 * that id. The constructor opens the device; end() closes it for good, and the destructor calls it
 * too.
 */
#include "platform/desktop/SdlAudioEngine.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "platform/DataBlock.h"
#include "platform/FileUtils.h"
#include "platform/Log.h"

namespace platform {

namespace {
// The number of effects that can sound at once; music plays outside these channels.
constexpr int kChannels = 16;

// The whole file, through the file utilities' data path.
std::vector<unsigned char> readSound(const std::string& path) {
  // An unreadable file and an empty one both come back as an empty vector, which callers treat as
  // failure.
  DataBlock data = FileUtils::getInstance()->getDataFromFile(path);
  if (data.isNull()) return {};
  return std::vector<unsigned char>(data.getBytes(), data.getBytes() + data.getSize());
}
}  // namespace

// The music being played; the mixer streams from `bytes` while it plays.
struct SdlAudioEngine::Music {
  std::string path;
  std::vector<unsigned char> bytes;
  Mix_Music* music = nullptr;
  ~Music() {
    // The destructor body runs before the members are destroyed, so the music is freed while its
    // bytes still exist.
    if (music != nullptr) Mix_FreeMusic(music);
  }
};

SdlAudioEngine::SdlAudioEngine() { _open = open(); }

SdlAudioEngine::~SdlAudioEngine() { end(); }

bool SdlAudioEngine::open() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::write("Audio: no sound device (%s), playing silently", SDL_GetError());
    return false;
  }
  Mix_Init(MIX_INIT_MP3);
  // 44100 Hz stereo with a buffer of 1024 sample frames, which is about 23 ms of sound.
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    Log::write("Audio: no sound device (%s), playing silently", Mix_GetError());
    // Undoes the steps that did succeed, in reverse order.
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  Mix_AllocateChannels(kChannels);
  // Runs parallel to the mixer's channels: index 3 here describes mixer channel 3.
  _channels.assign(kChannels, Channel());
  return true;
}

int SdlAudioEngine::mixerVolume(float volume) {
  // Written as a negation so that NaN also gives 0. A volume of 0.5 becomes 64.
  if (!(volume > 0)) return 0;
  return static_cast<int>(std::lround(std::min(volume, 1.0f) * MIX_MAX_VOLUME));
}

// ---- music ----

bool SdlAudioEngine::loadMusic(const std::string& path) {
  // Asking for the same path again neither reloads nor restarts it. A path that failed is
  // remembered as well and returns false without another read.
  if (_music && _music->path == path) return _music->music != nullptr;
  freeMusic();
  _music = std::make_unique<Music>();
  _music->path = path;
  _music->bytes = readSound(path);
  if (_music->bytes.empty()) {
    Log::write("Audio: cannot read %s", path.c_str());
    return false;
  }
  SDL_RWops* rw = SDL_RWFromConstMem(_music->bytes.data(), static_cast<int>(_music->bytes.size()));
  // The 1 lets the mixer close the RWops, but the bytes stay ours and must outlive the music.
  _music->music = Mix_LoadMUS_RW(rw, 1);
  if (_music->music == nullptr) Log::write("Audio: cannot decode %s: %s", path.c_str(), Mix_GetError());
  return _music->music != nullptr;
}

void SdlAudioEngine::freeMusic() {
  if (_open) Mix_HaltMusic();
  _music.reset();
}

void SdlAudioEngine::preloadBackgroundMusic(const std::string& path) {
  if (_open) loadMusic(path);
}

void SdlAudioEngine::playBackgroundMusic(const std::string& path, bool loop) {
  // The state is set before the device check, so a silent engine reports the same as one with
  // sound.
  _musicPlaying = true;
  _musicPaused = false;
  if (!_open || !loadMusic(path)) return;
  Mix_VolumeMusic(mixerVolume(_musicVolume));
  // For music 1 means play once; for effects, in playEffect(), that is 0 because the mixer counts
  // repeats there.
  Mix_PlayMusic(_music->music, loop ? -1 : 1);
}

void SdlAudioEngine::stopBackgroundMusic(bool releaseData) {
  _musicPlaying = false;
  _musicPaused = false;
  if (!_open) return;
  Mix_HaltMusic();
  if (releaseData) freeMusic();
}

void SdlAudioEngine::pauseBackgroundMusic() {
  if (!_musicPlaying) return;
  _musicPaused = true;
  if (_open) Mix_PauseMusic();
}

void SdlAudioEngine::resumeBackgroundMusic() {
  if (!_musicPaused) return;
  _musicPaused = false;
  if (_open) Mix_ResumeMusic();
}

bool SdlAudioEngine::isBackgroundMusicPlaying() const {
  // Without a device, or with a track that did not load, nothing ever ends by itself, so music
  // counts as playing until it is stopped or paused.
  if (!_musicPlaying || _musicPaused) return false;
  // Music that was not looped ends by itself.
  return !_open || _music == nullptr || _music->music == nullptr || Mix_PlayingMusic() != 0;
}

void SdlAudioEngine::setBackgroundMusicVolume(float volume) {
  _musicVolume = std::clamp(volume, 0.0f, 1.0f);
  if (_open) Mix_VolumeMusic(mixerVolume(_musicVolume));
}

// ---- effects ----

Mix_Chunk* SdlAudioEngine::effect(const std::string& path) {
  auto it = _effects.find(path);
  if (it != _effects.end()) return it->second;
  Mix_Chunk* chunk = nullptr;
  const std::vector<unsigned char> bytes = readSound(path);
  if (bytes.empty()) {
    Log::write("Audio: cannot read %s", path.c_str());
  } else {
    // The sound is decoded into the chunk here, so the local bytes may go when the function
    // returns.
    chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1);
    if (chunk == nullptr) Log::write("Audio: cannot decode %s: %s", path.c_str(), Mix_GetError());
  }
  // A failed sound is remembered too, so it is not read again at every play.
  _effects.emplace(path, chunk);
  return chunk;
}

void SdlAudioEngine::setEffectsVolume(float volume) {
  _effectsVolume = std::clamp(volume, 0.0f, 1.0f);
  if (!_open) return;
  for (int ch = 0; ch < static_cast<int>(_channels.size()); ++ch) {
    // Id 0 marks a channel not used yet; playEffect() sets its volume when it first starts.
    if (_channels[ch].id != 0) Mix_Volume(ch, mixerVolume(_effectsVolume * _channels[ch].gain));
  }
}

void SdlAudioEngine::preloadEffect(const std::string& path) {
  if (_open) effect(path);
}

void SdlAudioEngine::unloadEffect(const std::string& path) {
  auto it = _effects.find(path);
  if (it == _effects.end()) return;
  if (it->second != nullptr) {
    // A chunk must not be freed while a channel plays it.
    for (int ch = 0; ch < static_cast<int>(_channels.size()); ++ch) {
      if (Mix_GetChunk(ch) == it->second) Mix_HaltChannel(ch);
    }
    Mix_FreeChunk(it->second);
  }
  _effects.erase(it);
}

unsigned SdlAudioEngine::playEffect(const std::string& path, bool loop, float /*pitch*/, float pan, float gain) {
  if (!_open) return 0;
  Mix_Chunk* chunk = effect(path);
  if (chunk == nullptr) return 0;
  // The -1 asks for a free channel. When all are busy the call fails, the effect is dropped and
  // the caller gets 0.
  const int ch = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
  if (ch < 0 || ch >= static_cast<int>(_channels.size())) return 0;
  // Ids start at 1, which leaves 0 to mean that nothing was played.
  const unsigned id = _nextId++;
  // Gain may exceed 1, since only the product is capped: effects volume 0.5 with gain 1.5 gives
  // 0.75, mixer volume 96.
  _channels[ch] = Channel{id, std::max(gain, 0.0f)};
  Mix_Volume(ch, mixerVolume(_effectsVolume * _channels[ch].gain));
  const float p = std::clamp(pan, -1.0f, 1.0f);
  // Panning only lowers the far side: centre is 255 and 255, while a pan of 0.5 gives left 128 and
  // right 255.
  Mix_SetPanning(ch, static_cast<Uint8>(std::lround(255 * std::min(1.0f, 1 - p))),
                 static_cast<Uint8>(std::lround(255 * std::min(1.0f, 1 + p))));
  return id;
}

int SdlAudioEngine::channelOf(unsigned id) const {
  if (id == 0) return -1;
  for (int ch = 0; ch < static_cast<int>(_channels.size()); ++ch) {
    // A channel keeps the id of the last effect started on it; once that
    // effect ended the channel plays nothing of the id.
    if (_channels[ch].id == id) return Mix_Playing(ch) != 0 ? ch : -1;
  }
  return -1;
}

void SdlAudioEngine::pauseEffect(unsigned id) {
  const int ch = channelOf(id);
  // The check matters: to the mixer, channel -1 means all channels.
  if (ch >= 0) Mix_Pause(ch);
}

void SdlAudioEngine::resumeEffect(unsigned id) {
  const int ch = channelOf(id);
  if (ch >= 0) Mix_Resume(ch);
}

void SdlAudioEngine::stopEffect(unsigned id) {
  const int ch = channelOf(id);
  if (ch >= 0) Mix_HaltChannel(ch);
}

void SdlAudioEngine::pauseAllEffects() {
  if (_open) Mix_Pause(-1);
}

void SdlAudioEngine::resumeAllEffects() {
  if (_open) Mix_Resume(-1);
}

void SdlAudioEngine::stopAllEffects() {
  if (_open) Mix_HaltChannel(-1);
}

void SdlAudioEngine::end() {
  if (_ended) return;
  _ended = true;
  _musicPlaying = _musicPaused = false;
  if (!_open) return;
  // Playback stops before the chunks are freed, and everything is freed before the device closes.
  // freeMusic() still needs _open to be true, so that flag is cleared last.
  Mix_HaltChannel(-1);
  freeMusic();
  for (auto& entry : _effects) {
    if (entry.second != nullptr) Mix_FreeChunk(entry.second);
  }
  _effects.clear();
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  _open = false;
}

}  // namespace platform
