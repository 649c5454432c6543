/*
 * Carries the application through its life cycle. The launch sets up the director, installs the
 * chessbook opener and runs the first scene. Going to the background and coming back touch the
 * same four things in the same order: the frame loop, Firebase, a custom event and the music.
 */
#include "app/AppDelegate.h"

#include "app/AppEvents.h"
#include "app/HandedOverChessbook.h"
#include "app/WelcomeScene.h"
#include "platform/AudioEngine.h"
#include "platform/Director.h"
#include "platform/Log.h"
#include "services/Firebase.h"
#include "services/PlatformUtils.h"

using platform::Director;

AppDelegate::~AppDelegate() { platform::AudioEngine::getInstance()->end(); }

void AppDelegate::initGLContextAttrs(GLContextAttrs& attrs) {
  // 8-bit colour with alpha, a depth and a stencil buffer, no multisampling.
  attrs = GLContextAttrs{8, 8, 8, 8, 24, 8, 0};
}

bool AppDelegate::applicationDidFinishLaunching() {
  // The host's window is the engine's view; it exists before the launch and
  // is configured here, never replaced.
  Director& director = Director::getInstance();
  director.setDisplayStats(false);
  director.setFrameInterval(FRAME_INTERVAL);
  director.setDesignResolutionSize(platform::Size(DESIGN_WIDTH, DESIGN_HEIGHT));
  // Installed before the first scene runs, so the opener is in place by the time that scene is
  // made.
  HandedOverChessbook::install();
  WelcomeScene* scene = WelcomeScene::create();
  if (scene == nullptr) {
    platform::Log::write("AppDelegate: the welcome scene cannot be made");
    return false;
  }
  director.runWithScene(scene);
  return true;
}

void AppDelegate::applicationDidEnterBackground() {
  Director& director = Director::getInstance();
  // The loop is stopped before the event goes out, so a SUSPEND listener must do its work at once
  // and not wait for another frame.
  director.stopFrameLoop();
  if (Firebase* firebase = Firebase::getInstance()) firebase->pause();
  director.getEventDispatcher().dispatchCustomEvent(AppEvents::SUSPEND);
  platform::AudioEngine::getInstance()->pauseBackgroundMusic();
}

void AppDelegate::applicationWillEnterForeground() {
  Director& director = Director::getInstance();
  director.startFrameLoop();
  if (Firebase* firebase = Firebase::getInstance()) firebase->resume();
  director.getEventDispatcher().dispatchCustomEvent(AppEvents::RESUME);
  platform::AudioEngine::getInstance()->resumeBackgroundMusic();
}

void AppDelegate::applicationOpenFile(const std::string& path) {
  platform::Log::write("nativeOnNewIntentCallback(%s)", path.c_str());
  PlatformUtils::handleNewIntent(path);
}
