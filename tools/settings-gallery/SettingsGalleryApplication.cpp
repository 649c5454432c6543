/*
 * Launches the gallery of settings screens: it sets up the display and the language's file table,
 * touches the services the screens use, then runs the root scene. The root gets the options
 * unchanged and does the rest. Going to the background stops frames and music, and returning
 * restarts both.
 */
#include "tools/settings-gallery/SettingsGalleryApplication.h"

#include "platform/AudioEngine.h"
#include "platform/Director.h"
#include "platform/FileUtils.h"
#include "platform/HostDevice.h"
#include "platform/Log.h"
#include "services/Ads.h"
#include "services/SettingData.h"

using platform::Director;

bool SettingsGalleryApplication::applicationDidFinishLaunching() {
  Director& director = Director::getInstance();
  director.setDesignResolutionSize(platform::Size(1080, 1920));
  director.setFrameInterval(1.0f / 30);
  const bool chinese = platform::HostDevice::getInstance().getLanguage() == platform::HostDevice::Language::Chinese;
  platform::FileUtils::getInstance()->loadFileNameLookupTable(chinese ? "language/zh-CN.path.plist"
                                                                      : "language/en-US.path.plist");
  // As the welcome scene leaves them: the switches read, the banner asked for.
  SettingData::getInstance();
  // A missing ads service is tolerated, so the gallery also starts on a host without one.
  if (Ads* ads = Ads::getInstance()) ads->cacheAllAds();
  // The root comes last because its creation seeds player data and builds interface nodes, which
  // should find the table and services ready.
  SettingsGalleryRoot* root = SettingsGalleryRoot::create(_options);
  if (root == nullptr) return false;
  director.runWithScene(root);
  return true;
}

void SettingsGalleryApplication::applicationDidEnterBackground() {
  Director::getInstance().stopFrameLoop();
  // Music is paused separately from the frame loop; the foreground handler must undo both.
  platform::AudioEngine::getInstance()->pauseBackgroundMusic();
}

void SettingsGalleryApplication::applicationWillEnterForeground() {
  Director::getInstance().startFrameLoop();
  platform::AudioEngine::getInstance()->resumeBackgroundMusic();
}

void SettingsGalleryApplication::applicationOpenFile(const std::string& path) {
  platform::Log::write("settings-gallery: ignoring %s", path.c_str());
}
