#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "app/AppDelegate.h"
#include "app/MainMenuScene.h"
#include "platform/Director.h"
#include "platform/FileUtils.h"
#include "platform/HeadlessAudioEngine.h"
#include "platform/HostBridge.h"
#include "platform/Log.h"
#include "platform/TaskPool.h"
#include "services/AdsSettings.h"
#include "services/ServicesReset.h"
#include "tests/support/PlatformTest.h"
#include "tests/support/TempDir.h"

// The application over the shipped assets, headless, on the test clock: a
// fresh platform and fresh services per case, the player's data in a
// temporary folder, and the advertisement bridge's calls recorded as
// "method adsType" ("cacheAds 1" asks for a banner).
class AppTest : public PlatformTest {
 protected:
  void SetUp() override {
    PlatformTest::SetUp();
    ResetServicesForTesting();
    platform::FileUtils* files = platform::FileUtils::getInstance();
    files->setAssetRoot(std::string(XQ_SOURCE_DIR) + "/assets/");
    files->setWritablePath(data.path());
    recordAdsBridge();
  }
  void TearDown() override {
    platform::TaskPool::getInstance().waitUntilIdle();
    ResetServicesForTesting();
    PlatformTest::TearDown();
  }

  platform::Director& director() { return platform::Director::getInstance(); }
  const std::vector<std::string>& audio() { return platform::HeadlessAudioEngine::getDefault().calls(); }
  int audioCount(const std::string& line) {
    int count = 0;
    for (const std::string& call : audio()) count += call.rfind(line, 0) == 0 ? 1 : 0;
    return count;
  }

  std::vector<std::string> adsCalls() {
    std::lock_guard<std::mutex> lock(adsMutex);
    return ads;
  }
  int adsCount(const std::string& call) {
    int count = 0;
    for (const std::string& line : adsCalls()) count += line == call ? 1 : 0;
    return count;
  }

  // Frames of the frame interval until the condition holds; the texture
  // loader works in real time, so a frame that finds nothing waits a little.
  bool stepUntil(const std::function<bool()>& done, int maxFrames = 2000) {
    for (int i = 0; i < maxFrames; ++i) {
      if (done()) return true;
      director().step();
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return done();
  }

  template <class T>
  T* running() {
    return dynamic_cast<T*>(director().getRunningScene());
  }

  // The whole start-up, as the host runs it, to the main menu.
  MainMenuScene* startToMainMenu() {
    application = std::make_unique<AppDelegate>();
    if (!application->applicationDidFinishLaunching()) return nullptr;
    stepUntil([this] { return running<MainMenuScene>() != nullptr; });
    director().step();  // the menu's first frame
    return running<MainMenuScene>();
  }

  TempDir data;
  std::unique_ptr<AppDelegate> application;

 private:
  void recordAdsBridge() {
    const std::string bridge = AdsSettings::current().bridgeClass;
    for (const char* method : {"initAds", "cacheAds", "showAds", "hideAds", "destroyAds"}) {
      platform::HostBridge::getInstance().registerStaticMethod(
          bridge, method, platform::HostBridge::VOID_WITH_HASHTABLE,
          [this, name = std::string(method)](const platform::HostArguments& args) {
            record(name, args);
            return platform::HostValue();
          });
    }
  }
  void record(const std::string& method, const platform::HostArguments& args) {
    std::string type;
    if (!args.empty()) {
      if (const auto* table = std::get_if<platform::HostTable>(&args[0])) {
        const auto found = table->find("adsType");
        if (found != table->end()) type = found->second;
      }
    }
    platform::Log::write("bridge: %s %s", method.c_str(), type.c_str());
    std::lock_guard<std::mutex> lock(adsMutex);
    ads.push_back(method + " " + type);
  }

  std::mutex adsMutex;
  std::vector<std::string> ads;
};
