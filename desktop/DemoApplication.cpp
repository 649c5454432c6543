/*
 * Answers the host's life-cycle calls through the Director and the audio engine. Launch sets the
 * design size and loads the path table before it builds the start scene, whose layout reads the
 * one and whose pictures are created after the other.
 */
#include "desktop/DemoApplication.h"

#include "desktop/DemoScene.h"
#include "platform/AudioEngine.h"
#include "platform/Director.h"
#include "platform/FileUtils.h"
#include "platform/HostDevice.h"
#include "platform/Log.h"

using platform::Director;

bool DemoApplication::applicationDidFinishLaunching() {
  Director& director = Director::getInstance();
  director.setDesignResolutionSize(platform::Size(1080, 1920));
  director.setFrameInterval(1.0f / 30);
  director.setDisplayStats(false);
  const bool chinese = platform::HostDevice::getInstance().getLanguage() == platform::HostDevice::Language::Chinese;
  // Any language other than Chinese gets the English table.
  platform::FileUtils::getInstance()->loadFileNameLookupTable(chinese ? "language/zh-CN.path.plist"
                                                                      : "language/en-US.path.plist");
  DemoScene* scene = DemoScene::create();
  // DemoScene::init fails when the board picture is missing; returning false then tells the host
  // that the launch failed.
  if (scene == nullptr) {
    platform::Log::write("Demo: the start screen cannot be built (are the assets there?)");
    return false;
  }
  director.runWithScene(scene);
  return true;
}

// Whatever is stopped here needs its counterpart in applicationWillEnterForeground.
void DemoApplication::applicationDidEnterBackground() {
  Director::getInstance().stopFrameLoop();
  platform::AudioEngine::getInstance()->pauseBackgroundMusic();
}

void DemoApplication::applicationWillEnterForeground() {
  Director::getInstance().startFrameLoop();
  platform::AudioEngine::getInstance()->resumeBackgroundMusic();
}

void DemoApplication::applicationOpenFile(const std::string& path) {
  platform::Log::write("Chessbook file handed over: %s (no screen opens chessbooks yet)", path.c_str());
}
