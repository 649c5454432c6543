/*
 * Starts the gallery inside the desktop host: launch applies the screen, language and sound
 * settings and then runs the root scene, while the background and foreground calls stop and
 * restart frames and music as a pair.
 */
#include "tools/beginner-gallery/BeginnerGalleryApplication.h"

#include "platform/AudioEngine.h"
#include "platform/Director.h"
#include "platform/FileUtils.h"
#include "platform/HostDevice.h"
#include "platform/Log.h"
#include "services/Sound.h"

using platform::Director;

// The design size and the file name table are set before the root is created, because its init
// already lays out nodes and loads a background. Returns false if no root could be made.
bool BeginnerGalleryApplication::applicationDidFinishLaunching() {
  Director& director = Director::getInstance();
  director.setDesignResolutionSize(platform::Size(1080, 1920));
  director.setFrameInterval(1.0f / 30);
  const bool chinese = platform::HostDevice::getInstance().getLanguage() == platform::HostDevice::Language::Chinese;
  platform::FileUtils::getInstance()->loadFileNameLookupTable(chinese ? "language/zh-CN.path.plist"
                                                                      : "language/en-US.path.plist");
  // Called only so that the service exists before a scene runs.
  Sound::getInstance();
  BeginnerGalleryRoot* root = BeginnerGalleryRoot::create(_options);
  if (root == nullptr) return false;
  director.runWithScene(root);
  return true;
}

void BeginnerGalleryApplication::applicationDidEnterBackground() {
  Director::getInstance().stopFrameLoop();
  platform::AudioEngine::getInstance()->pauseBackgroundMusic();
}

void BeginnerGalleryApplication::applicationWillEnterForeground() {
  Director::getInstance().startFrameLoop();
  platform::AudioEngine::getInstance()->resumeBackgroundMusic();
}

// Files handed over by the host are logged and otherwise dropped.
void BeginnerGalleryApplication::applicationOpenFile(const std::string& path) {
  platform::Log::write("beginner-gallery: ignoring %s", path.c_str());
}
