#include "app/WelcomeScene.h"

#include <new>

#include "app/WelcomeLayer.h"
#include "platform/FileUtils.h"
#include "platform/Log.h"
#include "services/FileUtilsDecrypt.h"
#include "ui/BGLayer.h"

WelcomeScene* WelcomeScene::create() { return platform::createAndInit<WelcomeScene>(); }

bool WelcomeScene::init() {
  if (!Scene::init()) return false;
  // From here on every whole-file read (pictures, the databases copied from
  // the assets, the opening book) deciphers "ENCRYPT" files.
  FileUtilsDecrypt* files = new (std::nothrow) FileUtilsDecrypt();
  if (files != nullptr && files->init()) {
    platform::FileUtils::setDelegate(files);
  } else {
    delete files;
    platform::Log::write("WelcomeScene: enciphered assets cannot be read");
  }
  if (BGLayer* background = BGLayer::create()) addChild(background);
  if (WelcomeLayer* layer = WelcomeLayer::create()) addChild(layer);
  return true;
}
