/*
 * Maps short sound names to files under "sound/" and plays them through the platform's audio
 * engine. The first getInstance builds the map, preloads every file and sets the volumes before
 * the instance is published, so the play methods rely on a filled map and a set engine. Effects
 * and pronunciations share play(); only playEffect looks at the switch.
 */
#include "services/Sound.h"

#include <mutex>
#include <new>

#include "platform/AudioEngine.h"

std::atomic<Sound*> Sound::s_sound{nullptr};

namespace {

struct Entry {
  const char* name;
  const char* file;
};

// Every sound of the game; "background" is the music, the others effects.
constexpr Entry kSounds[] = {
    {"background", "Background.mp3"},
    {"capture", "Capture.mp3"},
    {"check", "Check.mp3"},
    {"click", "Click.mp3"},
    {"win", "Win.mp3"},
    {"lose", "Lose.mp3"},
    {"draw", "Draw.mp3"},
    {"illegal", "Illegal.mp3"},
    {"move", "Move.mp3"},
    {"undo", "Undo.mp3"},
    {"bing1", "Zh-bing1.mp3"},
    {"zu2", "Zh-zu2.mp3"},
    {"ju1", "Zh-ju1.mp3"},
    {"ma3", "Zh-ma3.mp3"},
    {"pao4", "Zh-pao4.mp3"},
    {"xiang4", "Zh-xiang4.mp3"},
    {"shi4", "Zh-shi4.mp3"},
    {"shuai4", "Zh-shuai4.mp3"},
    {"jiang4", "Zh-jiang4.mp3"},
};

// Must match a name in the table above: init() uses it to tell the music from the effects, and
// playBackgroundMusic looks it up.
constexpr const char* kMusic = "background";

std::mutex& creationMutex() {
  // Never destroyed, so getInstance stays usable while other static objects are torn down.
  static std::mutex* m = new std::mutex();
  return *m;
}

}  // namespace

Sound* Sound::getInstance() {
  if (Sound* ready = s_sound.load(std::memory_order_acquire)) return ready;
  std::lock_guard<std::mutex> lock(creationMutex());
  // Checked again under the lock, so threads that arrived together do not each preload the sounds.
  if (Sound* ready = s_sound.load(std::memory_order_acquire)) return ready;
  Sound* made = new (std::nothrow) Sound();
  if (made == nullptr) return nullptr;
  made->init();
  // The release store makes the finished map and engine pointer visible to any thread whose
  // acquire load returns this instance.
  s_sound.store(made, std::memory_order_release);
  return made;
}

void Sound::resetForTesting() {
  std::lock_guard<std::mutex> lock(creationMutex());
  delete s_sound.exchange(nullptr);
}

bool Sound::init() {
  for (const Entry& entry : kSounds) _sounds.emplace(entry.name, std::string("sound/") + entry.file);
  _engine = platform::AudioEngine::getInstance();
  for (const auto& [name, path] : _sounds) {
    // Music and effects are preloaded by different engine calls, matching the calls that later
    // play them. The map's order is unspecified, which does not matter here.
    if (name == kMusic) _engine->preloadBackgroundMusic(path);
    else _engine->preloadEffect(path);
  }
  _engine->setBackgroundMusicVolume(0.5f);
  _engine->setEffectsVolume(1.0f);
  return true;
}

// at() throws on a missing key. It finds this one because init() copies the whole table before
// anyone gets the instance.
void Sound::playBackgroundMusic() { _engine->playBackgroundMusic(_sounds.at(kMusic), true); }

void Sound::stopBackgroundMusic() { _engine->stopBackgroundMusic(true); }

void Sound::playEffect(const std::string& name) {
  if (effectEnabled) play(name);
}

void Sound::playPronunciation(const std::string& name) { play(name); }

void Sound::play(const std::string& name) {
  const auto found = _sounds.find(name);
  // An unknown name is silence, not an error, and find() adds no empty entry to the map as
  // operator[] would.
  if (found == _sounds.end()) return;
  _engine->playEffect(found->second, false, 1.0f, 0.0f, 1.0f);
}
