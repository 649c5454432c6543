/*
 * Sets up the display and the language's file table, then runs a single gallery scene for the
 * popup name it was given. The name is not checked here: the scene logs one it does not know.
 */
#include "tools/ui-gallery/GalleryApplication.h"

#include "platform/Director.h"
#include "platform/FileUtils.h"
#include "platform/HostDevice.h"
#include "platform/Log.h"
#include "tools/ui-gallery/GalleryScene.h"

using platform::Director;

bool GalleryApplication::applicationDidFinishLaunching() {
  Director& director = Director::getInstance();
  director.setDesignResolutionSize(platform::Size(1080, 1920));
  director.setFrameInterval(1.0f / 30);
  const bool chinese = platform::HostDevice::getInstance().getLanguage() == platform::HostDevice::Language::Chinese;
  // Loaded before the scene is created, since the scene builds its background and board pictures
  // during init.
  platform::FileUtils::getInstance()->loadFileNameLookupTable(chinese ? "language/zh-CN.path.plist"
                                                                      : "language/en-US.path.plist");
  GalleryScene* scene = GalleryScene::create(_popup);
  // Returning false tells the host that the launch failed, and no scene is run.
  if (scene == nullptr) return false;
  director.runWithScene(scene);
  return true;
}

void GalleryApplication::applicationDidEnterBackground() { Director::getInstance().stopFrameLoop(); }

void GalleryApplication::applicationWillEnterForeground() { Director::getInstance().startFrameLoop(); }

void GalleryApplication::applicationOpenFile(const std::string& path) {
  platform::Log::write("ui-gallery: ignoring %s", path.c_str());
}
